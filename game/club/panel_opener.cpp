/*
 * Counts the player's colliders inside the trigger and shows the button while the count is above
 * zero; the last exit, or disabling the object, hides it and closes the panel.
 */
#include "game/club/panel_opener.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/engine_names.h"
#include "game/level/layers.h"

namespace lido {

void PanelOpener::OnEnable() {
  characterColliders_ = 0;
  ShowButton(false);
}

// An object that is hidden (a table not yet bought) offers nothing.
void PanelOpener::OnDisable() {
  characterColliders_ = 0;
  ShowButton(false);
  if (close) close();
}

void PanelOpener::Open() {
  // Checked again at the click, so the panel cannot open once the character has left.
  if (characterNear() && open) open();
}

void PanelOpener::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag(Tags::Player)) return;
  characterColliders_ += 1;
  ShowButton(true);
}

void PanelOpener::OnTriggerExit(Collider& other) {
  // Exits without a counted entry are ignored, keeping the count from going negative after a
  // reset.
  if (!other.gameObject().CompareTag(Tags::Player) || characterColliders_ == 0) return;
  characterColliders_ -= 1;
  if (characterNear()) return;
  ShowButton(false);
  if (close) close();
}

void PanelOpener::ShowButton(bool shown) {
  if (button) button->SetActive(shown);
}

}  // namespace lido
