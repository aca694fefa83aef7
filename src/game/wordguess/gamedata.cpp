#include "game/wordguess/gamedata.h"

#include "engine/Engine.h"
#include "engine/TextResource.h"
#include "ui/Utf8.h"

#include <cstdint>
#include <map>
#include <system_error>

namespace game {

namespace {

using Entries = std::vector<std::string>;

// The entries last read from each file, with what the file looked like then.
struct SharedRead {
    std::weak_ptr<Entries const> entries;
    std::filesystem::file_time_type modified;
    std::uintmax_t size { 0 };
};

std::map<std::filesystem::path, SharedRead>& shared_reads()
{
    static std::map<std::filesystem::path, SharedRead> reads;
    return reads;
}

}

void gamedata::ReadFile()
{
    std::filesystem::path file = words_file;
    if (file.empty()) {
        auto* engine = engine::Engine::current_or_null();
        if (!engine) {
            _words = std::make_shared<Entries const>(engine::TextResource::read_entries("Words"));
            return;
        }
        file = engine::TextResource::path_of(engine->assets(), "Words");
    }
    std::error_code ec;
    auto const modified = std::filesystem::last_write_time(file, ec);
    auto const size = ec ? 0 : std::filesystem::file_size(file, ec);
    auto& reads = shared_reads();
    if (!ec) {
        auto it = reads.find(file);
        if (it != reads.end() && it->second.modified == modified && it->second.size == size) {
            if (auto alive = it->second.entries.lock()) {
                _words = std::move(alive);
                return;
            }
        }
    }
    // Throws (and logs) when the file cannot be read; the list stays as it was.
    auto entries = std::make_shared<Entries const>(engine::TextResource::read_entries(file, "Words"));
    if (!ec)
        reads[file] = { entries, modified, size };
    _words = std::move(entries);
}

std::vector<std::string> const& gamedata::GetWords() const
{
    static Entries const none;
    return _words ? *_words : none;
}

std::string gamedata::GetWord() const
{
    auto const& words = GetWords();
    if (nbr < 0 || static_cast<size_t>(nbr) >= words.size())
        return {};
    return ui::utf8_lower(words[static_cast<size_t>(nbr)]);
}

}
