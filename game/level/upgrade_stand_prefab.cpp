#include "game/level/upgrade_stand_prefab.h"

#include <string>
#include <vector>

#include "engine/core/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/core/language.h"
#include "game/core/player.h"
#include "game/core/settings.h"
#include "game/models/procedural_models.h"
#include "game/level/layers.h"
#include "game/level/prefab_parts.h"
#include "game/progression/upgrade_button.h"
#include "game/progression/upgrade_stand.h"
#include "game/progression/upgrade_ui.h"

namespace lido {
namespace {

using prefab::Element;
using prefab::Label;
using prefab::Model;
using prefab::PanelWindow;
using prefab::Solid;
using prefab::TextButton;

struct Row {
  UpgradeType type;
  const char* label;
};

// Tab 0 sells the helpers, tab 1 everything else.
const Row kHelperRows[] = {
    {UpgradeType::extraHelper, TrNoop("Hire helper")},
    {UpgradeType::helperStackAmount, TrNoop("Helper stack")},
    {UpgradeType::helperCleaningTime, TrNoop("Helper cleaning")},
};
const Row kUpgradeRows[] = {
    {UpgradeType::towels, TrNoop("Towel places")},
    {UpgradeType::washingCapacity, TrNoop("Washing capacity")},
    {UpgradeType::washingSpeed, TrNoop("Washing speed")},
    {UpgradeType::cleaningTime, TrNoop("Cleaning time")},
};

// The shop's window in canvas units, hanging where every panel hangs.
constexpr Vector2 kWindowSize{980.f, 580.f};
constexpr Vector2 kTabSize{400.f, 100.f};
constexpr Vector2 kRowSize{900.f, 95.f};
// A row is 95 high, so this step leaves 10 between two rows.
constexpr float kRowGap = 105.f;
// Dark enough for white words.
const Color kRowColor{0.12f, 0.5f, 0.27f, 1.f};
// Dark on the white selected header and on the grey ones alike.
const Color kTabTitleColor{0.05f, 0.15f, 0.25f, 1.f};

Button& UpgradeRow(GameObject& panel, const Row& row, int index, const UpgradeStandOptions& options) {
  const float top = kWindowSize.y * 0.5f - 45.f - kTabSize.y - kRowSize.y * 0.5f;
  Button& button = TextButton(panel, row.label, "", {0.5f, 0.5f}, {0.f, top - kRowGap * static_cast<float>(index)},
                              kRowSize, kRowColor);
  GameObject& object = button.gameObject();
  Label(object, "Name", Tr(row.label), {0.f, 0.5f}, {300.f, 0.f}, 48.f, {540.f, kRowSize.y}).alignment =
      TextAnchor::MiddleLeft;
  Text& price = Label(object, "Price", "", {1.f, 0.5f}, {-130.f, 0.f}, 56.f, {240.f, kRowSize.y});
  auto& upgrade = object.AddComponent<UpgradeButton>();
  upgrade.button = &button;
  upgrade.priceText = &price;
  upgrade.player = options.player;
  upgrade.settings = options.settings;
  upgrade.upgradeType = row.type;
  button.onClick.Subscribe(&upgrade, &UpgradeButton::Upgrade);
  return button;
}

}  // namespace

Template UpgradeStandPrefab(UpgradeStandOptions options) {
  return [options](GameObject* parent) -> GameObject* {
    GameObject& root = GameObject::Create("UpgradeStand", parent);
    root.layer = Layers::Stand;
    auto& volume = root.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = options.volumeSize;
    volume.center = {0.f, options.volumeSize.y * 0.5f, 0.f};
    // The kiosk stands at the back of its volume, its counter towards the camera; the player
    // shops standing in front of it.
    GameObject& counter = Model(root, "Counter", {0.f, 0.f, 0.6f}, UpgradeStandMesh());
    counter.transform().SetLocalEulerAngles({0.f, 180.f, 0.f});
    Solid(root, "Counter block", {0.f, 0.6f, 0.6f}, {1.9f, 1.2f, 0.9f});

    GameObject& menu = GameObject::Create("UpgradeMenu", &root);
    auto& canvas = menu.AddComponent<Canvas>();
    canvas.sortingOrder = 10;
    canvas.screenMatchMode = Canvas::ScreenMatchMode::Expand;  // portrait and landscape alike
    // Scaled to fit the window, not the whole portrait screen: in landscape and in a square
    // window the rows stay large enough to read.
    canvas.referenceResolution = {1080.f, 1080.f};
    GameObject& window = PanelWindow(menu, "Window", "", kWindowSize);

    auto& ui = menu.AddComponent<UpgradeUI>();
    ui.offColor = options.offColor;
    const char* tabNames[] = {"HelpersTab", "UpgradesTab"};
    const float tabY = kWindowSize.y * 0.5f - 25.f - kTabSize.y * 0.5f;
    for (int k = 0; k < 2; ++k) {
      Button& tabButton = TextButton(window, tabNames[k], k == 0 ? Tr("Helpers") : Tr("Upgrades"), {0.5f, 0.5f},
                                     {-235.f + 410.f * static_cast<float>(k), tabY}, kTabSize, Color::white());
      GameObject& tab = tabButton.gameObject();
      tab.GetComponentInChildren<Text>()->color = kTabTitleColor;
      ui.header.push_back(tab.GetComponent<Image>());
      tabButton.onClick.Subscribe(&ui, [&ui, k] { ui.ShowUI(k); });
      // The mark sits on the tab's corner; the menu decides when it shows.
      GameObject& mark = Element(tab, "Attention", {1.f, 1.f}, {-15.f, -15.f}, {60.f, 60.f});
      Image& dot = mark.AddComponent<Image>();
      dot.color = Color::red();
      dot.sprite = "circle";
      dot.raycastTarget = false;
      mark.SetActive(false);
      (k == 0 ? ui.helperAttention : ui.upgradeAttention) = &mark;

      GameObject& panel = Element(window, k == 0 ? "HelpersPanel" : "UpgradesPanel", {0.5f, 0.5f}, {}, kWindowSize);
      ui.UIs.push_back(&panel);
    }
    int index = 0;
    for (const Row& row : kHelperRows) ui.helperButtons.push_back(&UpgradeRow(*ui.UIs[0], row, index++, options));
    index = 0;
    for (const Row& row : kUpgradeRows) ui.upgradeButtons.push_back(&UpgradeRow(*ui.UIs[1], row, index++, options));

    auto& stand = root.AddComponent<UpgradeStand>();
    stand.menuCanvas = &menu;
    // Closing by hand; walking away closes it too.
    Button& close = TextButton(window, "Close", "", {1.f, 1.f}, {-10.f, -10.f}, {100.f, 100.f}, Color::white());
    close.GetComponent<Image>()->sprite = "close";
    close.onClick.Subscribe(&stand, &UpgradeStand::CloseMenu);
    return &root;
  };
}

}  // namespace lido
