#include "game/club/washing_machine_manager.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/engine_names.h"
#include "game/club/washing_machine.h"

namespace lido {

void WashingMachineManager::Awake() {
  // A second panel removes itself; the registered one stays the one machines talk to, so
  // nobody is left holding a panel that is about to go.
  if (Instance && Instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  Instance = this;
}

void WashingMachineManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void WashingMachineManager::Start() { CloseUI(); }

void WashingMachineManager::CloseUI() {
  if (washMachineCanvas) washMachineCanvas->SetActive(false);
}

void WashingMachineManager::ShowUI(WashingMachine& currentMachine) {
  mCurrentMachine = &currentMachine;
  if (washMachineCanvas) washMachineCanvas->SetActive(true);
  if (startButton) startButton->interactable = currentMachine.currentState == WashingMachine::CurrentState::free;
}

void WashingMachineManager::StartMachine() {
  if (!mCurrentMachine) return;
  mCurrentMachine->ChangeState(WashingMachine::CurrentState::washing);
  if (startButton) startButton->interactable = false;
}

void WashingMachineManager::UpgradeMachine() {}

}  // namespace lido
