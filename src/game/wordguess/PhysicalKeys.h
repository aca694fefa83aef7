#pragma once

#include "ui/KeyListener.h"

#include <string>

namespace game {

// Lets a physical keyboard play: a letter presses the on-screen key of that
// letter below this object, Return the enter key's handler and BackSpace the
// delete key's, so both keyboards share one path. Sits on the object of the
// keyboard controller. While something covers the on-screen keyboard (a
// rewarded ad, the consent form, an end panel) the keys go nowhere, as taps
// would.
class PhysicalKeys : public ui::KeyListener {
    FQ_COMPONENT(PhysicalKeys)
public:
    void handle_key(std::string const& name) override;

private:
    bool covered() const;
};

}
