#pragma once

#include "engine/Math.h"

#include <SDL.h>

#include <cstdint>

namespace frontend {

// Pixel work on a 32-bit ARGB surface: solid and rounded fills with smooth
// edges, and blits of images with an extra alpha. Everything honours the
// surface's clip rectangle, which set_clip() narrows (scroll viewports).
class Canvas {
public:
    explicit Canvas(SDL_Surface* target) : m_target(target) { }

    SDL_Surface* target() const { return m_target; }
    void fill(engine::Color); // the whole surface, ignoring the clip
    void fill(engine::Color, SDL_Rect const&); // a box of it, inside the clip
    void set_clip(SDL_Rect const&);
    void reset_clip();

    // A rectangle with corners rounded by radius (pixels), blended over what
    // is there. Nothing right of cut_x is drawn (horizontal fill bars).
    void fill_rounded(float x, float y, float w, float h, float radius, engine::Color, float cut_x);
    void fill_rounded(float x, float y, float w, float h, float radius, engine::Color c)
    {
        fill_rounded(x, y, w, h, radius, c, x + w);
    }
    // Copies src with its own alpha times `alpha` at (x, y). src_width < 0
    // copies the whole width, otherwise only that many columns from the left.
    void blit(SDL_Surface* src, int x, int y, float alpha, int src_width = -1);

private:
    void blend_span(std::uint32_t* row, int x0, int x1, std::uint32_t rgb, int alpha256);
    SDL_Surface* m_target;
};

// Packs a colour as opaque ARGB8888 (alpha ignored).
std::uint32_t to_argb(engine::Color);

}
