/*
 * Puts the tutorial's hint line, edge pointer and drag gesture on the HUD and wires them, with a
 * TutorialGuide, to the objects of a built club. The widgets come first because the guide is
 * handed their addresses. The guide and the edge pointer then share one ClearBoxes, which lists
 * the labels and buttons they must not cover. The club is read once, so its objects, tags and
 * panels must be in place before the call.
 */
#include "game/level/tutorial_guide_prefab.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/physics/box_collider.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/club/unlockable_object.h"
#include "game/club/washing_machine.h"
#include "game/core/language.h"
#include "game/level/club_scene.h"
#include "game/level/prefab_parts.h"
#include "game/models/club_palette.h"
#include "game/presentation/drag_hint.h"
#include "game/presentation/clear_boxes.h"
#include "game/presentation/config_button.h"
#include "game/presentation/edge_pointer.h"
#include "game/progression/tutorial.h"
#include "game/progression/tutorial_guide.h"
#include "game/progression/upgrade_stand.h"
#include "game/progression/upgrade_ui.h"

namespace lido {

namespace {

using prefab::Element;

// Turns raycasts off, so the hint graphics never catch a touch meant for the game or a button
// beneath them.
Image& Picture(GameObject& object, Color color, const std::string& sprite) {
  auto& image = object.AddComponent<Image>();
  image.color = color;
  image.sprite = sprite;
  image.raycastTarget = false;
  return image;
}

// Adds centred bold text on a child object of its own, apart from the parent's picture, and lets
// touches through as Picture does.
Text& Words(GameObject& parent, const std::string& name, const std::string& words, Vector2 size, float fontSize,
            Color color) {
  GameObject& object = Element(parent, name, {0.5f, 0.5f}, {}, size);
  auto& text = object.AddComponent<Text>();
  text.text = words;
  text.fontSize = fontSize;
  text.color = color;
  text.bold = true;
  text.raycastTarget = false;
  return text;
}

}  // namespace

TutorialGuide& BuildTutorialGuide(const ClubScene& club, GameObject& hud) {
  // The hint line sits under the money counter, dark words on a white strip.
  GameObject& panel = Element(hud, "hint line", {0.5f, 1.f}, {0.f, -265.f}, {1000.f, 120.f});
  Picture(panel, palette::kPaper, "panel");
  // Starts empty and is handed to the guide below. The text box leaves 20 units free at either
  // side of the 1000-wide strip and 5 above and below.
  Text& hint = Words(panel, "hint", "", {960.f, 110.f}, palette::kTypeBody * 0.85f, palette::kInk);

  // The edge pointer covers the screen; only its arrow is drawn.
  GameObject& edge = Element(hud, "edge pointer", {0.f, 0.f}, {}, {});
  auto* edgeRect = edge.GetComponent<RectTransform>();
  edgeRect->anchorMax = {1.f, 1.f};
  GameObject& arrow = Element(edge, "pointer arrow", {0.5f, 0.5f}, {}, {150.f, 150.f});
  Picture(arrow, palette::kGold, "pointer");
  // Hidden from the start, so no arrow shows at a meaningless spot before the pointer has a
  // target. The EdgePointer sits on the parent, which stays active.
  arrow.SetActive(false);
  auto& pointer = edge.AddComponent<EdgePointer>();
  pointer.camera = club.camera.get();
  pointer.arrow = arrow.GetComponent<RectTransform>();

  // The first screen's gesture, low on the screen where the thumb rests.
  GameObject& drag = Element(hud, "drag hint", {0.5f, 0.f}, {0.f, 420.f}, {700.f, 330.f});
  GameObject& label = Element(drag, "drag label", {0.5f, 1.f}, {0.f, -40.f}, {640.f, 100.f});
  Picture(label, palette::kPaper, "panel");
  Words(label, "drag words", Tr("Drag to move"), {600.f, 90.f}, palette::kTypeBody, palette::kInk);
  GameObject& track = Element(drag, "drag track", {0.5f, 0.f}, {0.f, 110.f}, {460.f, 24.f});
  Picture(track, Color{1.f, 1.f, 1.f, 0.55f}, "rounded");
  // Shares the track's anchor and offset, so it starts on the middle of the track; move both
  // together.
  GameObject& finger = Element(drag, "finger", {0.5f, 0.f}, {0.f, 110.f}, {150.f, 150.f});
  Picture(finger, Color::white(), "finger");
  auto& gesture = drag.AddComponent<DragHint>();
  // A club without a character gives null here instead of the address of a missing object's
  // transform.
  gesture.character = club.character ? &club.character->transform() : nullptr;
  gesture.finger = finger.GetComponent<RectTransform>();
  gesture.player = club.player.get();

  // Created without a parent, so the guide does not hang under the HUD it controls.
  GameObject& guideObject = GameObject::Create("Tutorial guide");
  auto& guide = guideObject.AddComponent<TutorialGuide>();
  guide.tutorial = club.tutorial.get();
  guide.player = club.player.get();
  guide.stack = club.characterStack.get();
  guide.tableTag = club.tableTag.get();
  guide.table = club.table.get();
  guide.washingMachine = club.washingMachine.get();
  for (const Ref<WashingMachine>& m : club.extraWashingMachines) guide.moreWashingMachines.push_back(m.get());
  guide.startingMoney = club.startingMoney.get();
  guide.seatsManager = club.seatsManager.get();
  guide.seats = club.seats;
  guide.character = club.character ? &club.character->transform() : nullptr;
  // front() on an empty list is undefined, so a club without zones gives null.
  guide.firstZone = club.zoneTags.empty() ? nullptr : club.zoneTags.front();
  if (club.upgradeStand) {
    guide.stand = &club.upgradeStand->transform();
    if (auto* shop = club.upgradeStand->GetComponentInChildren<UpgradeStand>(true)) guide.shopMenu = shop->menuCanvas;
    // The stand's prefab adds the helpers tab first, so header[0] is that tab; a change of tab
    // order there must be followed here. The empty check guards the index.
    if (auto* ui = club.upgradeStand->GetComponentInChildren<UpgradeUI>(true); ui && !ui->header.empty())
      guide.helpersTab = &ui->header[0]->gameObject();
  }
  // The guide moves the tutorial's arrow. It hides the arrow before the arrow's own volume
  // (a square round the goal) can reach the character, so the two never fight over it.
  guide.arrow = club.arrow.get();
  if (club.tutorial) guide.arrowOffset = club.tutorial->arrowOffset;
  // Without an arrow or a box on it, the guide keeps its own default distance.
  if (const auto* reach = club.arrow ? club.arrow->GetComponent<BoxCollider>() : nullptr) {
    const float half = std::max(reach->size.x, reach->size.z) * 0.5f;
    // The corner of a square lies half * sqrt(2) from its centre, so that is the farthest the
    // volume reaches along the ground; one more unit is margin. The default reach of 1.2 gives a
    // 2.4 wide box, half = 1.2 and a distance of about 2.7.
    guide.arrowHideDistance = half * std::sqrt(2.f) + 1.f;
  }
  guide.pointer = &pointer;
  guide.hintPanel = &panel;
  guide.hintText = &hint;
  guide.panels = club.panels;

  // What the hint line and the pointer keep clear of, measured once a frame for both.
  auto keepClear = std::make_shared<ClearBoxes>();
  keepClear->camera = club.camera.get();
  // Skips empty tags and tags without a price label, so the callers below need no checks of their
  // own.
  auto addTag = [&keepClear](const UnlockableObject* tag) {
    if (tag && tag->priceText) keepClear->labels.push_back(tag->priceText);
  };
  addTag(club.tableTag.get());
  for (const auto& group : club.loungerTags) {
    for (const UnlockableObject* tag : group) addTag(tag);
  }
  for (const UnlockableObject* tag : club.zoneTags) addTag(tag);
  if (club.washingMachine && club.washingMachine->capacityText)
    keepClear->labels.push_back(club.washingMachine->capacityText.get());
  if (club.pages.configBtn) {
    // Single entries may be empty even when the config button exists, hence the check on each one.
    for (const Ref<GameObject>& button : club.pages.configBtn->buttons) {
      if (button) keepClear->elements.push_back(button->GetComponent<RectTransform>());
    }
  }
  guide.keepClear = keepClear;
  // The same object as the guide's, not a copy: shared ownership keeps it alive as long as either
  // holds it.
  pointer.keepClear = keepClear;
  // The hint panel goes to the pointer alone. In the shared list the hint line would have to keep
  // clear of itself.
  pointer.keepClearToo = panel.GetComponent<RectTransform>();
  pointer.hideWhileOpen = club.panels;
  return guide;
}

}  // namespace lido
