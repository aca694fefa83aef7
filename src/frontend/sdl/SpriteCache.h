#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

namespace frontend {

// PNG sprites of the assets, loaded on first use and kept, with one scaled
// copy per drawn size. A sprite that cannot be loaded is logged once with its
// path and reads as missing from then on.
class SpriteCache {
public:
    SpriteCache();
    ~SpriteCache();
    SpriteCache(SpriteCache const&) = delete;
    SpriteCache& operator=(SpriteCache const&) = delete;

    // The sprite scaled to w x h pixels, or null when it cannot be loaded.
    // Names are looked up as assets/sprites/NAME(.png), then assets/NAME.
    SDL_Surface* get(std::filesystem::path const& assets, std::string const& name, int w, int h);
    void clear();
    // Drops the scaled copies once there are many (sizes that tweens passed
    // through). Call between frames only: drawn frames point into them.
    // True when it dropped them.
    bool trim();

private:
    SDL_Surface* load(std::filesystem::path const& assets, std::string const& name);

    std::map<std::string, SDL_Surface*> m_loaded; // null: failed
    std::map<std::tuple<std::string, int, int>, SDL_Surface*> m_scaled;
    bool m_image_ready { false };
};

}
