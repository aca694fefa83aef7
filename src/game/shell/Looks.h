#pragma once

#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/Weak.h"

#include <functional>
#include <string>

namespace game {

class THEMEE;

// A colour for each look.
struct LookColor {
    engine::Color light;
    engine::Color dark;
};

// Scene-builder helpers for the dark and light looks (see THEMEE).
//
//   auto& theme = add_theme(root, { page_light, page_dark });   // first
//   add_look_pair(root, "title", centre, size, make_title, theme.ordreTXTlght, theme.ordreTXTdark);
//   follow_look(subtitle, theme, { ink, chalk });
//
// add_theme puts the object "theme" (THEMEE and the two full-screen
// backgrounds imgLGIT and imgDARK) first under the root, so it draws behind
// everything. The scene sets the other fields where it has such objects.
THEMEE& add_theme(engine::SceneObject& root, LookColor background);

// An element in two variants: the object `name` placed at centre/size in
// `parent`, holding "light" and "dark" children that fill it, each built by
// make(variant, is_dark). The two variants go to the given THEMEE fields. A
// tap on `name` reaches whichever variant is shown.
engine::SceneObject& add_look_pair(engine::SceneObject& parent, std::string name, engine::Vec2 center,
    engine::Vec2 size, std::function<void(engine::SceneObject& variant, bool dark)> const& make,
    engine::Weak<engine::SceneObject>& light_field, engine::Weak<engine::SceneObject>& dark_field);

// The label on `o` (or, for a button, on its child "Label") takes the look's
// colour.
void follow_look(engine::SceneObject& o, THEMEE const&, LookColor ink);
// The image on `o` takes the look's colour.
void follow_look_fill(engine::SceneObject& o, THEMEE const&, LookColor fill);

// Every label directly under `parent` written in ink.light follows the look
// (labels inside cards, buttons and fields keep their own colours): the quick
// way to give a plain screen both looks.
void follow_look_all(engine::SceneObject& parent, THEMEE const&, LookColor ink);

}
