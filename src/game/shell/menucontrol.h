#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

namespace engine {
class SceneObject;
}
namespace ui {
class Label;
}

namespace game {

// The main menu's panel switcher.
class menucontrol : public engine::Component {
    FQ_COMPONENT(menucontrol)
public:
    // Set by the scene.
    engine::Weak<engine::SceneObject> menu_panel;
    engine::Weak<engine::SceneObject> level_panel;
    engine::Weak<engine::SceneObject> howP;
    // The settings panel (look, language, motion).
    engine::Weak<engine::SceneObject> settings_panel;
    // The erase-progress confirmation.
    engine::Weak<engine::SceneObject> reset_panel;
    // Where a one-off message from the last scene is shown (hidden when none).
    engine::Weak<ui::Label> notice;

    void level();
    void moftareek();
    void menu();
    void how();
    void nohow();
    void quitte();
    void settings();
    void ask_reset();
    void cancel_reset();

protected:
    // Sets normal game speed and shows any pending notice.
    void on_start() override;

private:
    static void show(engine::Weak<engine::SceneObject> const&, bool);
};

}
