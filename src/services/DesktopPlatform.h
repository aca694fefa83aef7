#pragma once

#include "services/Platform.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace services {

// The platform on a Linux desktop: links open with xdg-open, reachability
// comes from the network interfaces.
class DesktopPlatform : public Platform {
public:
    // Starts a program from an argument vector (argv[0] is looked up on
    // PATH); returns false when it could not be started.
    using Launcher = std::function<bool(std::vector<std::string> const& argv)>;

    DesktopPlatform();
    // Tests: a launcher that records instead of starting anything.
    explicit DesktopPlatform(Launcher launcher);

    void quit() override { m_quit_requested = true; }
    bool quit_requested() const override { return m_quit_requested; }
    // Runs "xdg-open <url>" directly (no shell) and does not wait for it.
    void open_url(std::string const& url) override;
    // True when some interface other than loopback is up and has an IPv4
    // or IPv6 address.
    bool network_reachable() const override;
    void set_network_override(std::optional<bool> up) override { m_network_override = up; }

    // Starts argv without a shell and reaps it in the background.
    static bool spawn_detached(std::vector<std::string> const& argv);

private:
    Launcher m_launcher;
    std::atomic<bool> m_quit_requested { false };
    std::optional<bool> m_network_override;
};

}
