#include "game/progression/upgrade_stand.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/level/layers.h"

namespace lido {

void UpgradeStand::Start() { CloseMenu(); }

void UpgradeStand::OpenMenu() {
  if (menuCanvas) menuCanvas->SetActive(true);
}

void UpgradeStand::CloseMenu() {
  if (menuCanvas) menuCanvas->SetActive(false);
}

void UpgradeStand::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag(Tags::Player)) OpenMenu();
}

void UpgradeStand::OnTriggerExit(Collider& other) {
  if (other.gameObject().CompareTag(Tags::Player)) CloseMenu();
}

}  // namespace lido
