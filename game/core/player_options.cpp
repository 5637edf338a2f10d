/*
 * Keeps the player's options in the prefs and passes them to the engine. Load starts from the
 * defaults and replaces each one only with a stored value the game accepts, Save writes them all
 * back, and ApplyTo converts them to what the engine uses. The offered lists serve both the check
 * on loading and the stepping to a next value.
 */
#include "game/core/player_options.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/platform/prefs.h"
#include "game/engine_names.h"

namespace lido {

namespace {

constexpr const char* kTextSizeKey = "textSize";
constexpr const char* kReducedMotionKey = "reducedMotion";
constexpr const char* kEffectsVolumeKey = "effectsVolume";
constexpr const char* kMusicVolumeKey = "musicVolume";
constexpr std::array<const char*, 4> kSteerKeyKeys{"keyUp", "keyDown", "keyLeft", "keyRight"};

template <size_t N>
int Offered(const std::array<int, N>& offered, int value, int fallback) {
  return std::find(offered.begin(), offered.end(), value) != offered.end() ? value : fallback;
}

// Steps to the next entry and wraps to the first: volume 100 gives 75, and 0 gives 100. A value
// not in the list, such as 60, also gives the first. The end test comes before the increment,
// which must not run on end().
template <size_t N>
int After(const std::array<int, N>& offered, int value) {
  auto it = std::find(offered.begin(), offered.end(), value);
  if (it == offered.end() || ++it == offered.end()) return offered.front();
  return *it;
}

}  // namespace

PlayerOptions PlayerOptions::Load() {
  PlayerOptions o;
  // The default serves twice: when the key is absent and when the stored number is not offered.
  o.textSize = Offered(kTextSizes, Prefs::GetInt(kTextSizeKey, o.textSize), o.textSize);
  o.reducedMotion = Prefs::GetInt(kReducedMotionKey, 0) != 0;
  o.effectsVolume = Offered(kVolumes, Prefs::GetInt(kEffectsVolumeKey, o.effectsVolume), o.effectsVolume);
  o.musicVolume = Offered(kVolumes, Prefs::GetInt(kMusicVolumeKey, o.musicVolume), o.musicVolume);
  for (size_t i = 0; i < o.steerKeys.size(); ++i) {
    const auto key = static_cast<KeyCode>(Prefs::GetInt(kSteerKeyKeys[i], static_cast<int>(o.steerKeys[i])));
    // Checked per direction, so one unusable key leaves the other three as stored.
    if (CanSteer(key)) o.steerKeys[i] = key;
  }
  return o;
}

void PlayerOptions::Save() const {
  Prefs::SetInt(kTextSizeKey, textSize);
  Prefs::SetInt(kReducedMotionKey, reducedMotion ? 1 : 0);
  Prefs::SetInt(kEffectsVolumeKey, effectsVolume);
  Prefs::SetInt(kMusicVolumeKey, musicVolume);
  for (size_t i = 0; i < steerKeys.size(); ++i) Prefs::SetInt(kSteerKeyKeys[i], static_cast<int>(steerKeys[i]));
  Prefs::Save();
}

void PlayerOptions::ApplyTo(Engine& engine) const {
  // Percent becomes a factor: 125 gives 1.25.
  engine.textScale = static_cast<float>(textSize) / 100.f;
  engine.reducedMotion = reducedMotion;
  engine.effectsVolume = static_cast<float>(effectsVolume) / 100.f;
  engine.musicVolume = static_cast<float>(musicVolume) / 100.f;
  engine.input().steerKeys = steerKeys;
}

int PlayerOptions::NextTextSize(int percent) { return After(kTextSizes, percent); }
int PlayerOptions::NextVolume(int percent) { return After(kVolumes, percent); }

// CanSteer accepts exactly the keys named here, so naming another key also makes it a valid
// steering key on load. Letters and digits are computed as offsets, which relies on their key
// codes being consecutive.
std::string PlayerOptions::KeyName(KeyCode key) {
  const int k = static_cast<int>(key);
  if (k >= static_cast<int>(KeyCode::A) && k <= static_cast<int>(KeyCode::Z)) {
    return std::string(1, static_cast<char>('A' + (k - static_cast<int>(KeyCode::A))));
  }
  if (k >= static_cast<int>(KeyCode::Alpha0) && k <= static_cast<int>(KeyCode::Alpha9)) {
    return std::string(1, static_cast<char>('0' + (k - static_cast<int>(KeyCode::Alpha0))));
  }
  if (key == KeyCode::Space) return "Space";
  return "";
}

}  // namespace lido
