#pragma once

#include <array>
#include <string>

#include "engine/core/input.h"
#include "game/engine_names.h"

namespace engine {
class Engine;
}  // namespace engine

namespace lido {

// The player's reading, comfort and key choices beside the sound and vibration switches: the
// text size, reduced motion, the effects and music volumes and the steering keys. Remembered in
// the prefs; applied to the running engine, which the interface, the sounds and the input read.
struct PlayerOptions {
  static constexpr std::array<int, 3> kTextSizes{100, 125, 150};
  // A volume button steps down through these and comes round to the top again.
  static constexpr std::array<int, 5> kVolumes{100, 75, 50, 25, 0};

  int textSize = 100;  // percent
  bool reducedMotion = false;
  int effectsVolume = 100;  // percent
  int musicVolume = 100;    // percent
  // Up, down, left, right; the arrows steer as well, whatever these are.
  std::array<KeyCode, 4> steerKeys{KeyCode::W, KeyCode::S, KeyCode::A, KeyCode::D};

  // From the prefs; a value the game does not offer (an edited file) falls back to its default.
  static PlayerOptions Load();
  // Into the prefs, written to the data folder at once.
  void Save() const;
  void ApplyTo(Engine& engine) const;

  // The next text size and volume after the given one, coming round at the end.
  static int NextTextSize(int percent);
  static int NextVolume(int percent);
  // A key's name on the keyboard ("W", "Space"); empty for keys that cannot steer.
  static std::string KeyName(KeyCode key);
  static bool CanSteer(KeyCode key) { return !KeyName(key).empty(); }

  bool operator==(const PlayerOptions&) const = default;
};

}  // namespace lido
