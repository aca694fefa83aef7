#include "game/shell/Captions.h"

#include "engine/SceneObject.h"
#include "game/shell/Caption.h"
#include "ui/Label.h"

namespace game {

void add_captions(engine::SceneObject& o)
{
    if (auto* label = o.get<ui::Label>(); label && !label->text().empty() && !o.get<Caption>()) {
        auto& caption = o.add<Caption>();
        caption.source = label->text();
        caption.source_alignment = label->alignment();
    }
    for (size_t i = 0; i < o.child_count(); ++i)
        add_captions(*o.child(i));
}

void CaptionedBuilders::add(std::string kind, engine::SceneBuildFn build)
{
    m_builders.add(std::move(kind), [build = std::move(build)](engine::BuildContext& ctx) -> services::Result<void> {
        auto built = build(ctx);
        if (built)
            add_captions(ctx.root());
        return built;
    });
}

}
