#include "game/topten/dataTENABLE.h"

#include "engine/Engine.h"
#include "game/wordguess/gamedata.h"
#include "services/Files.h"
#include "services/Log.h"
#include "ui/Utf8.h"

#include <stdexcept>

namespace game {

void dataTENABLE::ReadFile()
{
    auto file = words_file;
    if (file.empty()) {
        if (auto* e = engine::Engine::current_or_null())
            file = e->assets() / "text" / "WordTENBALL.txt";
    }
    auto text = services::read_file(file);
    if (!text) {
        services::Log::error("topten", "The answer list could not be read: {0}", text.error());
        throw std::runtime_error("Words file is not accessible");
    }
    _words = gamedata::split_entries(*text);
}

std::string dataTENABLE::GetWord() const
{
    if (nbr < 0 || static_cast<size_t>(nbr) >= _words.size()) {
        if (!m_reported && !_words.empty()) {
            m_reported = true;
            services::Log::error("topten", "Answer nbr {} names no entry of {} ({} entries): no pick can match it",
                nbr, resource, _words.size());
        }
        return {};
    }
    return ui::utf8_lower(_words[static_cast<size_t>(nbr)]);
}

}
