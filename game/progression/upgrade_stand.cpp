/*
 * Switches the menu canvas on when a collider tagged as the player enters this trigger and off
 * when it leaves, ignoring colliders with other tags.
 */
#include "game/progression/upgrade_stand.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/core/wiring.h"
#include "game/engine_names.h"
#include "game/level/layers.h"

namespace lido {

// Hides a canvas that the scene left active, so play starts with the menu closed.
void UpgradeStand::Start() { CloseMenu(); }

void UpgradeStand::OpenMenu() {
  if (Wired(menuCanvas, *this, "menuCanvas")) menuCanvas->SetActive(true);
}

void UpgradeStand::CloseMenu() {
  if (Wired(menuCanvas, *this, "menuCanvas")) menuCanvas->SetActive(false);
}

void UpgradeStand::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag(Tags::Player)) OpenMenu();
}

void UpgradeStand::OnTriggerExit(Collider& other) {
  if (other.gameObject().CompareTag(Tags::Player)) CloseMenu();
}

}  // namespace lido
