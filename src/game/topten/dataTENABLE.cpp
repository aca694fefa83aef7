#include "game/topten/dataTENABLE.h"

#include "engine/TextResource.h"
#include "services/Log.h"
#include "ui/Utf8.h"

namespace game {

void dataTENABLE::ReadFile()
{
    _words = words_file.empty() ? engine::TextResource::read_entries(resource)
                                : engine::TextResource::read_entries(words_file, resource);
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
