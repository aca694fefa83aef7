#pragma once

#include "engine/SceneBuilder.h"

#include <string>

namespace game {

// Gives every label of the subtree that has a text a Caption, so that the
// scene's own captions follow the selected language.
void add_captions(engine::SceneObject& root);

// The game's scene builders, each followed by add_captions on what it built.
// Used like engine::SceneBuilders: add(kind, builder), then take().
class CaptionedBuilders {
public:
    void add(std::string kind, engine::SceneBuildFn);
    engine::SceneBuilders take() { return std::move(m_builders); }

private:
    engine::SceneBuilders m_builders;
};

}
