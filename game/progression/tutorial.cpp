#include "game/progression/tutorial.h"

namespace lido {

void Tutorial::SetTutorialStep(int n) { currentTutorialStep = n; }

}  // namespace lido
