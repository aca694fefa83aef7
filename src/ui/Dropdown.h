#pragma once

#include "engine/Action.h"
#include "engine/Weak.h"
#include "ui/Control.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace ui {

class Label;

// A drop-down list. A tap opens a list of the options as a child object
// "List" (one button "Item N" per option); tapping an option picks it and
// closes the list. set_value() from code reports a change like a pick.
class Dropdown : public Control {
    FQ_COMPONENT(Dropdown)
public:
    engine::Action<int> on_changed;

    std::vector<std::string> const& options() const { return m_options; }
    void set_options(std::vector<std::string>);
    void add_option(std::string o) { m_options.push_back(std::move(o)); refresh_caption(); }
    void clear_options();
    int value() const { return m_value; }
    void set_value(int);
    void set_value_quietly(int);
    void set_caption(Label*);

    bool is_open() const;
    void open();
    void close();

    void on_click(engine::Vec2) override;

protected:
    void on_create() override { refresh_caption(); }
    void on_disable() override { close(); }

private:
    void refresh_caption();
    std::vector<std::string> m_options;
    int m_value { 0 };
    engine::Weak<Label> m_caption;
    engine::Weak<engine::SceneObject> m_list;
};

}
