#include "game/club/washing_machine.h"

namespace lido {

void WashingMachine::ChangeState(CurrentState nextState) { currentState = nextState; }
void WashingMachine::SetText() {}
Routine WashingMachine::DoorMovement() { co_return; }
Routine WashingMachine::WashingProgram() { co_return; }
void WashingMachine::SettingsChanged() { SetText(); }
void WashingMachine::OnEnable() {}
void WashingMachine::OnDisable() {}
void WashingMachine::Start() {}
void WashingMachine::OnTriggerEnter(Collider& other) { LoadCheck(other); }
void WashingMachine::OnTriggerStay(Collider& other) { LoadCheck(other); }
void WashingMachine::OnTriggerExit(Collider&) {}
void WashingMachine::LoadCheck(Collider&) {}

}  // namespace lido
