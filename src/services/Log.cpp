#include "services/Log.h"

#include <cstdio>
#include <fstream>

namespace services {

namespace {

constexpr size_t capture_limit = 20000;

struct LogState {
    std::mutex mutex;
    std::vector<LogLine> capture;
    std::ofstream file;
    bool to_stderr { true };
};

LogState& state()
{
    static LogState s;
    return s;
}

char const* level_name(LogLevel level)
{
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

}

std::string LogLine::text() const
{
    return fmt::format("[{}] {}: {}", level_name(level), module, message);
}

void Log::write(LogLevel level, std::string_view module, std::string message)
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    LogLine line { level, std::string(module), std::move(message) };
    auto text = line.text();
    if (s.to_stderr)
        std::fprintf(stderr, "%s\n", text.c_str());
    if (s.file.is_open()) {
        s.file << text << '\n';
        s.file.flush();
    }
    // A long session keeps only the most recent lines in memory; the file
    // has them all.
    if (s.capture.size() >= capture_limit)
        s.capture.erase(s.capture.begin(), s.capture.begin() + static_cast<std::ptrdiff_t>(capture_limit / 10));
    s.capture.push_back(std::move(line));
}

void Log::open_file(std::filesystem::path const& path)
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.file.close();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    s.file.open(path, std::ios::app);
}

void Log::close_file()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.file.close();
}

void Log::set_stderr_enabled(bool enabled)
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.to_stderr = enabled;
}

std::vector<LogLine> Log::captured()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.capture;
}

bool Log::contains(std::string_view fragment)
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    for (auto const& line : s.capture) {
        if (line.text().find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

void Log::clear_capture()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.capture.clear();
}

}
