#pragma once

#include <vector>

namespace lido {

enum class HapticType { Success, Failure, RigidImpact, SoftImpact };

// The haptics package: one switch and one call. The desktop has no vibration motor, so a
// played pulse is only recorded.
class Haptics {
 public:
  static void SetHapticsActive(bool active);
  static bool hapticsActive();
  // Plays the pulse unless haptics are switched off.
  static void Play(HapticType type);
};

// While alive, records every pulse that played (not those swallowed by the switch). Puts the
// switch back as it found it, so one test's toggling never leaks into the next.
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
  bool wasActive_;
};

}  // namespace lido
