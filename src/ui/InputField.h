#pragma once

#include "engine/Action.h"
#include "engine/Weak.h"
#include "ui/Control.h"

#include <string>

namespace ui {

class Label;

// A one-line text input. Its text shows in the text label; the placeholder
// label shows while the text is empty.
//
// Changes:
//   set_text(t)  from code: when t differs, the text changes and the change
//                listeners run at once; the same text runs nothing.
//   typing       insert_text()/edit keys change the text at the caret and
//                run the change listeners for each change.
// Return submits (on_submitted) and drops the keyboard focus.
class InputField : public Control {
    FQ_COMPONENT(InputField)
public:
    enum class EditKey { Backspace, Delete, Left, Right, Home, End, Return };

    engine::Action<std::string const&> on_changed;
    engine::Action<std::string const&> on_submitted;

    std::string const& text() const { return m_text; }
    void set_text(std::string);
    size_t caret() const { return m_caret; } // in code points
    void set_caret(size_t);
    size_t character_limit() const { return m_limit; }
    void set_character_limit(size_t n) { m_limit = n; } // 0: none

    bool focused() const { return m_focused; }
    void insert_text(std::string_view);
    void edit(EditKey);

    void set_text_label(Label*);
    void set_placeholder(Label*);

    void on_click(engine::Vec2) override;

protected:
    void on_create() override { refresh_labels(); }

private:
    friend class InputRouter;
    void change_to(std::string text, size_t caret);
    void refresh_labels();

    std::string m_text;
    size_t m_caret { 0 };
    size_t m_limit { 0 };
    bool m_focused { false };
    engine::Weak<Label> m_text_label;
    engine::Weak<Label> m_placeholder;
};

}
