#include "tween/UiTweens.h"

#include "engine/SceneObject.h"
#include "tween/Punch.h"
#include "tween/Typewriter.h"
#include "ui/Image.h"
#include "ui/Label.h"

namespace tween {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// The lambdas capture the element by pointer; the target check keeps them
// from ever running once it is gone.

template<typename Element>
Tween color_of(Element& element, Color to, float duration)
{
    Element* e = &element;
    return Tween::animate([e] { return e->color(); }, [e](Color c) { e->set_color(c); }, to, duration)
        .set_target(element);
}

template<typename Element>
Tween alpha_of(Element& element, float to, float duration)
{
    Element* e = &element;
    return Tween::animate([e] { return e->color().a; }, [e](float a) { e->set_color(e->color().with_alpha(a)); },
        to, duration)
        .set_target(element);
}

Vec3 flat(Vec2 v)
{
    return { v.x, v.y, 0 };
}

}

Tween fade_color(ui::Image& image, Color to, float duration)
{
    return color_of(image, to, duration);
}

Tween fade_alpha(ui::Image& image, float to, float duration)
{
    return alpha_of(image, to, duration);
}

Tween fade_color(ui::Label& label, Color to, float duration)
{
    return color_of(label, to, duration);
}

Tween fade_alpha(ui::Label& label, float to, float duration)
{
    return alpha_of(label, to, duration);
}

Tween scale_to(SceneObject& object, Vec3 to, float duration)
{
    SceneObject* o = &object;
    return Tween::animate([o] { return o->rect().scale(); }, [o](Vec3 s) { o->rect().set_scale(s); }, to, duration)
        .set_target(object);
}

Tween scale_y_to(SceneObject& object, float to, float duration)
{
    SceneObject* o = &object;
    return Tween::animate([o] { return o->rect().scale().y; },
        [o](float y) {
            Vec3 s = o->rect().scale();
            s.y = y;
            o->rect().set_scale(s);
        },
        to, duration)
        .set_target(object);
}

Tween move_to(SceneObject& object, Vec2 to, float duration)
{
    SceneObject* o = &object;
    return Tween::animate([o] { return o->rect().position(); }, [o](Vec2 p) { o->rect().set_position(p); }, to,
        duration)
        .set_target(object);
}

Tween move_to_scene_position(SceneObject& object, Vec2 to, float duration)
{
    SceneObject* o = &object;
    return Tween::animate([o] { return o->rect().scene_position(); },
        [o](Vec2 p) { o->rect().set_scene_position(p); }, to, duration)
        .set_target(object);
}

Tween punch_scale(SceneObject& object, Vec3 amount, float duration, int vibrato, float elasticity)
{
    SceneObject* o = &object;
    return punch([o] { return o->rect().scale(); }, [o](Vec3 s) { o->rect().set_scale(s); }, amount, duration,
        vibrato, elasticity)
        .set_target(object);
}

Tween punch_position(SceneObject& object, Vec3 amount, float duration, int vibrato, float elasticity)
{
    SceneObject* o = &object;
    amount.z = 0;
    return punch([o] { return flat(o->rect().position()); },
        [o](Vec3 p) { o->rect().set_position({ p.x, p.y }); }, amount, duration, vibrato, elasticity)
        .set_target(object);
}

Tween shake_position(SceneObject& object, float duration, Vec3 strength, int vibrato, float randomness,
    bool snapping, bool fade_out, ShakeMode mode)
{
    SceneObject* o = &object;
    ShakeSettings settings;
    settings.strength = { strength.x, strength.y, 0 };
    settings.vibrato = vibrato;
    settings.randomness = randomness;
    settings.snapping = snapping;
    settings.fade_out = fade_out;
    settings.mode = mode;
    return shake([o] { return flat(o->rect().position()); },
        [o](Vec3 p) { o->rect().set_position({ p.x, p.y }); }, duration, settings)
        .set_target(object);
}

Tween typewrite(ui::Label& label, std::string full, float duration)
{
    ui::Label* l = &label;
    return typewriter([l](std::string const& text) { l->set_text(text); }, std::move(full), duration)
        .set_target(label);
}

}
