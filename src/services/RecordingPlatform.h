#pragma once

#include "services/Platform.h"

#include <string>
#include <vector>

namespace services {

// A platform for tests: remembers every address the game asked to open
// (openable or not), answers reachability with what the test set, and
// keeps the quit flag.
class RecordingPlatform : public Platform {
public:
    void quit() override;
    bool quit_requested() const override { return m_quit_requested; }
    void open_url(std::string const& url) override;
    bool network_reachable() const override { return m_network_reachable; }

    std::vector<std::string> const& opened_urls() const { return m_opened_urls; }
    void set_network_reachable(bool reachable) { m_network_reachable = reachable; }
    void set_network_override(std::optional<bool> up) override { m_network_reachable = up.value_or(true); }
    // Clears the quit flag and the recorded addresses.
    void reset();

private:
    std::vector<std::string> m_opened_urls {};
    bool m_network_reachable { true };
    bool m_quit_requested { false };
};

}
