#pragma once

#include "engine/SceneBuilder.h"

namespace game {

// Builds a quiz level from its content file (see QuizContent): the title
// and Back, the question card, a status band (verdict, score, questions
// left), the grid of answer buttons with one help tag over each, Help and
// Skip, and the win and lose panels with Next and Replay. The strip at the
// bottom of the screen stays free for the banner.
services::Result<void> build_quiz_scene(engine::BuildContext&);

}
