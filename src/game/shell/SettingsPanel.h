#pragma once

#include "engine/SceneObject.h"

namespace game {

class THEMEE;

// The menu's settings panel "settings" (hidden): a card with the look
// toggles "dark" and "light" bound to the scene's THEMEE, and a "close"
// button that hides the panel. The card is THEMEE's panelLIGHT, with its dark
// variant paneldark inside it.
engine::SceneObject& build_settings_panel(engine::SceneObject& root, THEMEE&);

// An on/off row: a box with a ui::Toggle, its check box "Box" with the mark
// "Mark", and the caption "Label".
engine::SceneObject& make_toggle_row(engine::SceneObject& parent, std::string name, std::string caption,
    engine::Vec2 center, engine::Vec2 size);

}
