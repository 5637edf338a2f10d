/*
 * Turns the plain rows of the upgrade shop into full ones. DressShopRows gathers the level's
 * starting values once and passes them to Dress for each UpgradeButton it finds. Dress rearranges
 * the row's existing "Name" and "Price" children, adds an icon, a stripe, texts and two hidden
 * marks, and hands these to the components that it puts on the row. The rows must be complete
 * beforehand, and dressed once only, as nothing here looks for earlier additions.
 */
#include "game/level/shop_rows_prefab.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/core/language.h"
#include "game/level/prefab_parts.h"
#include "game/models/club_palette.h"
#include "game/presentation/affordable_pulse.h"
#include "game/presentation/best_row_shine.h"
#include "game/presentation/shine_image.h"
#include "game/presentation/short_of_money.h"
#include "game/presentation/ui_motion.h"
#include "game/presentation/upgrade_row_info.h"
#include "game/progression/upgrade_button.h"

namespace lido {

namespace {

using prefab::Element;

// Leaves the text empty for others to fill and lets the caller choose the alignment. It takes no
// presses, so a tap on the words still reaches the row.
Text& RowText(GameObject& row, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size, float fontSize,
              TextAnchor alignment) {
  GameObject& object = Element(row, name, anchor, at, size);
  auto& text = object.AddComponent<Text>();
  text.fontSize = fontSize;
  text.alignment = alignment;
  text.raycastTarget = false;
  return text;
}

// Sizes follow from the row's height, while most horizontal places are fixed units from its left
// or right edge. A row without an image, a "Name" or a "Price" skips just the step that needs it.
void Dress(UpgradeButton& upgrade, const UpgradeRowInfo::Base& base, Settings* settings) {
  GameObject& row = upgrade.gameObject();
  if (auto* image = row.GetComponent<Image>()) image->color = palette::kButton;
  // Two lines in the row's height: the name over the effect.
  const auto* rowRect = row.GetComponent<RectTransform>();
  // A row without a RectTransform counts as 100 high. That height gives text lines of 44 and an
  // icon of 80.
  const float h = rowRect ? rowRect->sizeDelta.y : 100.f;
  const float line = h * 0.44f;
  GameObject& icon = Element(row, "Icon", {0.f, 0.5f}, {60.f, 0.f}, {h * 0.8f, h * 0.8f});
  auto& iconImage = icon.AddComponent<Image>();
  // The icon is chosen here from the row's upgrade type, which must be set before the row is
  // dressed.
  iconImage.sprite = UpgradeRowInfo::IconOf(upgrade.upgradeType);
  iconImage.raycastTarget = false;
  // The name moves up beside the icon to make room for the effect under it.
  for (Transform* child : row.transform().children()) {
    // Children are found by name alone, so renaming "Name" where the rows are built would leave it
    // in its old place without any error.
    if (child->gameObject().name != "Name") continue;
    if (auto* rect = child->gameObject().GetComponent<RectTransform>()) {
      rect->anchoredPosition = {375.f, h * 0.22f};
      rect->sizeDelta = {520.f, line};
    }
    if (auto* text = child->gameObject().GetComponent<Text>()) {
      text->fontSize = line * 0.85f;
      text->bold = true;
    }
  }
  // The price breathes while the row can be bought.
  for (Transform* child : row.transform().children()) {
    if (child->gameObject().name != "Price") continue;
    // The component sits on the row and watches its button, but the pulse is on the price, so the
    // rest of the row keeps still.
    auto& invite = row.AddComponent<AffordablePulse>();
    invite.row = upgrade.button;
    invite.pulse = &UiMotion::AddPulse(child->gameObject(), 1.1f);
  }
  // A row at its best shines: a pale stripe slides under its words, within the row.
  const float halfWidth = rowRect ? rowRect->sizeDelta.x * 0.5f : 450.f;
  GameObject& stripe = Element(row, "Shine", {0.5f, 0.5f}, {}, {46.f, h * 0.9f});
  auto& stripeImage = stripe.AddComponent<Image>();
  stripeImage.color = Color{1.f, 1.f, 1.f, 0.28f};
  stripeImage.raycastTarget = false;
  auto& shine = stripe.AddComponent<ShineImage>();
  // For a row 900 wide the stripe starts at -(450 - 40) = -410. Being 46 wide, its left edge lies
  // at -433, still within the row's -450.
  shine.startPos = {-(halfWidth - 40.f), 0.f};
  shine.moveSpeed = 260.f;
  // First among the children, so it is drawn before the icon and the words and stays beneath them.
  stripe.transform().SetSiblingIndex(0);
  stripe.SetActive(false);
  auto& best = row.AddComponent<BestRowShine>();
  best.upgrade = &upgrade;
  best.settings = settings;
  best.stripe = &stripe;

  auto& info = row.AddComponent<UpgradeRowInfo>();
  info.upgradeType = upgrade.upgradeType;
  info.settings = settings;
  info.base = base;
  // Centred at 325 and 400 wide, the text starts 125 units from the row's left edge, clear of an
  // icon that ends at 100 in a row 100 high.
  info.effectText = &RowText(row, "Effect", {0.f, 0.5f}, {325.f, -28.f}, {400.f, 50.f}, palette::kTypeSmall * 0.82f,
                             TextAnchor::MiddleLeft);
  // Anchored to the right edge, left of the price, and lowered to the second line: 24 units below
  // the middle in a row 100 high.
  info.levelText =
      &RowText(row, "Level", {1.f, 0.5f}, {-305.f, -h * 0.24f}, {120.f, line}, line * 0.72f, TextAnchor::MiddleCenter);
  // Over the price, which the purchase changes anyway: the row's name and effect stay readable.
  GameObject& mark = Element(row, "Bought", {1.f, 0.5f}, {-130.f, 0.f}, {240.f, h * 0.7f});
  auto& markImage = mark.AddComponent<Image>();
  markImage.sprite = "rounded";
  markImage.color = palette::kGold;
  markImage.raycastTarget = false;
  Text& markText =
      RowText(mark, "Bought text", {0.5f, 0.5f}, {}, {230.f, h * 0.7f}, h * 0.36f, TextAnchor::MiddleCenter);
  markText.text = Tr("Bought \u2713");
  markText.bold = true;
  markText.color = palette::kInk;
  // Hidden from the start; UpgradeRowInfo receives the pointer to it.
  mark.SetActive(false);
  info.boughtMark = &mark;

  // The answer to a tap the money does not cover, in the same place.
  GameObject& shortMark = Element(row, "Short of money", {1.f, 0.5f}, {-130.f, 0.f}, {240.f, h * 0.7f});
  auto& shortImage = shortMark.AddComponent<Image>();
  shortImage.sprite = "rounded";
  shortImage.color = palette::kPaper;
  shortImage.raycastTarget = false;
  Text& shortText =
      RowText(shortMark, "Short text", {0.5f, 0.5f}, {}, {230.f, h * 0.7f}, h * 0.3f, TextAnchor::MiddleCenter);
  // No words are set here; the text goes to ShortOfMoney together with its mark.
  shortText.bold = true;
  shortText.color = palette::kWarningText;
  shortMark.SetActive(false);
  auto& answer = row.AddComponent<ShortOfMoney>();
  answer.upgrade = &upgrade;
  answer.mark = &shortMark;
  answer.markText = &shortText;
}

}  // namespace

void DressShopRows(GameObject& stand, const Level::Tuning& tuning, Settings* settings) {
  // One set of values serves all rows, as each row's info also carries its own upgrade type.
  UpgradeRowInfo::Base base;
  base.tableCapacity = tuning.tableCapacity;
  base.washingCapacity = tuning.washingCapacity;
  base.washingTime = tuning.washingTime;
  base.cleaningTime = tuning.cleaningTime;
  base.helperCleaningTime = tuning.helperCleaningTime;
  base.helperMaxStack = tuning.helperMaxStack;
  base.helperAmount = tuning.helperAmount;
  // The argument true includes inactive objects, so rows are dressed even while the shop is
  // hidden.
  for (UpgradeButton* upgrade : stand.GetComponentsInChildren<UpgradeButton>(true)) Dress(*upgrade, base, settings);
}

}  // namespace lido
