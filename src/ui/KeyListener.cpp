#include "ui/KeyListener.h"

#include "engine/Weak.h"
#include "ui/InputRouter.h"

namespace ui {

void KeyListener::on_enable()
{
    auto* router = InputRouter::active();
    if (!router || m_listener != 0)
        return;
    engine::Weak<KeyListener> self(this);
    m_listener = router->on_key.add([self](std::string const& name) {
        if (auto* keys = self.get())
            keys->handle_key(name);
    });
}

void KeyListener::on_disable()
{
    if (auto* router = InputRouter::active(); router && m_listener != 0)
        router->on_key.remove(m_listener);
    m_listener = 0;
}

}
