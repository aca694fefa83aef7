#include "frontend/sdl/Renderer.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "frontend/sdl/Canvas.h"
#include "ui/Button.h"
#include "ui/Group.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Label.h"
#include "ui/ScrollList.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>

namespace frontend {

namespace {

// The look of a disabled control that is not a button (buttons carry their own).
constexpr engine::Color default_disabled_tint { 0.78f, 0.78f, 0.78f, 0.5f };

engine::Color multiply(engine::Color a, engine::Color b)
{
    return { a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a };
}

SDL_Rect pixel_rect(engine::Box const& b)
{
    int x0 = static_cast<int>(std::floor(b.x));
    int y0 = static_cast<int>(std::floor(b.y));
    int x1 = static_cast<int>(std::ceil(b.x + b.w));
    int y1 = static_cast<int>(std::ceil(b.y + b.h));
    return { x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0) };
}

SDL_Rect intersect(SDL_Rect const& a, SDL_Rect const& b)
{
    SDL_Rect out {};
    if (!SDL_IntersectRect(&a, &b, &out))
        return { a.x, a.y, 0, 0 };
    return out;
}

bool same_rect(SDL_Rect const& a, SDL_Rect const& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

engine::Vec2 align_factors(ui::Align a)
{
    switch (a) {
    case ui::Align::TopLeft: return { 0, 0 };
    case ui::Align::Top: return { 0.5f, 0 };
    case ui::Align::TopRight: return { 1, 0 };
    case ui::Align::Left: return { 0, 0.5f };
    case ui::Align::Center: return { 0.5f, 0.5f };
    case ui::Align::Right: return { 1, 0.5f };
    case ui::Align::BottomLeft: return { 0, 1 };
    case ui::Align::Bottom: return { 0.5f, 1 };
    case ui::Align::BottomRight: return { 1, 1 };
    }
    return { 0.5f, 0.5f };
}

ui::Label* text_label_of(engine::SceneObject& field)
{
    if (auto* text = field.child("Text"))
        return text->get<ui::Label>();
    return nullptr;
}

}

Renderer::Renderer()
    : Renderer(FontFiles::discover())
{
}

Renderer::Renderer(FontFiles files)
    : m_fonts(std::move(files))
{
}

bool Renderer::draw(engine::Engine& engine, SDL_Surface* target)
{
    m_engine = &engine;
    m_view = Viewport::fit(target->w, target->h);
    m_items.clear();
    // Dropped sprite copies leave the last frame's items pointing at freed
    // pixels, which a new copy may reuse: nothing of that frame can be trusted.
    bool const sprites_dropped = m_sprites.trim();
    SDL_Rect const all { 0, 0, target->w, target->h };
    if (auto* scene = engine.scene())
        walk(scene->root(), 1, all);
    walk(engine.resident_root(), 1, all);
    m_text.end_frame();

    bool const full = !m_valid || m_always_full || sprites_dropped || target != m_last_target
        || target->w != m_last_w || target->h != m_last_h;
    if (full)
        m_damage.assign(1, all);
    else if (!find_damage(all))
        return false;
    rasterise(target);
    std::swap(m_items, m_last_items);
    m_last_target = target;
    m_last_w = target->w;
    m_last_h = target->h;
    m_valid = true;
    ++m_redraws;
    return true;
}

void Renderer::walk(engine::SceneObject& o, float alpha, SDL_Rect clip)
{
    if (!o.shown_in_tree() || o.removal_pending())
        return;
    if (auto* group = o.get<ui::Group>()) {
        alpha *= group->alpha();
        if (alpha <= 0.0f)
            return;
    }
    // The roots of the scene and of the resident objects are holders only.
    bool const root = o.parent() == nullptr;
    engine::Box const box = m_view.to_pixels(o.rect().scene_box());

    if (auto* image = root ? nullptr : o.get<ui::Image>(); image && image->drawn()) {
        engine::Color color = image->color();
        if (auto* control = o.get<ui::Control>(); control && !control->interactable_in_tree()) {
            auto* button = dynamic_cast<ui::Button*>(control);
            color = multiply(color, button ? button->disabled_tint() : default_disabled_tint);
        }
        color.a *= alpha;
        SDL_Surface* sprite = nullptr;
        int const w = static_cast<int>(std::lround(box.w));
        int const h = static_cast<int>(std::lround(box.h));
        if (!image->sprite().empty())
            sprite = m_sprites.get(m_engine->assets(), image->sprite(), w, h);
        if (color.a > 0) {
            Item item;
            item.clip = clip;
            item.x = box.x;
            item.y = box.y;
            item.w = box.w;
            item.h = box.h;
            item.color = color;
            if (sprite) {
                item.kind = Item::Kind::Surface;
                item.surface = sprite;
                item.x = std::round(box.x);
                item.y = std::round(box.y);
                item.src_width = static_cast<int>(std::lround(static_cast<float>(w) * image->fill_amount()));
            } else {
                item.radius = image->corner_radius() * m_view.scale;
                item.cut_x = box.x + box.w * image->fill_amount();
            }
            item.owner = &o;
            item.part = ImagePart;
            if (item.kind == Item::Kind::Surface || item.cut_x > item.x)
                push(item);
        }
    }

    if (auto* label = root ? nullptr : o.get<ui::Label>()) {
        float const label_alpha = label->color().a * alpha;
        if (label_alpha > 0 && !label->text().empty()) {
            TextRequest r;
            r.text = label->text();
            r.rich = label->rich_text();
            r.pixel_size = label->font_size() * m_view.scale;
            r.scale = m_view.scale;
            r.color = label->color();
            r.bold = label->bold();
            r.wrap = label->wrap();
            r.wrap_width = static_cast<int>(std::floor(box.w));
            r.max_height = static_cast<int>(std::ceil(box.h));
            r.align = label->alignment();
            auto const& block = m_text.get(label, r);
            if (block.surface) {
                auto f = align_factors(label->alignment());
                add_text_block(block, box.x + (box.w - static_cast<float>(block.width)) * f.x,
                    box.y + (box.h - static_cast<float>(block.height)) * f.y, label_alpha, clip, &o, TextPart);
            }
        }
    }

    if (!root && o.get<ui::ScrollList>())
        clip = intersect(clip, pixel_rect(box));
    if (clip.w <= 0 || clip.h <= 0)
        return;
    for (size_t i = 0; i < o.child_count(); ++i)
        walk(*o.child(i), alpha, clip);

    if (auto* field = root ? nullptr : o.get<ui::InputField>(); field && field->focused())
        add_caret(o, alpha, clip);
}

void Renderer::add_text_block(TextBlock const& block, float x, float y, float alpha, SDL_Rect clip, void const* owner, int part)
{
    Item item;
    item.kind = Item::Kind::Surface;
    item.clip = clip;
    item.x = std::round(x);
    item.y = std::round(y);
    item.w = static_cast<float>(block.width);
    item.h = static_cast<float>(block.height);
    item.color = engine::Color::white().with_alpha(alpha);
    item.surface = block.surface;
    item.generation = block.generation;
    item.owner = owner;
    item.part = part;
    push(item);
}

void Renderer::add_caret(engine::SceneObject& field_object, float alpha, SDL_Rect clip)
{
    auto* field = field_object.get<ui::InputField>();
    auto* label = text_label_of(field_object);
    if (!label || !label->object().shown_in_tree())
        return;
    engine::Box const box = m_view.to_pixels(label->object().rect().scene_box());
    float const px = label->font_size() * m_view.scale;
    auto const f = align_factors(label->alignment());
    float const text_w = static_cast<float>(m_text.measure(field->text(), px, label->bold(), std::string::npos));
    float const before = static_cast<float>(m_text.measure(field->text(), px, label->bold(), field->caret()));
    float const line_h = static_cast<float>(m_text.line_height(px, label->bold()));
    float x = box.x + (box.w - text_w) * f.x + before;
    float const y = box.y + (box.h - line_h) * f.y;

    if (!m_composition.empty()) {
        TextRequest r;
        std::string underlined = "<u>" + m_composition + "</u>";
        r.text = underlined;
        r.pixel_size = px;
        r.color = label->color();
        r.bold = label->bold();
        r.wrap = false;
        r.align = ui::Align::Left;
        auto const& block = m_text.get(&m_composition, r);
        if (block.surface) {
            add_text_block(block, x, y, alpha, clip, &field_object, CompositionPart);
            x += static_cast<float>(block.width);
        }
    }

    // On for half a second, off for half a second.
    if (std::fmod(m_engine->time().real, 1.0) >= 0.5)
        return;
    Item caret;
    caret.clip = clip;
    caret.x = std::round(x);
    caret.y = y;
    caret.w = std::max(2.0f, std::round(px / 16));
    caret.h = line_h;
    caret.color = label->color();
    caret.color.a *= alpha;
    caret.cut_x = caret.x + caret.w;
    caret.owner = &field_object;
    caret.part = CaretPart;
    push(caret);
}

void Renderer::push(Item item)
{
    SDL_Rect touched {};
    if (item.kind == Item::Kind::Fill) {
        int const x0 = static_cast<int>(std::floor(item.x));
        int const y0 = static_cast<int>(std::floor(item.y));
        int const x1 = static_cast<int>(std::ceil(std::min(item.x + item.w, item.cut_x)));
        int const y1 = static_cast<int>(std::ceil(item.y + item.h));
        touched = { x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0) };
    } else {
        int const w = item.src_width < 0 ? item.surface->w : std::clamp(item.src_width, 0, item.surface->w);
        touched = { static_cast<int>(item.x), static_cast<int>(item.y), w, item.surface->h };
    }
    item.bounds = intersect(touched, item.clip);
    m_items.push_back(item);
}

bool Renderer::same_item(Item const& p, Item const& q)
{
    return p.kind == q.kind && same_rect(p.clip, q.clip) && p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h
        && p.radius == q.radius && p.cut_x == q.cut_x && p.color == q.color && p.surface == q.surface
        && p.generation == q.generation && p.src_width == q.src_width;
}

namespace {

long long area_of(SDL_Rect const& r)
{
    return static_cast<long long>(r.w) * r.h;
}

SDL_Rect union_of(SDL_Rect const& a, SDL_Rect const& b)
{
    SDL_Rect out {};
    SDL_UnionRect(&a, &b, &out);
    return out;
}

// Boxes that overlap or touch become one; past a handful, all become one
// (also before merging, when a frame changed many items: merging is
// quadratic in the boxes).
void merge_boxes(std::vector<SDL_Rect>& boxes)
{
    constexpr size_t most_boxes = 12;
    constexpr size_t most_to_merge = 64;
    for (bool merged = boxes.size() <= most_to_merge; merged;) {
        merged = false;
        for (size_t i = 0; i < boxes.size() && !merged; ++i) {
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                SDL_Rect grown { boxes[i].x - 1, boxes[i].y - 1, boxes[i].w + 2, boxes[i].h + 2 };
                if (SDL_HasIntersection(&grown, &boxes[j])) {
                    boxes[i] = union_of(boxes[i], boxes[j]);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    if (boxes.size() > most_boxes) {
        SDL_Rect all = boxes.front();
        for (auto const& b : boxes)
            all = union_of(all, b);
        boxes.assign(1, all);
    }
}

}

bool Renderer::find_damage(SDL_Rect const& all)
{
    m_damage.clear();
    auto damage = [&](Item const& item) {
        if (item.bounds.w > 0 && item.bounds.h > 0)
            m_damage.push_back(item.bounds);
    };
    auto const& now = m_items;
    auto const& before = m_last_items;

    // Usually the lists hold the same objects in the same order.
    size_t same_place = 0;
    for (; same_place < now.size() && same_place < before.size(); ++same_place) {
        auto const& n = now[same_place];
        auto const& b = before[same_place];
        if (n.owner != b.owner || n.part != b.part)
            break;
        if (!same_item(n, b)) {
            damage(b);
            damage(n);
        }
    }

    // Past the first difference of order, items are matched by who drew them.
    // A matched item that changed, or that now comes before one it used to
    // follow, is damage where it was and where it is; unmatched ones where
    // they are (new) or were (gone).
    if (same_place < now.size() || same_place < before.size()) {
        struct KeyHash {
            size_t operator()(std::pair<void const*, int> const& k) const
            {
                return std::hash<void const*> {}(k.first) ^ static_cast<size_t>(k.second) * 0x9E3779B97F4A7C15ull;
            }
        };
        std::unordered_map<std::pair<void const*, int>, size_t, KeyHash> where_before;
        where_before.reserve(before.size() - same_place);
        for (size_t i = same_place; i < before.size(); ++i)
            where_before.try_emplace({ before[i].owner, before[i].part }, i);
        std::vector<bool> matched(before.size(), false);
        size_t latest = same_place; // one past the latest earlier index kept in order
        for (size_t i = same_place; i < now.size(); ++i) {
            auto const& n = now[i];
            auto found = where_before.find({ n.owner, n.part });
            if (found == where_before.end() || matched[found->second]) {
                damage(n);
                continue;
            }
            size_t const was = found->second;
            matched[was] = true;
            if (was < latest || !same_item(n, before[was])) {
                damage(before[was]);
                damage(n);
            } else {
                latest = was + 1;
            }
        }
        for (size_t i = same_place; i < before.size(); ++i) {
            if (!matched[i])
                damage(before[i]);
        }
    }

    if (m_damage.empty())
        return false;
    for (auto& box : m_damage)
        box = intersect(box, all);
    std::erase_if(m_damage, [](SDL_Rect const& r) { return r.w <= 0 || r.h <= 0; });
    if (m_damage.empty())
        return false;
    merge_boxes(m_damage);
    // Most of the surface changed: one pass over all of it is cheaper.
    long long changed = 0;
    for (auto const& box : m_damage)
        changed += area_of(box);
    if (changed * 10 >= area_of(all) * 7)
        m_damage.assign(1, all);
    return true;
}

void Renderer::rasterise(SDL_Surface* target)
{
    Canvas canvas(target);
    auto area = m_view.area();
    for (auto const& box : m_damage) {
        canvas.reset_clip();
        canvas.fill(letterbox, box);
        canvas.set_clip(box);
        canvas.fill_rounded(area.x, area.y, area.w, area.h, 0, backdrop);
        for (auto const& item : m_items) {
            SDL_Rect clip {};
            if (!SDL_IntersectRect(&item.bounds, &box, &clip))
                continue;
            canvas.set_clip(intersect(item.clip, box));
            if (item.kind == Item::Kind::Fill) {
                canvas.fill_rounded(item.x, item.y, item.w, item.h, item.radius, item.color, item.cut_x);
            } else {
                auto c = to_argb(item.color);
                SDL_SetSurfaceColorMod(item.surface, static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c));
                canvas.blit(item.surface, static_cast<int>(item.x), static_cast<int>(item.y), item.color.a, item.src_width);
            }
        }
    }
    canvas.reset_clip();
}

}
