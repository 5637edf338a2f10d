/*
 * Sends a haptic pulse first to the live recorders and then to the motor callback, provided the
 * current engine's switch is on. Recorders and motor sit in one static state shared by the whole
 * process, while the switch goes with Engine::Current().
 */
#include "engine/platform/haptics.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {
namespace {

// The device side: who listens and what rumbles. Each is cleared by whoever set it.
struct HapticsState {
  std::vector<HapticsRecorder*> recorders;
  std::function<void(HapticType)> motor;
};

HapticsState& State() {
  static HapticsState state;
  return state;
}

}  // namespace

void Haptics::SetHapticsActive(bool active) { Engine::Current().hapticsActive = active; }

bool Haptics::hapticsActive() { return Engine::Current().hapticsActive; }

void Haptics::Play(HapticType type) {
  if (!hapticsActive()) return;
  for (HapticsRecorder* recorder : State().recorders) recorder->played_.push_back(type);
  if (State().motor) State().motor(type);
}

void Haptics::SetMotor(std::function<void(HapticType)> motor) { State().motor = std::move(motor); }

HapticsRecorder::HapticsRecorder() { State().recorders.push_back(this); }

HapticsRecorder::~HapticsRecorder() {
  // The list holds a bare pointer to this recorder, so it must come out here, or the next Play
  // would write into a destroyed object.
  auto& recorders = State().recorders;
  recorders.erase(std::remove(recorders.begin(), recorders.end(), this), recorders.end());
}

int HapticsRecorder::Count(HapticType type) const {
  return static_cast<int>(std::count(played_.begin(), played_.end(), type));
}

}  // namespace engine
