#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/routine.h"
#include "game/engine_names.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace lido {

// The shop menu: two tabs (0 helpers, 1 upgrades), each a header image and a panel, and an
// attention mark on the hidden tab when it holds something the player can buy now.
class UpgradeUI : public Behaviour {
 public:
  std::vector<Image*> header;
  // Parallel to header.
  std::vector<GameObject*> UIs;
  Color offColor{0.6f, 0.6f, 0.6f, 1.f};
  GameObject* helperAttention = nullptr;
  GameObject* upgradeAttention = nullptr;
  std::vector<Button*> upgradeButtons;
  std::vector<Button*> helperButtons;
  int currentUI = 0;

  void ShowUI(int index);
  void CheckAttention();
  Routine CheckAttentionButtons();
  void EnableHelperAttention(bool e);
  void EnableUpgradeAttention(bool e);

  // The menu always opens on the upgrades tab.
  void OnEnable() override;

 private:
  static bool AnyInteractable(const std::vector<Button*>& buttons);
  bool HeaderShown(int index) const;
  WaitForEndOfFrame waitFrame;
};

}  // namespace lido
