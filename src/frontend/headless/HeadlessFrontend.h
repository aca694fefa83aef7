#pragma once

#include "frontend/Frontend.h"

#include <functional>
#include <memory>

namespace frontend {

// Runs frames with a fixed delta of 1/60 s and no window. Input comes from a
// script through the same router a window feeds. When a renderer is plugged
// in, every frame is drawn off screen, so screenshots show what a player
// would see.
class HeadlessFrontend final : public Frontend {
public:
    using DrawFn = std::function<void(engine::Engine&)>;
    using ShotFn = std::function<services::Result<void>(std::filesystem::path const&)>;

    HeadlessFrontend() = default;
    // The off-screen renderer, when the build has one.
    void set_renderer(DrawFn draw, ShotFn shot)
    {
        m_draw = std::move(draw);
        m_shot = std::move(shot);
    }

    bool pump_input(ui::InputRouter&) override { return true; }
    void present(engine::Engine& e) override
    {
        if (m_draw)
            m_draw(e);
    }
    services::Result<void> screenshot(std::filesystem::path const& file) override
    {
        if (!m_shot)
            return services::Error { "this build has no off-screen renderer" };
        return m_shot(file);
    }
    float frame_delta() override { return 1.0f / 60.0f; }
    bool headless() const override { return true; }

private:
    DrawFn m_draw;
    ShotFn m_shot;
};

}
