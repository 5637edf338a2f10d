/*
 * Shows a short message on a strip and hides it after a set time. Say reuses the first notice it
 * finds or builds a canvas, strip and label for a new one, then hands the words to Show, which
 * restarts the clock. Update runs the clock and hides only the strip, leaving the notice in place
 * for the next message.
 */
#include "game/presentation/screenshot_notice.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/level/prefab_parts.h"
#include "game/models/club_palette.h"

namespace lido {

void ScreenshotNotice::Say(const std::string& words) {
  const std::vector<ScreenshotNotice*> found = FindObjectsOfType<ScreenshotNotice>();
  if (!found.empty()) {
    found.front()->Show(words);
    return;
  }
  GameObject& root = GameObject::Create("Screenshot notice");
  auto& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = 100;  // over every page and panel
  canvas.screenMatchMode = Canvas::ScreenMatchMode::Expand;
  canvas.referenceResolution = {1080.f, 1080.f};
  GameObject& panel = prefab::Element(root, "strip", {0.5f, 1.f}, {0.f, -70.f}, {620.f, 100.f});
  auto& strip = panel.AddComponent<Image>();
  strip.color = palette::kPaper;
  strip.sprite = "rounded";
  // Keeps the strip from catching taps meant for what lies under it.
  strip.raycastTarget = false;
  Text& text = prefab::Label(panel, "words", "", {0.5f, 0.5f}, {}, palette::kTypeBody, {600.f, 90.f});
  text.color = palette::kInk;
  text.bold = true;
  auto& notice = root.AddComponent<ScreenshotNotice>();
  notice.panel = &panel;
  notice.text = &text;
  notice.Show(words);
}

void ScreenshotNotice::Show(const std::string& words) {
  if (text) text->text = words;
  if (panel) panel->SetActive(true);
  // A message that arrives while another is up gets its full time: shown 1.5 s into the first, it
  // stays 1.8 s more, not 0.3.
  shownFor_ = 0.f;
}

void ScreenshotNotice::Update() {
  if (!panel || !panel->activeSelf()) return;
  // A paused or sped-up club does not change how long the line stays.
  shownFor_ += Time::unscaledDeltaTime();
  if (shownFor_ >= seconds) panel->SetActive(false);
}

}  // namespace lido
