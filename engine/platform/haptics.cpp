/*
 * Passes each pulse to the live recorders and then to the motor, if one is set, unless the switch
 * is off. All three sit in one shared state, whose recorder list is kept by the recorders'
 * constructor and destructor.
 */
#include "engine/platform/haptics.h"

#include <algorithm>

namespace lido {
namespace {

struct HapticsState {
  bool active = true;
  std::vector<HapticsRecorder*> recorders;
  std::function<void(HapticType)> motor;
};

HapticsState& State() {
  static HapticsState state;
  return state;
}

}  // namespace

void Haptics::SetHapticsActive(bool active) { State().active = active; }

bool Haptics::hapticsActive() { return State().active; }

void Haptics::Play(HapticType type) {
  if (!State().active) return;
  for (HapticsRecorder* recorder : State().recorders) recorder->played_.push_back(type);
  // Calling an empty std::function would throw.
  if (State().motor) State().motor(type);
}

void Haptics::SetMotor(std::function<void(HapticType)> motor) { State().motor = std::move(motor); }

HapticsRecorder::HapticsRecorder() : wasActive_(Haptics::hapticsActive()) { State().recorders.push_back(this); }

HapticsRecorder::~HapticsRecorder() {
  auto& recorders = State().recorders;
  recorders.erase(std::remove(recorders.begin(), recorders.end(), this), recorders.end());
  // Nested recorders unwind in reverse order, so the outermost puts back the first setting.
  Haptics::SetHapticsActive(wasActive_);
}

int HapticsRecorder::Count(HapticType type) const {
  return static_cast<int>(std::count(played_.begin(), played_.end(), type));
}

}  // namespace lido
