#include "ui/Widgets.h"

#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Label.h"
#include "ui/Slider.h"

namespace ui {

Look const& default_look()
{
    static Look const look;
    return look;
}

engine::SceneObject& make_panel(engine::SceneObject& parent, std::string name, engine::Color color)
{
    auto& o = parent.add_child(std::move(name));
    o.rect().stretch();
    auto& image = o.add<Image>();
    image.set_color(color);
    image.set_corner_radius(0);
    return o;
}

engine::SceneObject& make_box(engine::SceneObject& parent, std::string name, engine::Vec2 center, engine::Vec2 size, engine::Color color)
{
    auto& o = parent.add_child(std::move(name));
    o.rect().place(center, size);
    o.add<Image>().set_color(color);
    return o;
}

engine::SceneObject& make_label(engine::SceneObject& parent, std::string name, std::string text, engine::Vec2 center,
    engine::Vec2 size, float font_size, engine::Color color)
{
    auto& o = parent.add_child(std::move(name));
    o.rect().place(center, size);
    auto& label = o.add<Label>();
    label.set_text(std::move(text));
    label.set_font_size(font_size);
    label.set_color(color);
    return o;
}

engine::SceneObject& make_button(engine::SceneObject& parent, std::string name, std::string caption, engine::Vec2 center,
    engine::Vec2 size, engine::Color color)
{
    auto& o = make_box(parent, std::move(name), center, size, color);
    o.get<Image>()->set_corner_radius(24);
    o.add<Button>();
    auto& text = o.add_child("Label");
    text.rect().stretch(8);
    auto& label = text.add<Label>();
    label.set_text(std::move(caption));
    label.set_font_size(default_look().button_text_size);
    label.set_color(default_look().button_text);
    label.set_bold(true);
    return o;
}

engine::SceneObject& make_input(engine::SceneObject& parent, std::string name, std::string placeholder, engine::Vec2 center,
    engine::Vec2 size)
{
    auto& o = make_box(parent, std::move(name), center, size, engine::Color::white());
    auto& field = o.add<InputField>();
    auto& text = o.add_child("Text");
    text.rect().stretch(16);
    auto& text_label = text.add<Label>();
    text_label.set_rich_text(false);
    text_label.set_alignment(Align::Left);
    text_label.set_font_size(size.y * 0.5f);
    auto& hint = o.add_child("Placeholder");
    hint.rect().stretch(16);
    auto& hint_label = hint.add<Label>();
    hint_label.set_text(std::move(placeholder));
    hint_label.set_alignment(Align::Left);
    hint_label.set_font_size(size.y * 0.5f);
    hint_label.set_color({ 0.55f, 0.55f, 0.6f, 1 });
    field.set_text_label(&text_label);
    field.set_placeholder(&hint_label);
    return o;
}

engine::SceneObject& make_bar(engine::SceneObject& parent, std::string name, engine::Vec2 center, engine::Vec2 size,
    engine::Color back, engine::Color fill)
{
    auto& o = make_box(parent, std::move(name), center, size, back);
    auto& f = o.add_child("Fill");
    f.rect().stretch();
    auto& fill_image = f.add<Image>();
    fill_image.set_color(fill);
    fill_image.set_catches_pointer(false);
    auto& slider = o.add<Slider>();
    slider.set_fill(&fill_image);
    return o;
}

}
