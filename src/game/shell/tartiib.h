#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

#include <string>
#include <vector>

namespace ui {
class Label;
}

namespace game {

// Writes an ordered list of names into labels when the scene starts: label i
// gets name i, for as many as both lists hold; missing labels are skipped.
class tartiib : public engine::Component {
    FQ_COMPONENT(tartiib)
public:
    std::vector<std::string> players = std::vector<std::string>(11);
    std::vector<engine::Weak<ui::Label>> textElements = std::vector<engine::Weak<ui::Label>>(11);

protected:
    void on_start() override;
};

}
