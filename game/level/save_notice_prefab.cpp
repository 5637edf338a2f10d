#include "game/level/save_notice_prefab.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/level/club_scene.h"
#include "game/level/prefab_parts.h"
#include "game/models/club_palette.h"
#include "game/presentation/save_notice.h"

namespace lido {

SaveNotice& BuildSaveNotice(const ClubScene& club, GameObject& hud) {
  // Two lines of dark words on a white strip, over the menu and the play alike, under the title
  // and the hint line and clear of the thumb.
  GameObject& panel = prefab::Element(hud, "save notice", {0.5f, 1.f}, {0.f, -880.f}, {1000.f, 180.f});
  auto& strip = panel.AddComponent<Image>();
  strip.color = palette::kPaper;
  strip.sprite = "panel";
  strip.raycastTarget = false;
  GameObject& words = prefab::Element(panel, "save notice words", {0.5f, 0.5f}, {}, {960.f, 170.f});
  auto& text = words.AddComponent<Text>();
  text.fontSize = palette::kTypeBody * 0.8f;
  text.color = palette::kInk;
  text.bold = true;
  text.raycastTarget = false;

  auto& notice = GameObject::Create("Save notice").AddComponent<SaveNotice>();
  notice.player = club.player.get();
  notice.panel = &panel;
  notice.text = &text;
  return notice;
}

}  // namespace lido
