#pragma once

#include "engine/Component.h"

namespace ui {

// Transparency and input switches for a whole subtree: alpha multiplies the
// drawing of everything below, interactable false disables every control
// below, catches_pointer false lets the pointer pass through the subtree.
class Group : public engine::Component {
    FQ_COMPONENT(Group)
public:
    float alpha() const { return m_alpha; }
    void set_alpha(float a) { m_alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool interactable() const { return m_interactable; }
    void set_interactable(bool i) { m_interactable = i; }
    bool catches_pointer() const { return m_catches_pointer; }
    void set_catches_pointer(bool c) { m_catches_pointer = c; }

private:
    float m_alpha { 1 };
    bool m_interactable { true };
    bool m_catches_pointer { true };
};

}
