#pragma once

#include "engine/Component.h"

namespace game {

// A placeholder the scenes may carry: its start and frame tick do nothing.
class excelEXMPLE : public engine::Component {
    FQ_COMPONENT(excelEXMPLE)
protected:
    void on_start() override { }
    void on_frame(float) override { }
};

}
