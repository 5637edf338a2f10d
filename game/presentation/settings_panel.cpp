/*
 * Keeps the player's options in memory and brings the engine, the saved options and the page's
 * texts into step with them. A stepped option or a newly chosen key ends in Changed, which
 * applies, saves and redraws; the language row writes straight to Prefs instead. Press and Update
 * share rebinding_: Press arms a steering row, and Update then waits for a usable key while the
 * page is open.
 */
#include "game/presentation/settings_panel.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/prefs.h"
#include "engine/ui/text.h"
#include "game/core/language.h"
#include "game/engine_names.h"

namespace lido {

namespace {

// What the footer asks while a key row waits, for up, down, left and right.
constexpr std::array<const char*, 4> kAskForKey{TrNoop("Press a key for Up"), TrNoop("Press a key for Down"),
                                                TrNoop("Press a key for Left"), TrNoop("Press a key for Right")};

std::string Percent(int value) { return std::to_string(value) + " %"; }

void Say(const Ref<Text>& text, const std::string& words) {
  if (text) text->text = words;
}

}  // namespace

void SettingsPanel::Awake() {
  options_ = PlayerOptions::Load();
  options_.ApplyTo(engine());
  Show();
}

bool SettingsPanel::isOpen() const { return window && window->activeSelf(); }

void SettingsPanel::Open() {
  if (window) window->SetActive(true);
  rebinding_ = -1;
  Show();
}

void SettingsPanel::Close() {
  if (window) window->SetActive(false);
  rebinding_ = -1;
}

void SettingsPanel::Press(Row row) {
  // Relies on the four key rows standing together in Row, in the order of steerKeys: KeyLeft gives
  // 6 - 4 = 2. Music gives -1 and Language gives 4, so both fall outside the range and go on to
  // the switch.
  const int key = static_cast<int>(row) - static_cast<int>(Row::KeyUp);
  if (key >= 0 && key < 4) {
    rebinding_ = rebinding_ == key ? -1 : key;
    Show();
    return;
  }
  // Pressing a row that is not a key row gives up a waiting key, so a later key press cannot
  // rebind it.
  rebinding_ = -1;
  switch (row) {
    case Row::TextSize: options_.textSize = PlayerOptions::NextTextSize(options_.textSize); break;
    case Row::Motion: options_.reducedMotion = !options_.reducedMotion; break;
    case Row::Effects: options_.effectsVolume = PlayerOptions::NextVolume(options_.effectsVolume); break;
    case Row::Music: options_.musicVolume = PlayerOptions::NextVolume(options_.musicVolume); break;
    case Row::Language: {
      // 0 follows the system; 1 + an index names one of the languages.
      const int count = static_cast<int>(Language::Choices().size());
      // With three languages the stored number runs 0, 1, 2, 3 and back to 0, which is why the
      // modulus is one more than the count.
      Prefs::SetInt(Language::kPrefsKey, (Prefs::GetInt(Language::kPrefsKey, 0) + 1) % (count + 1));
      Prefs::Save();
      languageChanged_ = true;
      Show();
      return;
    }
    case Row::Done: Close(); return;
    default: break;
  }
  Changed();
}

void SettingsPanel::Update() {
  if (rebinding_ < 0 || !isOpen()) return;
  for (KeyCode key : engine().input().keysDown) {
    // A key that cannot steer is passed over and the row goes on waiting.
    if (!PlayerOptions::CanSteer(key)) continue;
    // A key already steering another way swaps with this one, so no way is left without a key.
    for (KeyCode& other : options_.steerKeys) {
      // The swap must come before the assignment below, while the waiting row still holds its old
      // key. With W, S, A, D and Up waiting, pressing S first gives Down the W, then Up takes the
      // S.
      if (other == key) other = options_.steerKeys[rebinding_];
    }
    options_.steerKeys[rebinding_] = key;
    rebinding_ = -1;
    Changed();
    return;
  }
}

void SettingsPanel::Changed() {
  options_.ApplyTo(engine());
  options_.Save();
  Show();
}

void SettingsPanel::Show() {
  Say(textSizeValue, Percent(options_.textSize));
  Say(motionValue, options_.reducedMotion ? Tr("On") : Tr("Off"));
  Say(effectsValue, Percent(options_.effectsVolume));
  Say(musicValue, Percent(options_.musicVolume));
  for (size_t i = 0; i < keyValues.size(); ++i) {
    const std::string key = PlayerOptions::KeyName(options_.steerKeys[i]);
    // TRANSLATORS: the space bar's name on a keyboard.
    Say(keyValues[i], static_cast<int>(i) == rebinding_ ? "..." : key == "Space" ? Tr("Space") : key);
  }
  const int language = Prefs::GetInt(Language::kPrefsKey, 0);
  const auto& choices = Language::Choices();
  // The stored number is checked against the list before it is used as an index, so one left over
  // from a longer list reads as the system's language.
  Say(languageValue, language >= 1 && language <= static_cast<int>(choices.size())
                         ? std::string(choices[static_cast<size_t>(language - 1)].name)
                         // TRANSLATORS: the language row follows the language of the system.
                         : Tr("System"));
  // A waiting key takes the footer first; the language notice returns when the wait ends and stays
  // as long as this panel lives.
  if (rebinding_ >= 0) {
    Say(footer, Tr(kAskForKey[rebinding_]));
  } else if (languageChanged_) {
    Say(footer, Tr("The language changes at the next start"));
  } else {
    Say(footer, Tr("The arrow keys always steer too"));
  }
}

}  // namespace lido
