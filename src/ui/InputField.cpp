#include "ui/InputField.h"

#include "engine/SceneObject.h"
#include "ui/Label.h"
#include "ui/Utf8.h"

namespace ui {

void InputField::set_text(std::string text)
{
    if (m_limit && utf8_length(text) > m_limit)
        text.resize(utf8_offset(text, m_limit));
    if (text == m_text)
        return;
    size_t caret = utf8_length(text);
    change_to(std::move(text), caret);
}

void InputField::set_caret(size_t caret)
{
    m_caret = std::min(caret, utf8_length(m_text));
}

void InputField::insert_text(std::string_view typed)
{
    if (typed.empty())
        return;
    std::string text = m_text;
    size_t at = utf8_offset(text, m_caret);
    std::string piece(typed);
    if (m_limit) {
        size_t room = m_limit > utf8_length(text) ? m_limit - utf8_length(text) : 0;
        if (utf8_length(piece) > room)
            piece.resize(utf8_offset(piece, room));
        if (piece.empty())
            return;
    }
    text.insert(at, piece);
    change_to(std::move(text), m_caret + utf8_length(piece));
}

void InputField::edit(EditKey key)
{
    size_t length = utf8_length(m_text);
    switch (key) {
    case EditKey::Backspace:
        if (m_caret > 0) {
            std::string text = m_text;
            size_t from = utf8_offset(text, m_caret - 1);
            size_t to = utf8_offset(text, m_caret);
            text.erase(from, to - from);
            change_to(std::move(text), m_caret - 1);
        }
        break;
    case EditKey::Delete:
        if (m_caret < length) {
            std::string text = m_text;
            size_t from = utf8_offset(text, m_caret);
            size_t to = utf8_offset(text, m_caret + 1);
            text.erase(from, to - from);
            change_to(std::move(text), m_caret);
        }
        break;
    case EditKey::Left:
        if (m_caret > 0)
            --m_caret;
        break;
    case EditKey::Right:
        if (m_caret < length)
            ++m_caret;
        break;
    case EditKey::Home:
        m_caret = 0;
        break;
    case EditKey::End:
        m_caret = length;
        break;
    case EditKey::Return:
        m_focused = false;
        on_submitted.invoke(m_text);
        break;
    }
}

void InputField::change_to(std::string text, size_t caret)
{
    m_text = std::move(text);
    m_caret = std::min(caret, utf8_length(m_text));
    refresh_labels();
    on_changed.invoke(m_text);
}

void InputField::set_text_label(Label* label)
{
    m_text_label = label;
    refresh_labels();
}

void InputField::set_placeholder(Label* label)
{
    m_placeholder = label;
    refresh_labels();
}

void InputField::refresh_labels()
{
    if (auto* label = m_text_label.get())
        label->set_text(m_text);
    if (auto* placeholder = m_placeholder.get())
        placeholder->object().set_shown(m_text.empty());
}

void InputField::on_click(engine::Vec2)
{
    m_focused = true;
    m_caret = utf8_length(m_text);
}

}
