#pragma once

#include "engine/Math.h"
#include "frontend/sdl/Fonts.h"
#include "frontend/sdl/SpriteCache.h"
#include "frontend/sdl/TextCache.h"
#include "frontend/sdl/Viewport.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace engine {
class Engine;
class SceneObject;
}

namespace frontend {

// The software renderer both front ends share: it draws the UI model of the
// scene, then of the resident objects, into a 32-bit ARGB surface of any size
// (the reference layout letterboxed into it), so the window and the
// off-screen runner produce the same pixels.
//
// Drawing: every shown object in hierarchy order (children over parents,
// later siblings over earlier ones). Images are rounded rectangles in their
// colour, or their sprite tinted by it, cut to their fill amount; a control
// that is not interactable dims its own image by the disabled tint; groups
// multiply the alpha of their subtree; scroll lists clip their children to
// their viewport; a focused input field shows a blinking caret (and the
// input method's composition, underlined).
//
// Each frame first lists what it would draw and compares that list with the
// previous frame's, item by item (an item is one object's image, text or
// caret): the pixel boxes of items added, removed, changed or drawn in
// another order are the frame's damage, and only those boxes are drawn again
// (every item that meets a box, in order, cut to the box), which gives the
// same pixels as drawing the whole frame. When nothing changed the pixels are
// left as they are; a new surface, a new size or invalidate() redraws all.
class Renderer {
public:
    static constexpr engine::Color letterbox { 0, 0, 0, 1 };
    static constexpr engine::Color backdrop { 0.12f, 0.12f, 0.14f, 1 };

    Renderer();
    explicit Renderer(FontFiles);
    Renderer(Renderer const&) = delete;
    Renderer& operator=(Renderer const&) = delete;

    // True when the surface's pixels were redrawn.
    bool draw(engine::Engine&, SDL_Surface* target);
    // The next draw redraws the pixels even if nothing changed.
    void invalidate() { m_valid = false; }
    void set_composition(std::string text) { m_composition = std::move(text); }

    // The pixel boxes the last draw that returned true redrew (the whole
    // surface after a full redraw).
    std::vector<SDL_Rect> const& damage() const { return m_damage; }
    // The next draw redraws every pixel, even where nothing changed.
    void force_full_redraws(bool on) { m_always_full = on; }

    TextCache& text() { return m_text; }
    Fonts& fonts() { return m_fonts; }
    unsigned redraws() const { return m_redraws; }

private:
    struct Item {
        enum class Kind { Fill, Surface } kind { Kind::Fill };
        SDL_Rect clip {};
        float x { 0 }, y { 0 }, w { 0 }, h { 0 };
        float radius { 0 };
        float cut_x { 0 };
        engine::Color color;
        SDL_Surface* surface { nullptr };
        unsigned generation { 0 };
        int src_width { -1 };
        // Who drew it: the object and which of its parts (image, text, ...).
        void const* owner { nullptr };
        int part { 0 };
        // Every pixel the item may touch, inside its clip.
        SDL_Rect bounds {};
    };
    enum Part { ImagePart, TextPart, CompositionPart, CaretPart };

    void walk(engine::SceneObject&, float alpha, SDL_Rect clip);
    void add_caret(engine::SceneObject& field_object, float alpha, SDL_Rect clip);
    // A rasterised text block drawn with its top-left corner at (x, y), in pixels.
    void add_text_block(TextBlock const&, float x, float y, float alpha, SDL_Rect clip, void const* owner, int part);
    void push(Item);
    // Fills m_damage with what differs from the last frame; false when nothing does.
    bool find_damage(SDL_Rect const& all);
    void rasterise(SDL_Surface*);
    static bool same_item(Item const&, Item const&);

    Fonts m_fonts;
    TextCache m_text { m_fonts };
    SpriteCache m_sprites;
    Viewport m_view;
    engine::Engine* m_engine { nullptr };
    std::vector<Item> m_items;
    std::vector<Item> m_last_items;
    SDL_Surface* m_last_target { nullptr };
    int m_last_w { 0 };
    int m_last_h { 0 };
    bool m_valid { false };
    bool m_always_full { false };
    std::vector<SDL_Rect> m_damage;
    unsigned m_redraws { 0 };
    std::string m_composition;
};

}
