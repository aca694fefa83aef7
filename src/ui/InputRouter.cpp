#include "ui/InputRouter.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "ui/Button.h"
#include "ui/Control.h"
#include "ui/EscapeTarget.h"
#include "ui/Group.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Label.h"
#include "ui/ScrollList.h"
#include "services/Sound.h"

#include <cassert>

namespace ui {

namespace {
InputRouter* s_active = nullptr;
constexpr float drag_threshold = 24;

bool catches(engine::SceneObject const& o)
{
    if (auto* image = o.get<Image>(); image && image->drawn() && image->catches_pointer())
        return true;
    return o.get<Control>() != nullptr;
}
}

InputRouter::InputRouter(engine::Engine& engine)
    : m_engine(engine)
{
    s_active = this;
}

InputRouter::~InputRouter()
{
    if (s_active == this)
        s_active = nullptr;
}

InputRouter* InputRouter::active()
{
    return s_active;
}

engine::SceneObject* InputRouter::hit(engine::SceneObject& o, engine::Vec2 p, engine::Box clip, bool clipped) const
{
    if (!o.shown_in_tree() || o.removal_pending())
        return nullptr;
    if (auto* g = o.get<Group>(); g && !g->catches_pointer())
        return nullptr;
    if (o.get<ScrollList>()) {
        auto box = o.rect().scene_box();
        clip = clipped ? clip.intersect(box) : box;
        clipped = true;
    }
    // Later children are drawn over earlier ones, and children over parents.
    for (size_t i = o.child_count(); i-- > 0;) {
        if (auto* found = hit(*o.child(i), p, clip, clipped))
            return found;
    }
    if (clipped && !clip.contains(p))
        return nullptr;
    if (o.parent() && catches(o) && o.rect().scene_box().contains(p))
        return &o;
    return nullptr;
}

engine::SceneObject* InputRouter::element_at(engine::Vec2 p) const
{
    if (auto* found = hit(m_engine.resident_root(), p, {}, false))
        return found;
    if (auto* scene = m_engine.scene())
        return hit(scene->root(), p, {}, false);
    return nullptr;
}

Control* InputRouter::control_at(engine::Vec2 p) const
{
    auto* element = element_at(p);
    if (!element)
        return nullptr;
    auto* control = element->find_above<Control>();
    if (!control || !control->enabled() || !control->interactable_in_tree())
        return nullptr;
    return control;
}

void InputRouter::pointer_down(engine::Vec2 p)
{
    m_press_point = p;
    m_dragging = false;
    auto* element = element_at(p);
    m_drag_list = element ? element->find_above<ScrollList>() : nullptr;
    if (auto* list = m_drag_list.get())
        m_press_scroll = list->scroll();
    auto* control = control_at(p);
    auto* field = dynamic_cast<InputField*>(control);
    if (field != focused())
        set_focus(nullptr);
    m_pressed = control;
    if (control) {
        control->m_pressed = true;
        control->on_press(p);
    }
}

void InputRouter::pointer_move(engine::Vec2 p)
{
    auto* control = m_pressed.get();
    auto* list = m_drag_list.get();
    bool yields = !control || control->yields_drag_to_scroll();
    if (list && yields) {
        float dy = p.y - m_press_point.y;
        if (m_dragging || std::abs(dy) > drag_threshold) {
            m_dragging = true;
            list->set_scroll(m_press_scroll - dy);
            if (control) {
                control->m_pressed = false;
                m_pressed.reset();
            }
            return;
        }
    }
    if (control)
        control->on_drag(p);
}

void InputRouter::pointer_up(engine::Vec2 p)
{
    auto* control = m_pressed.get();
    m_pressed.reset();
    m_drag_list.reset();
    m_dragging = false;
    if (!control)
        return;
    control->m_pressed = false;
    control->on_release(p);
    // A press that slid off the control does not click it.
    if (control_at(p) != control || !control->enabled())
        return;
    if (auto* field = dynamic_cast<InputField*>(control))
        set_focus(field);
    services::Sound::play(services::SoundKind::Tap);
    control->on_click(p);
}

void InputRouter::wheel(engine::Vec2 p, float delta)
{
    auto* element = element_at(p);
    if (!element)
        return;
    if (auto* list = element->find_above<ScrollList>())
        list->scroll_by(delta);
}

InputField* InputRouter::focused() const
{
    auto* field = m_focus.get();
    if (field && (!field->enabled() || !field->m_focused))
        return nullptr;
    return field;
}

void InputRouter::set_focus(InputField* field)
{
    if (auto* old = m_focus.get(); old && old != field)
        old->m_focused = false;
    m_focus = field;
    if (field)
        field->m_focused = true;
}

void InputRouter::text_input(std::string_view text)
{
    if (auto* field = focused())
        field->insert_text(text);
}

void InputRouter::key(std::string const& name)
{
    if (auto* field = focused()) {
        using K = InputField::EditKey;
        if (name == "BackSpace")
            return field->edit(K::Backspace);
        if (name == "Delete")
            return field->edit(K::Delete);
        if (name == "Left")
            return field->edit(K::Left);
        if (name == "Right")
            return field->edit(K::Right);
        if (name == "Home")
            return field->edit(K::Home);
        if (name == "End")
            return field->edit(K::End);
        if (name == "Return") {
            field->edit(K::Return);
            set_focus(nullptr);
            return;
        }
        if (name == "Escape") {
            set_focus(nullptr);
            return;
        }
        // Printable keys arrive as text input; nothing more to do here.
        if (name.size() == 1 || name == "Space")
            return;
    }
    if (name == "Escape") {
        if (auto* target = escape_target()) {
            services::Sound::play(services::SoundKind::Tap);
            target->click();
            return;
        }
    }
    on_key.invoke(name);
}

namespace {
void find_escape_targets(engine::SceneObject& o, Button*& last)
{
    if (!o.shown_in_tree() || o.removal_pending())
        return;
    if (o.get<EscapeTarget>()) {
        if (auto* b = o.get<Button>(); b && b->enabled() && b->interactable_in_tree())
            last = b;
    }
    for (size_t i = 0; i < o.child_count(); ++i)
        find_escape_targets(*o.child(i), last);
}
}

Button* InputRouter::escape_target() const
{
    Button* last = nullptr; // the last in drawing order is the topmost
    if (auto* scene = m_engine.scene())
        find_escape_targets(scene->root(), last);
    find_escape_targets(m_engine.resident_root(), last);
    return last;
}

}
