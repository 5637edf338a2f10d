#pragma once

#include <functional>
#include <vector>

namespace engine {

enum class HapticType { Success, Failure, RigidImpact, SoftImpact };

// The haptics package: one switch and one call. A desktop has no vibration motor of its own;
// the window hands played pulses to the gamepads' rumble, and tests record them.
class Haptics {
 public:
  // The switch is the running engine's: it goes with the game that flipped it.
  static void SetHapticsActive(bool active);
  static bool hapticsActive();
  // Plays the pulse unless haptics are switched off.
  static void Play(HapticType type);
  // What plays a pulse on the device (empty: nothing does). The owner clears it before it goes.
  static void SetMotor(std::function<void(HapticType)> motor);
};

// While alive, records every pulse that played (not those swallowed by the switch).
class HapticsRecorder {
 public:
  HapticsRecorder();
  ~HapticsRecorder();
  HapticsRecorder(const HapticsRecorder&) = delete;
  HapticsRecorder& operator=(const HapticsRecorder&) = delete;

  const std::vector<HapticType>& played() const { return played_; }
  int Count(HapticType type) const;
  void Clear() { played_.clear(); }

 private:
  friend class Haptics;
  std::vector<HapticType> played_;
};

}  // namespace engine
