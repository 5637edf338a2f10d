#include "game/presentation/tap_to_play.h"

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/core/wiring.h"
#include "game/core/language.h"
#include "game/engine_names.h"
#include "game/core/game_manager.h"

namespace lido {

void TapToPlay::Start() { game = GameManager::Instance; }

std::string TapToPlay::PromptFor(InputDevice device, const std::string& padConfirm) {
  // TRANSLATORS: {0} is the name printed on the pad's confirm button: A, B, or Cross.
  if (device == InputDevice::Gamepad) return FillIn(Tr("Press {0} to play"), {padConfirm});
  return Tr("Tap to play");
}

void TapToPlay::Update() {
  if (prompt) {
    const InputState& input = engine().input();
    const std::string words = PromptFor(input.lastDevice, input.padConfirm);
    if (prompt->text != words) prompt->text = words;
  }
  // A tap that went down and up within one frame is no longer held, yet it touched: it counts.
  if (!Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0)) return;
  EventSystem* events = EventSystem::current();
  if (!events) return;
  const Vector2 point = Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
  const auto results = events->RaycastAll(point);
  if (results.empty() || results.front().gameObject.get() != &gameObject()) return;
  if (Wired(game, *this, "game")) game->StartGame();
  gameObject().SetActive(false);
}

}  // namespace lido
