/*
 * Answers a tap on an upgrade the player cannot afford by showing the missing sum. The tap sets an
 * end time in until_, Update hides the mark once game time reaches it, and disabling the component
 * hides it at once.
 */
#include "game/presentation/short_of_money.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/haptics.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/core/language.h"
#include "game/core/player.h"
#include "game/progression/upgrade_button.h"

namespace lido {

void ShortOfMoney::OnPointerClick(PointerEventData&) {
  if (!upgrade || !upgrade->player || !mark) return;
  // Widened first so the subtraction is done in 64 bits.
  const long long missing = static_cast<long long>(upgrade->price) - upgrade->player->money;
  if (missing <= 0) return;
  if (markText) markText->text = FillIn(Tr("Need {0} more"), {FormatCount(missing)});
  mark->SetActive(true);
  until_ = Time::time() + showFor;
  Haptics::Play(HapticType::Failure);
}

void ShortOfMoney::OnDisable() {
  if (mark) mark->SetActive(false);
}

void ShortOfMoney::Update() {
  if (mark && mark->activeSelf() && Time::time() >= until_) mark->SetActive(false);
}

}  // namespace lido
