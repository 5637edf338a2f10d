#include "game/guests/client.h"

namespace lido {

Client::Client() = default;
void Client::SearchTarget() {}
void Client::NoTarget() {}
void Client::GoHome() { mCurrentState = CurrentState::Leaving; }
void Client::ReachedEndOfPath() {}
void Client::OccupySeat(Seat&) {}
void Client::LeaveSeat() {}
void Client::SwitchState(CurrentState state) { mCurrentState = state; }
Routine Client::Enabled() { co_return; }
Routine Client::WaitForReachedEnd() { co_return; }
Routine Client::WaitForSeat() { co_return; }
Routine Client::StayOnSeat() { co_return; }
Routine Client::MoveToPosition() { co_return; }
Routine Client::LeavePlace() { co_return; }
void Client::Awake() {}
void Client::OnEnable() {}
void Client::Start() {}

}  // namespace lido
