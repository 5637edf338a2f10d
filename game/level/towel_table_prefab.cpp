#include "game/level/towel_table_prefab.h"

#include <memory>

#include "engine/core/mesh.h"
#include "engine/core/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/club/clean_towels_table.h"
#include "game/club/towel_table_manager.h"
#include "game/level/layers.h"
#include "game/level/towel_piece_prefab.h"

namespace lido {

namespace {

const Color kWood{0.72f, 0.52f, 0.32f, 1.f};

// A unit box centred on the origin; the object's scale gives its size.
std::shared_ptr<Mesh> UnitBox() {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "box";
  for (int i = 0; i < 8; ++i) {
    mesh->positions.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
  }
  mesh->indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                   2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  mesh->RecalculateNormals();
  return mesh;
}

GameObject& Element(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject& object = GameObject::Create(name, &parent);
  object.layer = Layers::UI;
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = anchor;
  rect.anchorMax = anchor;
  rect.pivot = {0.5f, 0.5f};
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return object;
}

}  // namespace

Template TowelTablePrefab(const TowelTableValues& values) {
  auto box = UnitBox();
  const Template towel = TowelPiecePrefab(StackType::cleanTowel);
  return [values, box, towel](GameObject* parent) {
    GameObject& root = GameObject::Create("towel table", parent);
    root.layer = Layers::TowelTable;
    const float length = values.spacing * static_cast<float>(values.places) + 0.2f;

    GameObject& top = GameObject::Create("table top", &root);
    top.layer = Layers::Obstacle;
    top.transform().localPosition = {0.f, values.height * 0.5f, 0.f};
    top.transform().localScale = {length, values.height, values.depth};
    auto& look = top.AddComponent<MeshRenderer>();
    look.mesh = box;
    look.color = kWood;
    top.AddComponent<BoxCollider>();

    auto& table = root.AddComponent<CleanTowelsTable>();
    table.currentCapacity = values.capacity;
    const float first = -values.spacing * static_cast<float>(values.places - 1) * 0.5f;
    for (int i = 0; i < values.places; ++i) {
      GameObject* place = towel(&root);
      place->name = "towel place " + std::to_string(i);
      place->transform().localPosition = {first + values.spacing * static_cast<float>(i), values.height, 0.f};
      table.cleanTowels.push_back(place);
    }

    // The pick-up volume reaches a little around the table so a worker standing by it counts.
    auto& volume = root.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {length + 2.f * values.reach, values.height + 1.f, values.depth + 2.f * values.reach};
    volume.center = {0.f, (values.height + 1.f) * 0.5f, 0.f};
    return &root;
  };
}

TowelTableManager& BuildTowelTablePanel(GameObject& canvas, Player* player) {
  GameObject& holder = Element(canvas, "towel table upgrade", {0.5f, 0.5f}, {}, {0.f, 0.f});
  auto& manager = holder.AddComponent<TowelTableManager>();
  manager.player = player;

  GameObject& panel = Element(holder, "towel table panel", {0.5f, 0.5f}, {0.f, 0.f}, {760.f, 520.f});
  panel.AddComponent<Image>().color = {0.f, 0.f, 0.f, 0.55f};
  manager.towelUpdateCanvas = &panel;

  GameObject& title = Element(panel, "title", {0.5f, 1.f}, {0.f, -80.f}, {700.f, 100.f});
  auto& titleText = title.AddComponent<Text>();
  titleText.text = "One more towel place";
  titleText.fontSize = 54.f;
  titleText.raycastTarget = false;

  GameObject& buy = Element(panel, "upgrade button", {0.5f, 0.5f}, {0.f, -30.f}, {420.f, 150.f});
  buy.AddComponent<Image>().color = {0.3f, 0.75f, 0.35f, 1.f};
  auto& buyButton = buy.AddComponent<Button>();
  buyButton.onClick.Subscribe(&manager, &TowelTableManager::Upgrade);
  manager.upgradeButton = &buyButton;
  GameObject& price = Element(buy, "price", {0.5f, 0.5f}, {}, {400.f, 130.f});
  auto& priceText = price.AddComponent<Text>();
  priceText.fontSize = 64.f;
  priceText.raycastTarget = false;
  manager.priceText = &priceText;

  GameObject& close = Element(panel, "close button", {1.f, 1.f}, {-60.f, -60.f}, {90.f, 90.f});
  close.AddComponent<Image>().sprite = "close";
  close.AddComponent<Button>().onClick.Subscribe(&manager, &TowelTableManager::CloseUI);
  return manager;
}

}  // namespace lido
