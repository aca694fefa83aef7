#pragma once

#include "engine/Component.h"

#include <string>

namespace ui {

// Base of components that play from a physical keyboard: while shown, the
// component hears every key that nobody else took (see InputRouter::on_key)
// through handle_key.
class KeyListener : public engine::Component {
public:
    virtual void handle_key(std::string const& name) = 0;

protected:
    void on_enable() override;
    void on_disable() override;

private:
    int m_listener { 0 };
};

}
