#include "game/shell/PANELpausAnim.h"

#include "engine/SceneObject.h"
#include "ui/AnimPlayer.h"

namespace game {

void PANELpausAnim::on_start()
{
    anim = object().get<ui::AnimPlayer>();
}

void PANELpausAnim::Onpause()
{
    // The panel may be opened in the frame it is first shown, before this
    // component has started.
    if (!anim)
        anim = object().get<ui::AnimPlayer>();
    if (auto* a = anim.get())
        a->play("onP");
}

void PANELpausAnim::ofpause()
{
    if (!anim)
        anim = object().get<ui::AnimPlayer>();
    if (auto* a = anim.get())
        a->play("ofP");
}

}
