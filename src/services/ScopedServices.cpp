#include "services/ScopedServices.h"

#include "services/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace services {

namespace {

std::filesystem::path make_temp_dir()
{
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    if (ec)
        base = "/tmp";
    auto pattern = (base / "footquiz-test-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) {
        // Tests cannot go on without somewhere to write.
        Log::error("services", "Temporary folder {0} could not be made: {1}", pattern, std::strerror(errno));
        std::abort();
    }
    return std::filesystem::path(name.data());
}

}

ScopedServices::ScopedServices(std::filesystem::path readonly_dir)
    : m_previous(services())
    , m_dir(make_temp_dir())
    , m_paths(std::make_unique<DataPaths>(std::move(readonly_dir), m_dir))
    , m_prefs(std::make_unique<Prefs>(m_dir / "prefs.json"))
{
    m_prefs->load();
    auto& registry = services();
    registry.prefs = m_prefs.get();
    registry.paths = m_paths.get();
    registry.random = &m_random;
    registry.platform = &m_platform;
    registry.ads = &m_ads;
    registry.locales = &m_locales;
}

ScopedServices::~ScopedServices()
{
    services() = m_previous;
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

}
