#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/engine_names.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace lido {

class WashingMachine;

// The washing machine's panel: shows the machine's state and starts a wash on request.
class WashingMachineManager : public Behaviour {
 public:
  static inline Ref<WashingMachineManager> Instance;

  Ref<Button> startButton;
  Ref<GameObject> washMachineCanvas;

  void ShowUI(WashingMachine& currentMachine);
  void CloseUI();
  void StartMachine();
  void UpgradeMachine();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  WashingMachine* currentMachine() const { return mCurrentMachine.get(); }

 private:
  Ref<WashingMachine> mCurrentMachine;
};

}  // namespace lido
