#pragma once

#include "engine/Action.h"
#include "engine/Weak.h"
#include "ui/Control.h"

namespace engine {
class SceneObject;
}

namespace ui {

// An on/off switch. A tap flips it; set_on() from code reports a change
// exactly like a tap (listeners run when the value changes, not otherwise).
// The optional mark object is shown while the toggle is on.
class Toggle : public Control {
    FQ_COMPONENT(Toggle)
public:
    engine::Action<bool> on_changed;

    bool is_on() const { return m_on; }
    void set_on(bool on);
    // Sets the value without running listeners (scene set-up).
    void set_on_quietly(bool on);
    void set_mark(engine::SceneObject* mark);

    void on_click(engine::Vec2) override { set_on(!m_on); }

protected:
    void on_create() override { refresh_mark(); }

private:
    void refresh_mark();
    bool m_on { false };
    engine::Weak<engine::SceneObject> m_mark;
};

}
