#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

#include <string>

namespace engine {
class SceneObject;
}

namespace game {

class bingogame;

// Lets a physical keyboard play the quiz: a digit 1 to 9 or the arrow keys
// move a highlight over the answer buttons (Left and Right by one button, Up
// and Down by a row), Return or Space presses the highlighted button the way
// a tap does, H presses the help button and S the skip control. Keys do
// nothing while an end panel covers the grid. Sits on the object of the quiz.
class QuizKeys : public engine::Component {
    FQ_COMPONENT(QuizKeys)
public:
    // Buttons per row of the grid; set by the scene.
    int columns { 3 };
    // The highlight, moved over the chosen button; set (and hidden) by the scene.
    engine::Weak<engine::SceneObject> cursor;
    engine::Weak<engine::SceneObject> skip;

    void handle_key(std::string const& name);
    // The highlighted answer index, -1 before any key moved it.
    int chosen() const { return m_chosen; }

protected:
    void on_enable() override;
    void on_disable() override;

private:
    void choose(int index);

    int m_listener { 0 };
    int m_chosen { -1 };
};

}
