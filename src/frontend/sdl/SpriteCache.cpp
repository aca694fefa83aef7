#include "frontend/sdl/SpriteCache.h"

#include "services/Log.h"

#include <SDL_image.h>

#include <vector>

namespace frontend {

SpriteCache::SpriteCache()
{
    m_image_ready = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
}

SpriteCache::~SpriteCache()
{
    clear();
    if (m_image_ready)
        IMG_Quit();
}

void SpriteCache::clear()
{
    for (auto& [key, s] : m_scaled)
        SDL_FreeSurface(s);
    for (auto& [key, s] : m_loaded)
        SDL_FreeSurface(s);
    m_scaled.clear();
    m_loaded.clear();
}

bool SpriteCache::trim()
{
    if (m_scaled.size() <= 256)
        return false;
    for (auto& [key, s] : m_scaled)
        SDL_FreeSurface(s);
    m_scaled.clear();
    return true;
}

SDL_Surface* SpriteCache::load(std::filesystem::path const& assets, std::string const& name)
{
    std::filesystem::path file = name;
    std::vector<std::filesystem::path> candidates;
    auto with_png = file.has_extension() ? file : std::filesystem::path(name + ".png");
    candidates.push_back(assets / "sprites" / with_png);
    candidates.push_back(assets / with_png);
    std::error_code ec;
    for (auto const& c : candidates) {
        if (!std::filesystem::is_regular_file(c, ec))
            continue;
        SDL_Surface* raw = IMG_Load(c.c_str());
        if (!raw) {
            services::Log::error("render", "Sprite \"{0}\" could not be read from {1}: {2}", name, c.string(), IMG_GetError());
            return nullptr;
        }
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        return argb;
    }
    services::Log::error("render", "Sprite \"{0}\" not found at {1}; drawing its colour instead", name, candidates.front().string());
    return nullptr;
}

SDL_Surface* SpriteCache::get(std::filesystem::path const& assets, std::string const& name, int w, int h)
{
    if (w <= 0 || h <= 0)
        return nullptr;
    auto it = m_loaded.find(name);
    if (it == m_loaded.end())
        it = m_loaded.emplace(name, load(assets, name)).first;
    SDL_Surface* source = it->second;
    if (!source)
        return nullptr;
    auto key = std::make_tuple(name, w, h);
    if (auto s = m_scaled.find(key); s != m_scaled.end())
        return s->second;
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (scaled && SDL_SoftStretchLinear(source, nullptr, scaled, nullptr) != 0) {
        SDL_FreeSurface(scaled);
        scaled = SDL_ConvertSurface(source, source->format, 0);
        if (scaled)
            SDL_SetSurfaceBlendMode(scaled, SDL_BLENDMODE_NONE);
        SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (scaled && exact)
            SDL_BlitScaled(scaled, nullptr, exact, nullptr);
        SDL_FreeSurface(scaled);
        scaled = exact;
    }
    m_scaled[key] = scaled;
    return scaled;
}

}
