#pragma once

#include "engine/Weak.h"
#include "ui/KeyListener.h"

#include <string>

namespace engine {
class SceneObject;
}

namespace game {

// Plays the tile grid from a physical keyboard. Sits on the tile container:
// the arrow keys move a focus ring over the shown tiles in on-screen order
// (Up and Down by a row of `columns`), Space and Return tap the focused tile
// the way the pointer would, so a shade over the board stops them too. The
// ring appears with the first arrow key.
class TileKeys : public ui::KeyListener {
    FQ_COMPONENT(TileKeys)
public:
    engine::Weak<engine::SceneObject> ring;
    int columns { 4 };

    void handle_key(std::string const& name) override;
    // The focused tile's position among the shown tiles; -1 before any arrow key.
    int focus() const { return m_focus; }

protected:
    void on_frame(float) override;

private:
    engine::SceneObject* focused_tile() const;

    int m_focus { -1 };
};

}
