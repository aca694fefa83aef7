#include "frontend/sdl/SdlFrontends.h"

#include "frontend/headless/HeadlessFrontend.h"
#include "frontend/sdl/Canvas.h"
#include "frontend/sdl/Renderer.h"
#include "frontend/sdl/Screenshot.h"
#include "frontend/sdl/WindowFrontend.h"
#include "services/Log.h"

namespace frontend {

namespace {

// What the off-screen runner keeps between frames.
struct Offscreen {
    Renderer renderer;
    SDL_Surface* surface { nullptr };
    ~Offscreen() { SDL_FreeSurface(surface); }
};

}

std::unique_ptr<Frontend> make_offscreen_frontend(int width, int height)
{
    auto state = std::make_shared<Offscreen>();
    state->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    auto front = std::make_unique<HeadlessFrontend>();
    if (!state->surface) {
        services::Log::error("render", "No off-screen surface of {0}x{1}: {2}", width, height, SDL_GetError());
        return front;
    }
    SDL_FillRect(state->surface, nullptr, to_argb(Renderer::letterbox));
    front->set_renderer([state](engine::Engine& e) { state->renderer.draw(e, state->surface); },
        [state](std::filesystem::path const& file) { return save_png(state->surface, file); });
    return front;
}

std::unique_ptr<Frontend> make_window_frontend()
{
    return WindowFrontend::open();
}

void show_refusal(std::string const& why)
{
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "footquiz", why.c_str(), nullptr);
}

}
