#include "game/presentation/save_notice.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/core/player.h"

namespace lido {

void SaveNotice::Start() {
  if (panel) panel->SetActive(false);
}

void SaveNotice::Update() {
  if (!player || !panel) return;
  if (!shown_) {
    // The save is read in the loading screen's first frame; the words wait until it is gone.
    if (player->restoreNotice().empty()) return;
    if (player->loadingScreen && player->loadingScreen->activeSelf()) return;
    shown_ = true;
    if (text) text->text = player->restoreNotice();
    panel->SetActive(true);
    return;
  }
  if (!panel->activeSelf()) return;
  // A paused or sped-up club does not change how long the words stay.
  shownFor_ += Time::unscaledDeltaTime();
  if (shownFor_ >= seconds) panel->SetActive(false);
}

}  // namespace lido
