/*
 * Builds the clean-towel table as a template and, apart from it, the screen panel that sells more
 * places. The outer call works out rows and columns and makes the counter mesh and the towel
 * template once; the returned function then sets up one table under a parent each time it runs.
 * The same length, depth and height drive the solid block, the squeezed model and the pick-up
 * volume, so they stay in step. The panel's buttons call a TowelTableManager that sits on a
 * full-screen holder.
 */
#include "game/level/towel_table_prefab.h"

#include <algorithm>
#include <memory>

#include "engine/core/mesh.h"
#include "engine/core/mesh_renderer.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/club/clean_towels_table.h"
#include "game/club/towel_table_manager.h"
#include "game/core/language.h"
#include "game/core/player.h"
#include "game/models/procedural_models.h"
#include "game/level/layers.h"
#include "game/models/club_palette.h"
#include "game/level/prefab_parts.h"
#include "game/level/towel_piece_prefab.h"

namespace lido {

namespace {

// The modelled counter's measures: place width, height of the place marks, depth.
constexpr float kModelPlace = 0.6f;
// Must follow what TowelTableMesh models: the scale below divides by it, so a stale value would
// leave the counter's top off the height where the towels lie.
constexpr float kModelTop = 0.87f;
constexpr float kModelDepth = 0.75f;

// A long table would reach across the beach: more places are laid in further rows behind the
// first, ten to a row.
constexpr int kPlacesPerRow = 10;

using prefab::Element;
using prefab::Label;
using prefab::PanelWindow;
using prefab::TextButton;

}  // namespace

Template TowelTablePrefab(const TowelTableValues& values) {
  const int columns = std::min(values.places, kPlacesPerRow);
  // Rounds up, so a part-filled row still counts: 25 places give (25 + 9) / 10 = 3 rows.
  const int rows = (values.places + kPlacesPerRow - 1) / kPlacesPerRow;
  auto mesh = TowelTableMesh(columns);
  const Template towel = TowelPiecePrefab(StackType::cleanTowel);
  return [values, columns, rows, mesh, towel](GameObject* parent) {
    GameObject& root = GameObject::Create("towel table", parent);
    root.layer = Layers::TowelTable;
    // Ten columns at the default spacing give 4.5 + 0.2 = 4.7.
    const float length = values.spacing * static_cast<float>(columns) + 0.2f;
    const float depth = values.depth + values.spacing * static_cast<float>(rows - 1);

    // The solid block is a child because it needs the Obstacle layer, while the root keeps the
    // table's own layer for the pick-up volume.
    GameObject& top = GameObject::Create("table top", &root);
    top.layer = Layers::Obstacle;
    top.transform().localPosition = {0.f, values.height * 0.5f, 0.f};
    top.transform().localScale = {length, values.height, depth};
    top.AddComponent<BoxCollider>();
    top.AddComponent<NavObstacle>();
    // The modelled counter is made for wider places: squeeze it onto this table's row and height.
    GameObject& model = GameObject::Create("table model", &root);
    // The same formula as length, in the model's measures: ten columns make 6.2, so the x scale is
    // 4.7 / 6.2, about 0.76.
    const float modelLength = kModelPlace * static_cast<float>(columns) + 0.2f;
    model.transform().localScale = {length / modelLength, values.height / kModelTop, depth / kModelDepth};
    model.AddComponent<MeshRenderer>().mesh = mesh;

    // Places fill the front row first, the one the workers walk up to.
    auto& table = root.AddComponent<CleanTowelsTable>();
    // Places beyond this count get their towel object below as well, so cleanTowels is as long as
    // values.places.
    table.currentCapacity = values.capacity;
    // Centres the grid on the root: ten columns at 0.45 run from -2.025 to 2.025.
    const float firstX = -values.spacing * static_cast<float>(columns - 1) * 0.5f;
    const float firstZ = -values.spacing * static_cast<float>(rows - 1) * 0.5f;
    for (int i = 0; i < values.places; ++i) {
      GameObject* place = towel(&root);
      place->name = "towel place " + std::to_string(i);
      const float x = firstX + values.spacing * static_cast<float>(i % columns);
      // With 25 places, index 12 falls in column 2 of row 1, at x = -1.125 and z = 0.
      const float z = firstZ + values.spacing * static_cast<float>(i / columns);
      place->transform().localPosition = {x, values.height, z};
      table.cleanTowels.push_back(place);
    }

    // The pick-up volume reaches a little around the table so a worker standing by it counts.
    auto& volume = root.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {length + 2.f * values.reach, values.height + 1.f, depth + 2.f * values.reach};
    // Half the volume's height, so it starts at the root's level and ends one unit above the
    // towels.
    volume.center = {0.f, (values.height + 1.f) * 0.5f, 0.f};
    return &root;
  };
}

TowelTableManager& BuildTowelTablePanel(GameObject& canvas, Player* player) {
  GameObject& holder = Element(canvas, "towel table upgrade", {0.5f, 0.5f}, {}, {0.f, 0.f});
  auto* rect = holder.GetComponent<RectTransform>();
  rect->anchorMin = {0.f, 0.f};
  rect->anchorMax = {1.f, 1.f};
  auto& manager = holder.AddComponent<TowelTableManager>();
  manager.player = player;

  GameObject& panel = PanelWindow(holder, "towel table panel", Tr("One more towel place"), {860.f, 420.f});
  // The window is a child of the manager's object, so hiding it leaves the manager itself active.
  manager.towelUpdateCanvas = &panel;
  Button& buy = TextButton(panel, "upgrade button", "", {0.5f, 0.5f}, {0.f, -40.f}, {420.f, 150.f}, palette::kButton);
  buy.onClick.Subscribe(&manager, &TowelTableManager::Upgrade);
  manager.upgradeButton = &buy;
  manager.priceText = &Label(buy.gameObject(), "price", "", {0.5f, 0.5f}, {}, 64.f, {400.f, 130.f});

  Button& close = TextButton(panel, "close button", "", {1.f, 1.f}, {-10.f, -10.f}, {100.f, 100.f}, Color::white());
  close.GetComponent<Image>()->sprite = "close";
  close.onClick.Subscribe(&manager, &TowelTableManager::CloseUI);
  return manager;
}

}  // namespace lido
