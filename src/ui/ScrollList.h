#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

namespace engine {
class SceneObject;
}

namespace ui {

// A vertical scrolling list. The object it sits on is the viewport: what lies
// outside it is neither drawn nor hit. The content object stacks its shown
// children from the top with padding and spacing, and its height follows
// them. The layout is redone every frame, or at once by rebuild_layout().
class ScrollList : public engine::Component {
    FQ_COMPONENT(ScrollList)
public:
    engine::SceneObject* content() const { return m_content.get(); }
    void set_content(engine::SceneObject*);
    float spacing() const { return m_spacing; }
    void set_spacing(float s) { m_spacing = s; }
    float padding() const { return m_padding; }
    void set_padding(float p) { m_padding = p; }

    float scroll() const { return m_scroll; }
    void set_scroll(float);
    void scroll_by(float delta) { set_scroll(m_scroll + delta); }
    float max_scroll() const;
    float content_height() const { return m_content_height; }

    // Lays the content out now. Lists that lay out their own content
    // (OptionList) override it and report the height with set_content_height.
    virtual void rebuild_layout();

protected:
    void set_content_height(float h) { m_content_height = h; }
    void on_frame(float) override { rebuild_layout(); }
    void on_create() override { rebuild_layout(); }

private:
    engine::Weak<engine::SceneObject> m_content;
    float m_spacing { 8 };
    float m_padding { 8 };
    float m_scroll { 0 };
    float m_content_height { 0 };
};

}
