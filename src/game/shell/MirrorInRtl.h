#pragma once

#include "engine/Component.h"

namespace game {

// Mirrors the order of a row in a right-to-left language: each child placed
// at a point of the row (menus, lists, a check box and its caption) moves to
// the same distance from the other side. Follows the language as it
// changes. The word-guess grid and keyboard have none: they keep their
// letter order.
class MirrorInRtl : public engine::Component {
    FQ_COMPONENT(MirrorInRtl)
public:
    bool mirrored() const { return m_mirrored; }

protected:
    void on_enable() override { follow(); }
    void on_frame(float) override { follow(); }

private:
    void follow();
    bool m_mirrored { false };
};

}
