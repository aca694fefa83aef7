#pragma once

#include "services/Result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One line of the scene list: the scene index is the entry's position.
struct SceneEntry {
    int index { 0 };
    std::string name;
    std::string kind;    // which builder makes it
    std::string content; // level content file, relative to the assets folder; may be empty
};

// The ordered scene list, read from "scenes.json" in the assets folder: a JSON
// array of {"name", "kind", "content"?} objects.
class SceneManifest {
public:
    SceneManifest() = default;
    explicit SceneManifest(std::vector<SceneEntry>);
    static services::Result<SceneManifest> load(std::filesystem::path const& file);
    static services::Result<SceneManifest> parse(std::string_view json_text, std::string_view where);

    size_t size() const { return m_entries.size(); }
    SceneEntry const* at(int index) const;
    SceneEntry const* find(std::string_view name) const;
    std::vector<SceneEntry> const& entries() const { return m_entries; }

private:
    std::vector<SceneEntry> m_entries;
};

}
