#pragma once

#include "services/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace services_test {

// A fresh temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir()
    {
        auto pattern = (std::filesystem::temp_directory_path() / "footquiz-services-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data()))
            m_path = name.data();
        EXPECT_FALSE(m_path.empty()) << "no temporary folder";
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(TempDir const&) = delete;
    TempDir& operator=(TempDir const&) = delete;

    std::filesystem::path const& path() const { return m_path; }
    std::filesystem::path operator/(std::string const& name) const { return m_path / name; }

    // Names of the entries in the folder, sorted.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (auto const& entry : std::filesystem::directory_iterator(m_path))
            out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    // The file's bytes, or "<unreadable>".
    static std::string text(std::filesystem::path const& file)
    {
        auto bytes = services::read_file(file);
        return bytes ? bytes.value() : std::string("<unreadable>");
    }

private:
    std::filesystem::path m_path;
};

}
