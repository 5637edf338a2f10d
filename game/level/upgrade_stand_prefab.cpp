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
#include "game/core/player.h"
#include "game/core/settings.h"
#include "game/models/procedural_models.h"
#include "game/level/layers.h"
#include "game/progression/upgrade_button.h"
#include "game/progression/upgrade_stand.h"
#include "game/progression/upgrade_ui.h"

namespace lido {
namespace {

struct Row {
  UpgradeType type;
  const char* label;
};

// Tab 0 sells the helpers, tab 1 everything else.
const Row kHelperRows[] = {
    {UpgradeType::extraHelper, "Hire helper"},
    {UpgradeType::helperStackAmount, "Helper stack"},
    {UpgradeType::helperCleaningTime, "Helper cleaning"},
};
const Row kUpgradeRows[] = {
    {UpgradeType::towels, "Towel places"},
    {UpgradeType::washingCapacity, "Washing capacity"},
    {UpgradeType::washingSpeed, "Washing speed"},
    {UpgradeType::cleaningTime, "Cleaning time"},
};

RectTransform& Place(GameObject& object, Vector2 at, Vector2 size) {
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchoredPosition = at;
  rect.sizeDelta = size;
  return rect;
}

Text& Label(const std::string& name, GameObject& parent, Vector2 at, Vector2 size, const std::string& text) {
  GameObject& object = GameObject::Create(name, &parent);
  Place(object, at, size);
  Text& label = object.AddComponent<Text>();
  label.text = text;
  label.raycastTarget = false;
  return label;
}

Button& ButtonWithImage(GameObject& object, Color color) {
  Image& image = object.AddComponent<Image>();
  image.color = color;
  Button& button = object.AddComponent<Button>();
  button.targetGraphic = &image;
  return button;
}

Button& UpgradeRow(GameObject& panel, const Row& row, int index, const UpgradeStandOptions& options) {
  GameObject& object = GameObject::Create(row.label, &panel);
  Place(object, {0.f, 330.f - 220.f * static_cast<float>(index)}, {860.f, 190.f});
  Button& button = ButtonWithImage(object, Color{0.2f, 0.65f, 0.35f, 1.f});
  Label("Name", object, {-170.f, 0.f}, {480.f, 150.f}, row.label);
  Text& price = Label("Price", object, {300.f, 0.f}, {220.f, 150.f}, "");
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
    // The kiosk stands behind its volume, its counter towards the camera.
    GameObject& counter = GameObject::Create("Counter", &root);
    counter.transform().localPosition = {0.f, 0.f, 0.6f};
    counter.transform().SetLocalEulerAngles({0.f, 180.f, 0.f});
    counter.AddComponent<MeshRenderer>().mesh = UpgradeStandMesh();

    GameObject& menu = GameObject::Create("UpgradeMenu", &root);
    auto& canvas = menu.AddComponent<Canvas>();
    canvas.sortingOrder = 10;
    GameObject& window = GameObject::Create("Window", &menu);
    Place(window, {0.f, -250.f}, {960.f, 1200.f});
    window.AddComponent<Image>().color = Color{0.1f, 0.3f, 0.45f, 0.92f};

    auto& ui = menu.AddComponent<UpgradeUI>();
    ui.offColor = options.offColor;
    const char* tabNames[] = {"HelpersTab", "UpgradesTab"};
    for (int k = 0; k < 2; ++k) {
      GameObject& tab = GameObject::Create(tabNames[k], &window);
      Place(tab, {-230.f + 460.f * static_cast<float>(k), 520.f}, {440.f, 130.f});
      Button& tabButton = ButtonWithImage(tab, Color::white());
      ui.header.push_back(tab.GetComponent<Image>());
      tabButton.onClick.Subscribe(&ui, [&ui, k] { ui.ShowUI(k); });
      Label("Title", tab, {0.f, 0.f}, {420.f, 110.f}, k == 0 ? "Helpers" : "Upgrades");
      // The mark sits on the tab's corner; the menu decides when it shows.
      GameObject& mark = GameObject::Create("Attention", &tab);
      Place(mark, {190.f, 50.f}, {60.f, 60.f});
      mark.AddComponent<Image>().color = Color::red();
      mark.SetActive(false);
      (k == 0 ? ui.helperAttention : ui.upgradeAttention) = &mark;

      GameObject& panel = GameObject::Create(k == 0 ? "HelpersPanel" : "UpgradesPanel", &window);
      Place(panel, {0.f, -80.f}, {900.f, 900.f});
      ui.UIs.push_back(&panel);
    }
    int index = 0;
    for (const Row& row : kHelperRows) ui.helperButtons.push_back(&UpgradeRow(*ui.UIs[0], row, index++, options));
    index = 0;
    for (const Row& row : kUpgradeRows) ui.upgradeButtons.push_back(&UpgradeRow(*ui.UIs[1], row, index++, options));

    auto& stand = root.AddComponent<UpgradeStand>();
    stand.menuCanvas = &menu;
    return &root;
  };
}

}  // namespace lido
