#include "game/guests/seat.h"

namespace lido {

void Seat::ChangeState(currentState newState) { mCurrentState = newState; }
void Seat::OccupySeat(Client&) {}
void Seat::CleanSeat(bool) {}
void Seat::LeaveSeat() {}
void Seat::PaySeat() {}
void Seat::SetMoneyOnPosition(Vector3) {}
Routine Seat::OpenParasol(bool) { co_return; }
void Seat::Awake() {}
void Seat::OnEnable() { ChangeState(currentState::cleanNoTowel); }
void Seat::Start() {}
void Seat::OnTriggerEnter(Collider&) {}
void Seat::OnTriggerStay(Collider&) {}
void Seat::OnTriggerExit(Collider&) {}

}  // namespace lido
