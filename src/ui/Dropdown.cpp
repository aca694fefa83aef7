#include "ui/Dropdown.h"

#include "engine/SceneObject.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"

#include <fmt/format.h>

namespace ui {

void Dropdown::set_options(std::vector<std::string> options)
{
    m_options = std::move(options);
    if (m_value >= static_cast<int>(m_options.size()))
        m_value = m_options.empty() ? 0 : static_cast<int>(m_options.size()) - 1;
    refresh_caption();
}

void Dropdown::clear_options()
{
    m_options.clear();
    m_value = 0;
    refresh_caption();
}

void Dropdown::set_value(int value)
{
    if (m_options.empty())
        return;
    value = std::clamp(value, 0, static_cast<int>(m_options.size()) - 1);
    if (value == m_value)
        return;
    m_value = value;
    refresh_caption();
    on_changed.invoke(m_value);
}

void Dropdown::set_value_quietly(int value)
{
    m_value = m_options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(m_options.size()) - 1);
    refresh_caption();
}

void Dropdown::set_caption(Label* label)
{
    m_caption = label;
    refresh_caption();
}

void Dropdown::refresh_caption()
{
    if (auto* caption = m_caption.get())
        caption->set_text(m_options.empty() ? std::string() : m_options[static_cast<size_t>(m_value)]);
}

bool Dropdown::is_open() const
{
    return bool(m_list);
}

void Dropdown::open()
{
    if (is_open() || m_options.empty())
        return;
    auto& list = object().add_child("List");
    m_list = &list;
    float row = 96;
    auto own = object().rect().layout_box();
    list.rect().set_anchors({ 0, 1 }, { 1, 1 });
    list.rect().set_pivot({ 0.5f, 0 });
    list.rect().set_size({ 0, row * static_cast<float>(m_options.size()) });
    list.rect().set_position({ 0, 0 });
    (void)own;
    auto& bg = list.add<Image>();
    bg.set_color({ 0.95f, 0.95f, 0.95f, 1 });
    for (size_t i = 0; i < m_options.size(); ++i) {
        auto& item = list.add_child(fmt::format("Item {}", i));
        item.rect().set_anchors({ 0, 0 }, { 1, 0 });
        item.rect().set_pivot({ 0.5f, 0 });
        item.rect().set_size({ -8, row - 8 });
        item.rect().set_position({ 0, row * static_cast<float>(i) + 4 });
        auto& image = item.add<Image>();
        image.set_color(static_cast<int>(i) == m_value ? engine::Color { 0.8f, 0.9f, 1, 1 } : engine::Color::white());
        auto& text = item.add_child("Label");
        text.rect().stretch(8);
        auto& label = text.add<Label>();
        label.set_text(m_options[i]);
        label.set_font_size(40);
        label.set_rich_text(false);
        auto& button = item.add<Button>();
        engine::Weak<Dropdown> self(this);
        int index = static_cast<int>(i);
        button.on_clicked.bind([self, index] {
            if (auto* d = self.get()) {
                d->set_value(index);
                d->close();
            }
        });
    }
}

void Dropdown::close()
{
    if (auto* list = m_list.get())
        list->remove();
    m_list.reset();
}

void Dropdown::on_click(engine::Vec2)
{
    if (is_open())
        close();
    else
        open();
}

}
