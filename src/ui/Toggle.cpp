#include "ui/Toggle.h"

#include "engine/SceneObject.h"

namespace ui {

void Toggle::set_on(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    refresh_mark();
    on_changed.invoke(m_on);
}

void Toggle::set_on_quietly(bool on)
{
    m_on = on;
    refresh_mark();
}

void Toggle::set_mark(engine::SceneObject* mark)
{
    m_mark = mark;
    refresh_mark();
}

void Toggle::refresh_mark()
{
    if (auto* mark = m_mark.get())
        mark->set_shown(m_on);
}

}
