#pragma once

#include "services/Result.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace services {

// The persistent preferences: string keys to 32-bit ints, kept in a small
// JSON object {"key": 1, ...}. Nothing is read or written until load() and
// save(); a game saves at the end of a frame in which something changed.
class Prefs {
public:
    explicit Prefs(std::filesystem::path file);

    // Replaces the store with the file's contents. A missing file is an
    // empty store. An unreadable or corrupt file (not JSON, not an object, a
    // value that is not a whole number or does not fit 32 bits) is logged,
    // moved aside to "<name>.corrupt-<unix seconds>[-n]" (never over an
    // earlier one) and read as empty. Temporary files an interrupted save
    // left beside the file are removed. Never throws; leaves dirty() false.
    void load();

    // Writes the store now, atomically (see write_file_atomic), creating the
    // folder if needed. On success dirty() becomes false.
    Result<void> save();

    int get_int(std::string_view key, int fallback) const;
    // Marks the store dirty only when the stored value changes.
    void set_int(std::string_view key, int value);
    bool has(std::string_view key) const;
    // Empties the store and marks it dirty.
    void clear_all();

    bool dirty() const { return m_dirty; }
    // Counts the changes made since the store was created.
    unsigned long long changes() const { return m_changes; }
    std::filesystem::path const& file() const { return m_file; }

    // Tests only: the hook is called at each named stage of every atomic
    // write (see set_atomic_write_hook_for_tests); throwing from it
    // simulates a crash at that instant. An empty function removes it.
    static void set_crash_hook_for_tests(std::function<void(std::string_view stage)>);

private:
    void set_aside(std::string const& why);

    std::filesystem::path m_file;
    std::map<std::string, int, std::less<>> m_values {};
    bool m_dirty { false };
    unsigned long long m_changes { 0 };
};

}
