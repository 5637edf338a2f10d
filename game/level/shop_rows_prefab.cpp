#include "game/level/shop_rows_prefab.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level/prefab_parts.h"
#include "game/models/club_palette.h"
#include "game/presentation/upgrade_row_info.h"
#include "game/progression/upgrade_button.h"

namespace lido {

namespace {

using prefab::Element;

Text& RowText(GameObject& row, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size, float fontSize,
              TextAnchor alignment) {
  GameObject& object = Element(row, name, anchor, at, size);
  auto& text = object.AddComponent<Text>();
  text.fontSize = fontSize;
  text.alignment = alignment;
  text.raycastTarget = false;
  return text;
}

void Dress(UpgradeButton& upgrade, const UpgradeRowInfo::Base& base, Settings* settings) {
  GameObject& row = upgrade.gameObject();
  if (auto* image = row.GetComponent<Image>()) image->color = palette::kButton;
  GameObject& icon = Element(row, "Icon", {0.f, 0.5f}, {65.f, 0.f}, {96.f, 96.f});
  auto& iconImage = icon.AddComponent<Image>();
  iconImage.sprite = UpgradeRowInfo::IconOf(upgrade.upgradeType);
  iconImage.raycastTarget = false;
  // The name moves up beside the icon to make room for the effect under it.
  for (Transform* child : row.transform().children()) {
    if (child->gameObject().name != "Name") continue;
    if (auto* rect = child->gameObject().GetComponent<RectTransform>()) {
      rect->anchoredPosition = {385.f, 24.f};
      rect->sizeDelta = {520.f, 62.f};
    }
    if (auto* text = child->gameObject().GetComponent<Text>()) {
      text->fontSize = palette::kTypeSmall * 1.1f;
      text->bold = true;
    }
  }
  auto& info = row.AddComponent<UpgradeRowInfo>();
  info.upgradeType = upgrade.upgradeType;
  info.settings = settings;
  info.base = base;
  info.effectText = &RowText(row, "Effect", {0.f, 0.5f}, {325.f, -28.f}, {400.f, 50.f}, palette::kTypeSmall * 0.82f,
                             TextAnchor::MiddleLeft);
  info.levelText = &RowText(row, "Level", {1.f, 0.5f}, {-305.f, -28.f}, {120.f, 50.f}, palette::kTypeSmall * 0.82f,
                            TextAnchor::MiddleCenter);
  GameObject& mark = Element(row, "Bought", {0.5f, 0.5f}, {60.f, 0.f}, {330.f, 96.f});
  auto& markImage = mark.AddComponent<Image>();
  markImage.sprite = "rounded";
  markImage.color = palette::kGold;
  markImage.raycastTarget = false;
  Text& markText =
      RowText(mark, "Bought text", {0.5f, 0.5f}, {}, {320.f, 90.f}, palette::kTypeBody, TextAnchor::MiddleCenter);
  markText.text = "Bought \u2713";
  markText.bold = true;
  markText.color = palette::kInk;
  mark.SetActive(false);
  info.boughtMark = &mark;
}

}  // namespace

void DressShopRows(GameObject& stand, const Level::Tuning& tuning, Settings* settings) {
  UpgradeRowInfo::Base base;
  base.tableCapacity = tuning.tableCapacity;
  base.washingCapacity = tuning.washingCapacity;
  base.washingTime = tuning.washingTime;
  base.cleaningTime = tuning.cleaningTime;
  base.helperCleaningTime = tuning.helperCleaningTime;
  base.helperMaxStack = tuning.helperMaxStack;
  base.helperAmount = tuning.helperAmount;
  for (UpgradeButton* upgrade : stand.GetComponentsInChildren<UpgradeButton>(true)) Dress(*upgrade, base, settings);
}

}  // namespace lido
