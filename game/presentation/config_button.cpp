/*
 * Opens and closes the sub-buttons by setting flags that Configbtn acts on in its own updates.
 */
#include "game/presentation/config_button.h"

#include "engine/core/game_object.h"
#include "game/engine_names.h"
#include "game/presentation/configbtn.h"

namespace lido {

void ConfigButton::ToggleConfig() {
  if (open) {
    CloseConfig();
  } else {
    OpenConfig();
  }
}

void ConfigButton::OpenConfig() {
  open = true;
  for (const Ref<GameObject>& button : buttons) {
    if (!button) continue;
    button->SetActive(true);
    if (auto* anim = button->GetComponent<Configbtn>()) {
      // A button caught mid-fold is still active, so these flags are what turn it round.
      anim->grow = true;
      anim->shrink = false;
    }
  }
}

void ConfigButton::CloseConfig() {
  open = false;
  for (const Ref<GameObject>& button : buttons) {
    if (!button) continue;
    if (auto* anim = button->GetComponent<Configbtn>()) {
      // Configbtn switches the object off itself once it has shrunk, so closing leaves it active
      // here.
      anim->shrink = true;
      anim->grow = false;
    }
  }
}

}  // namespace lido
