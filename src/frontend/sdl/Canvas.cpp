#include "frontend/sdl/Canvas.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

int channel(float v)
{
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Length of the overlap of [a0, a1] and [b0, b1].
float overlap(float a0, float a1, float b0, float b1)
{
    return std::max(0.0f, std::min(a1, b1) - std::max(a0, b0));
}

}

std::uint32_t to_argb(engine::Color c)
{
    return 0xFF000000u | static_cast<std::uint32_t>(channel(c.r)) << 16 | static_cast<std::uint32_t>(channel(c.g)) << 8
        | static_cast<std::uint32_t>(channel(c.b));
}

void Canvas::fill(engine::Color c)
{
    SDL_FillRect(m_target, nullptr, to_argb(c));
}

void Canvas::fill(engine::Color c, SDL_Rect const& box)
{
    SDL_FillRect(m_target, &box, to_argb(c));
}

void Canvas::set_clip(SDL_Rect const& r)
{
    SDL_SetClipRect(m_target, &r);
}

void Canvas::reset_clip()
{
    SDL_SetClipRect(m_target, nullptr);
}

void Canvas::blend_span(std::uint32_t* row, int x0, int x1, std::uint32_t rgb, int a)
{
    if (x1 <= x0 || a <= 0)
        return;
    if (a >= 256) {
        std::fill(row + x0, row + x1, rgb | 0xFF000000u);
        return;
    }
    int const sr = static_cast<int>(rgb >> 16 & 0xFF), sg = static_cast<int>(rgb >> 8 & 0xFF), sb = static_cast<int>(rgb & 0xFF);
    for (int x = x0; x < x1; ++x) {
        std::uint32_t d = row[x];
        int dr = static_cast<int>(d >> 16 & 0xFF), dg = static_cast<int>(d >> 8 & 0xFF), db = static_cast<int>(d & 0xFF);
        dr += ((sr - dr) * a) >> 8;
        dg += ((sg - dg) * a) >> 8;
        db += ((sb - db) * a) >> 8;
        row[x] = 0xFF000000u | static_cast<std::uint32_t>(dr) << 16 | static_cast<std::uint32_t>(dg) << 8 | static_cast<std::uint32_t>(db);
    }
}

void Canvas::fill_rounded(float x, float y, float w, float h, float radius, engine::Color c, float cut_x)
{
    if (w <= 0 || h <= 0 || c.a <= 0)
        return;
    SDL_Rect clip;
    SDL_GetClipRect(m_target, &clip);
    float const right = std::min(x + w, cut_x);
    int const y0 = std::max(clip.y, static_cast<int>(std::floor(y)));
    int const y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(y + h)));
    int const clip_x0 = clip.x, clip_x1 = clip.x + clip.w;
    float const r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    std::uint32_t const rgb = to_argb(c) & 0xFFFFFFu;
    float const alpha = std::clamp(c.a, 0.0f, 1.0f);
    auto* pixels = static_cast<std::uint8_t*>(m_target->pixels);

    // One scanline at a time: the span of the row is exact at the row's
    // centre; partly covered pixels at either end and on the top and bottom
    // rows are blended by how much of them the shape covers.
    for (int py = y0; py < y1; ++py) {
        float const row_cover = overlap(static_cast<float>(py), static_cast<float>(py + 1), y, y + h);
        if (row_cover <= 0)
            continue;
        float const yc = static_cast<float>(py) + 0.5f;
        float inset = 0;
        if (r > 0) {
            float dy = 0;
            if (yc < y + r)
                dy = y + r - yc;
            else if (yc > y + h - r)
                dy = yc - (y + h - r);
            if (dy > 0)
                inset = r - std::sqrt(std::max(0.0f, r * r - dy * dy));
        }
        float const xl = x + inset;
        float const xr = std::min(x + w - inset, right);
        if (xr <= xl)
            continue;
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<ptrdiff_t>(py) * m_target->pitch);
        int const full_a = static_cast<int>(alpha * row_cover * 256.0f + 0.5f);
        int px0 = static_cast<int>(std::floor(xl));
        int px1 = static_cast<int>(std::ceil(xr));
        // Edge pixels.
        auto edge = [&](int px) {
            if (px < clip_x0 || px >= clip_x1)
                return;
            float cover = overlap(static_cast<float>(px), static_cast<float>(px + 1), xl, xr);
            blend_span(row, px, px + 1, rgb, static_cast<int>(alpha * row_cover * cover * 256.0f + 0.5f));
        };
        if (static_cast<float>(px0) < xl) {
            edge(px0);
            ++px0;
        }
        if (px1 > px0 && static_cast<float>(px1) > xr) {
            edge(px1 - 1);
            --px1;
        }
        blend_span(row, std::max(px0, clip_x0), std::min(px1, clip_x1), rgb, full_a);
    }
}

void Canvas::blit(SDL_Surface* src, int x, int y, float alpha, int src_width)
{
    if (!src || alpha <= 0)
        return;
    SDL_Rect from { 0, 0, src_width < 0 ? src->w : std::min(src_width, src->w), src->h };
    SDL_Rect to { x, y, from.w, from.h };
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(src, static_cast<Uint8>(channel(alpha)));
    SDL_BlitSurface(src, &from, m_target, &to);
}

}
