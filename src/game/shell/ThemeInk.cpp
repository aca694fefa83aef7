#include "game/shell/ThemeInk.h"

#include "engine/SceneObject.h"
#include "ui/Image.h"
#include "ui/Label.h"

namespace game {

bool ThemeInk::is_dark() const
{
    auto* marker = dark_marker.get();
    return marker && marker->shown();
}

void ThemeInk::apply()
{
    auto const color = is_dark() ? dark : light;
    if (tints_label) {
        if (auto* label = object().get<ui::Label>())
            label->set_color(color);
    }
    if (tints_image) {
        if (auto* image = object().get<ui::Image>())
            image->set_color(color);
    }
}

}
