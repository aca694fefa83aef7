#pragma once

#include "services/DataPaths.h"
#include "services/Locales.h"
#include "services/Prefs.h"
#include "services/Random.h"
#include "services/RecordingAdService.h"
#include "services/RecordingPlatform.h"
#include "services/Services.h"

#include <filesystem>
#include <memory>

namespace services {

// For tests: installs a fresh set of services for its lifetime and puts the
// previous registry back afterwards. The writable folder is a new temporary
// folder (removed at the end) holding the preferences file, prefs.json,
// loaded empty; the assets folder is the one given (none by default); the
// generator is seeded with 1; the platform and the ad service record
// instead of acting.
class ScopedServices {
public:
    explicit ScopedServices(std::filesystem::path readonly_dir = {});
    ~ScopedServices();
    ScopedServices(ScopedServices const&) = delete;
    ScopedServices& operator=(ScopedServices const&) = delete;

    Prefs& prefs() { return *m_prefs; }
    DataPaths& paths() { return *m_paths; }
    Random& random() { return m_random; }
    RecordingPlatform& platform() { return m_platform; }
    RecordingAdService& ads() { return m_ads; }
    // Not ready until the test installs languages.
    Locales& locales() { return m_locales; }
    std::filesystem::path const& dir() const { return m_dir; }

private:
    Services m_previous {};
    std::filesystem::path m_dir;
    std::unique_ptr<DataPaths> m_paths;
    std::unique_ptr<Prefs> m_prefs;
    Random m_random { 1 };
    RecordingPlatform m_platform {};
    RecordingAdService m_ads {};
    Locales m_locales {};
};

}
