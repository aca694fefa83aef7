#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace services {

// Where the game reads its assets from and where it keeps what it writes
// (preferences, the log, the question database).
class DataPaths {
public:
    DataPaths(std::filesystem::path readonly_dir, std::filesystem::path writable_dir);

    // The assets folder is the first that exists of "<exe dir>/assets" (a
    // build or unpacked folder), "<exe dir>/../share/footquiz/assets" (an
    // installed prefix) and $FOOTQUIZ_ASSETS; when none does, a warning is
    // logged and "<exe dir>/assets" is kept so later messages name it.
    // The writable folder is the override when given, else
    // $XDG_DATA_HOME/footquiz (when set and absolute), else
    // $HOME/.local/share/footquiz. Nothing is created.
    static DataPaths discover(std::filesystem::path const& executable,
        std::optional<std::filesystem::path> const& data_dir_override);

    std::filesystem::path const& readonly_dir() const { return m_readonly_dir; }
    std::filesystem::path const& writable_dir() const { return m_writable_dir; }

    // Creates the writable folder and its parents. False (and logged) when
    // that failed.
    bool ensure_writable() const;

    // The assets folder as text, for messages to the player and the log.
    std::string readonly_display_name() const;

private:
    std::filesystem::path m_readonly_dir;
    std::filesystem::path m_writable_dir;
};

}
