#include "game/quiz/Question.h"

namespace game {

void Question::Initialize()
{
    correctAnswerIndicesSet = std::set<int32_t>(correctAnswerIndexes.begin(), correctAnswerIndexes.end());
}

}
