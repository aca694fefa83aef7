#pragma once

#include "engine/Math.h"
#include "engine/SceneObject.h"

namespace ui {
class Button;
}

namespace game {

class CHEKinternet;
class PANELpausAnim;
class tartiib;
class timerlose;

// Scene-builder helpers for the small screen behaviours.

// The pause panel's open ("onP": the panel pops in, a quarter second) and
// close ("ofP") animations, in real time so they play while the game is
// paused. Pressing `open` plays onP, pressing `close` plays ofP; either may
// be null. The panel gets a ui::Group for its fade.
PANELpausAnim& add_pause_animation(engine::SceneObject& panel, ui::Button* open, ui::Button* close);

// The no-connection strip "panelTRY" over the bottom banner strip (where no
// banner can load without the network) and its CHEKinternet, in the object
// "network". It catches no taps.
CHEKinternet& add_network_panel(engine::SceneObject& root);

// Hands the texts of the labels directly under `list` (in child order) to a
// tartiib on `list`, which writes them back when the scene starts. The
// labels are emptied, so the captions pass leaves them alone.
tartiib& write_names_at_start(engine::SceneObject& list);

// A 15-second countdown "countdown" (a number label "seconds" over a fill bar
// "bar") at centre/size in `parent`, that shows `button` when it ends.
timerlose& add_countdown(engine::SceneObject& parent, engine::Vec2 center, engine::Vec2 size, ui::Button& button,
    engine::Color ink, engine::Color fill);

}
