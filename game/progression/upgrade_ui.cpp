/*
 * Switches the shop between its tabs, then marks the other tab if it has a pressable button. A
 * switch recolours the headers, shows one panel and clears both marks, and a routine looks at the
 * buttons at the end of the frame. The open tab's index is stored first because that later check
 * depends on it.
 */
#include "game/progression/upgrade_ui.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/core/wiring.h"
#include "game/engine_names.h"

namespace lido {

namespace {
constexpr int kHelpersTab = 0;
constexpr int kUpgradesTab = 1;
}  // namespace

void UpgradeUI::OnEnable() { ShowUI(kUpgradesTab); }

void UpgradeUI::ShowUI(int index) {
  currentUI = index;
  for (int k = 0; k < static_cast<int>(header.size()); ++k) {
    if (header[k]) header[k]->color = k == index ? Color::white() : offColor;
    // UIs may be shorter than header; a header without a panel still gets its colour.
    if (k < static_cast<int>(UIs.size()) && UIs[k]) UIs[k]->SetActive(k == index);
  }
  // CheckAttention only switches marks on, so old ones must go off here.
  EnableHelperAttention(false);
  EnableUpgradeAttention(false);
  if (gameObject().activeInHierarchy()) StartRoutine(CheckAttentionButtons());
}

// The marks are evaluated once per tab switch, after the buttons of the shown tab refreshed.
Routine UpgradeUI::CheckAttentionButtons() {
  co_await waitFrame;
  CheckAttention();
}

void UpgradeUI::CheckAttention() {
  // On the helpers tab this returns even when nothing is pressable, which keeps the helper mark
  // off the open tab.
  if (currentUI == kHelpersTab && HeaderShown(kUpgradesTab)) {
    if (AnyInteractable(upgradeButtons)) EnableUpgradeAttention(true);
    return;
  }
  if (HeaderShown(kHelpersTab) && AnyInteractable(helperButtons)) EnableHelperAttention(true);
}

void UpgradeUI::EnableHelperAttention(bool e) {
  if (Wired(helperAttention, *this, "helperAttention")) helperAttention->SetActive(e);
}

void UpgradeUI::EnableUpgradeAttention(bool e) {
  if (Wired(upgradeAttention, *this, "upgradeAttention")) upgradeAttention->SetActive(e);
}

bool UpgradeUI::AnyInteractable(const std::vector<Button*>& buttons) {
  for (const Button* b : buttons) {
    if (b && b->interactable) return true;
  }
  return false;
}

bool UpgradeUI::HeaderShown(int index) const {
  return index < static_cast<int>(header.size()) && header[index] && header[index]->gameObject().activeInHierarchy();
}

}  // namespace lido
