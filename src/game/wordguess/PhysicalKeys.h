#pragma once

#include "engine/Component.h"

#include <string>

namespace game {

// Lets a physical keyboard play: a letter presses the on-screen key of that
// letter below this object, Return the enter key's handler and BackSpace the
// delete key's, so both keyboards share one path. Sits on the object of the
// keyboard controller.
class PhysicalKeys : public engine::Component {
    FQ_COMPONENT(PhysicalKeys)
public:
    void handle_key(std::string const& name);

protected:
    void on_enable() override;
    void on_disable() override;

private:
    int m_listener { 0 };
};

}
