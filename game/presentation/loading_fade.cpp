#include "game/presentation/loading_fade.h"

#include "engine/core/game_object.h"
#include "game/engine_names.h"
#include "game/presentation/fade.h"

namespace lido {

// After the update phase and the routines, where the loading screen is switched off: the
// cover is in place before the frame is drawn.
void LoadingFade::LateUpdate() {
  if (!screen || !cover) return;
  const bool shown = screen->activeInHierarchy();
  if (wasShown_ && !shown) {
    cover->gameObject().SetActive(true);
    cover->DisableCoro();
    cover->StartRoutine(cover->FadeCoro(false));
  } else if (shown && cover->gameObject().activeSelf()) {
    cover->gameObject().SetActive(false);
  }
  wasShown_ = shown;
}

}  // namespace lido
