#pragma once

#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/core/player_options.h"
#include "game/engine_names.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace lido {

// The settings page beside the sound and vibration switches: text size, reduced motion, the
// effects and music volumes, the steering keys and the language, each a row whose button steps
// through its choices (a new language is read at the next start, as every text is). It lies on the menu canvas, which is always there: it applies the remembered
// choices at start, whether or not the page is ever opened, and remembers each change at once.
// A key row waits for the next key pressed; a tap on it again leaves the key as it was.
class SettingsPanel : public Behaviour {
 public:
  enum class Row { TextSize, Motion, Effects, Music, KeyUp, KeyDown, KeyLeft, KeyRight, Language, Done };

  Ref<GameObject> window;  // shown while the page is open
  Ref<Text> textSizeValue;
  Ref<Text> motionValue;
  Ref<Text> effectsValue;
  Ref<Text> musicValue;
  std::array<Ref<Text>, 4> keyValues;
  Ref<Text> languageValue;
  Ref<Text> footer;
  // The rows' buttons from the top down, the way a pad's focus walks them.
  std::vector<Ref<Button>> buttons;

  void Awake() override;
  void Update() override;

  void Open();
  void Close();
  bool isOpen() const;
  // What a tap on a row's button does.
  void Press(Row row);

  const PlayerOptions& options() const { return options_; }
  // The row waiting for a key, or -1.
  int rebinding() const { return rebinding_; }

 private:
  void Changed();
  void Show();

  PlayerOptions options_;
  int rebinding_ = -1;
  bool languageChanged_ = false;
};

}  // namespace lido
