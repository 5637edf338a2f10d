#include "game/level/club_scene.h"

#include <string>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/engine.h"
#include "engine/core/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/avatar/camera_follow.h"
#include "game/avatar/floating_joystick.h"
#include "game/avatar/rigidbody_character.h"
#include "game/avatar/stackmanager.h"
#include "game/club/clean_towels_table.h"
#include "game/club/seats_manager.h"
#include "game/club/unlockable_object.h"
#include "game/club/washing_machine.h"
#include "game/core/game_manager.h"
#include "game/core/player.h"
#include "game/core/settings.h"
#include "game/guests/client_manager.h"
#include "game/guests/helper_manager.h"
#include "game/guests/seat.h"
#include "game/level/club_box_mesh.h"
#include "game/level/layers.h"
#include "game/level/level_layers.h"
#include "game/level/lounger_prefab.h"
#include "game/level/money_collector_prefab.h"
#include "game/level/money_icon_prefab.h"
#include "game/level/washing_machine_prefab.h"
#include "game/progression/tutorial.h"

namespace lido {
namespace {

constexpr Color kSand{0.93f, 0.85f, 0.64f, 1.f};
constexpr Color kPaving{0.8f, 0.78f, 0.74f, 1.f};
constexpr Color kWood{0.6f, 0.45f, 0.3f, 1.f};

GameObject& Place(const std::string& name, GameObject* parent, Vector3 at) {
  GameObject& object = GameObject::Create(name, parent);
  object.transform().localPosition = at;
  return object;
}

GameObject& Box(const std::string& name, GameObject* parent, Vector3 at, Vector3 size, Color color) {
  GameObject& object = Place(name, parent, at);
  object.AddComponent<MeshRenderer>().mesh = ClubBoxMesh(size, color);
  return object;
}

BoxCollider& Volume(GameObject& object, Vector3 size, bool trigger) {
  auto& box = object.AddComponent<BoxCollider>();
  box.size = size;
  box.center = {0.f, size.y * 0.5f, 0.f};
  box.isTrigger = trigger;
  return box;
}

LayerMask Mask(int layer) { return LayerMask(1 << layer); }

class Builder {
 public:
  Builder(const Level& level, ClubScene& club) : level_(level), club_(club) {}

  void Build() {
    // The manager comes first: its creation starts the loading screen and reads the save
    // before anything else wakes.
    GameObject& managerObject = GameObject::Create("GameManager");
    club_.gameManager = &managerObject.AddComponent<GameManager>();
    club_.player = &GameObject::Create("Player").AddComponent<Player>();
    club_.settings = &GameObject::Create("Settings").AddComponent<Settings>();
    BuildCamera();
    BuildGround();
    BuildUi();
    BuildTable();
    BuildWashingMachine();
    BuildCharacter();
    BuildLoungersAndZones();
    BuildGuests();
    BuildHelpers();
    BuildUpgradeStand();
    BuildTutorial();
    Wire();
  }

 private:
  void BuildCamera() {
    GameObject& cameraObject = Place("Main Camera", nullptr, level_.character.start + level_.camera.offset);
    cameraObject.tag = "MainCamera";
    club_.camera = &cameraObject.AddComponent<Camera>();
    club_.camera->fieldOfView = level_.camera.minFOV;
    cameraObject.AddComponent<CameraBrain>();

    GameObject& follow = Place("Follow Camera", nullptr, cameraObject.transform().localPosition);
    club_.mainCamera = &follow.AddComponent<VirtualCamera>();
    club_.mainCamera->Priority = 10;
    club_.mainCamera->followOffset = level_.camera.offset;
    club_.mainCamera->lens.FieldOfView = level_.camera.minFOV;

    // Outranks the follow camera, so that switching it on takes over the view.
    GameObject& guide = Place("Guide Camera", nullptr, cameraObject.transform().localPosition);
    club_.guideCamera = &guide.AddComponent<VirtualCamera>();
    club_.guideCamera->Priority = 20;
    club_.guideCamera->followOffset = level_.camera.offset;
    club_.guideCamera->lens.FieldOfView = level_.camera.minFOV;
    guide.SetActive(false);
  }

  void BuildGround() {
    const Level::Area& beach = level_.beach;
    const Vector3 size{beach.maxX - beach.minX, 1.f, beach.maxZ - beach.minZ};
    GameObject& sand = Box("Beach", nullptr, {(beach.minX + beach.maxX) * 0.5f, -1.f, (beach.minZ + beach.maxZ) * 0.5f},
                           {size.x, 1.f, size.z}, kSand);
    sand.layer = Layers::Ground;
    Volume(sand, {size.x, 1.f, size.z}, false).center = {0.f, 0.5f, 0.f};
    for (const Level::Path& path : level_.paths) {
      const Vector3 mid = (path.from + path.to) * 0.5f;
      const Vector3 d = path.to - path.from;
      const bool alongX = std::abs(d.x) >= std::abs(d.z);
      const Vector3 extent = alongX ? Vector3{std::abs(d.x) + path.width, 0.02f, path.width}
                                    : Vector3{path.width, 0.02f, std::abs(d.z) + path.width};
      Box("Path", nullptr, {mid.x, 0.01f, mid.z}, extent, kPaving);
    }
    // The edges of the beach: the promenade wall and the waterline keep the character on the sand.
    const float h = 2.f;
    GameObject& edges = GameObject::Create("Beach edges");
    struct Edge { Vector3 at; Vector3 size; };
    const Edge walls[] = {
        {{beach.minX - 0.5f, 0.f, (beach.minZ + beach.maxZ) * 0.5f}, {1.f, h, size.z}},
        {{beach.maxX + 0.5f, 0.f, (beach.minZ + beach.maxZ) * 0.5f}, {1.f, h, size.z}},
        {{(beach.minX + beach.maxX) * 0.5f, 0.f, beach.minZ - 0.5f}, {size.x, h, 1.f}},
        {{(beach.minX + beach.maxX) * 0.5f, 0.f, beach.maxZ + 0.5f}, {size.x, h, 1.f}},
    };
    for (const Edge& e : walls) {
      GameObject& wall = Place("Edge", &edges, e.at);
      wall.layer = Layers::Obstacle;
      Volume(wall, e.size, false);
    }
    for (const Level::Obstacle& o : level_.obstacles) {
      GameObject& obstacle = Box(o.name, nullptr, o.position + Vector3{0.f, o.size.y * 0.5f, 0.f}, o.size, kWood);
      obstacle.layer = Layers::Obstacle;
      Volume(obstacle, o.size, false).center = {};
    }
  }

  void BuildUi() {
    EventSystem::Ensure(Engine::Current());
    // The joystick's area covers the screen under the menus.
    GameObject& canvasObject = GameObject::Create("Joystick canvas");
    canvasObject.layer = Layers::UI;
    auto& canvasRect = canvasObject.AddComponent<RectTransform>();
    canvasRect.anchorMin = {0.f, 0.f};
    canvasRect.anchorMax = {1.f, 1.f};
    canvasRect.sizeDelta = {};
    canvasObject.AddComponent<Canvas>().sortingOrder = 0;
    GameObject& area = GameObject::Create("Joystick", &canvasObject);
    auto& areaRect = area.AddComponent<RectTransform>();
    areaRect.anchorMin = {0.f, 0.f};
    areaRect.anchorMax = {1.f, 1.f};
    areaRect.sizeDelta = {};
    area.AddComponent<Image>().color = Color::clear();
    GameObject& ring = GameObject::Create("Ring", &area);
    auto& ringRect = ring.AddComponent<RectTransform>();
    ringRect.anchorMin = ringRect.anchorMax = {0.f, 0.f};
    ringRect.sizeDelta = {300.f, 300.f};
    auto& ringImage = ring.AddComponent<Image>();
    ringImage.sprite = "joystick ring";
    ringImage.raycastTarget = false;
    GameObject& handle = GameObject::Create("Handle", &ring);
    auto& handleRect = handle.AddComponent<RectTransform>();
    handleRect.sizeDelta = {120.f, 120.f};
    auto& handleImage = handle.AddComponent<Image>();
    handleImage.sprite = "joystick handle";
    handleImage.raycastTarget = false;
    club_.joystick = &area.AddComponent<FloatingJoystick>();
    club_.joystick->background = &ringRect;
    club_.joystick->handle = &handleRect;
    club_.joystick->deadZone = 0.1f;

    club_.pages = BuildMenuPages();
    moneyIcons_ = MakeMoneyIcons(*club_.pages.progressCanvas, club_.pages.moneyIcon);
  }

  void BuildTable() {
    const Level::TowelTable& t = level_.table;
    GameObject& table = Place("Towel table", nullptr, t.position);
    table.layer = Layers::TowelTable;
    Box("Table top", &table, {0.f, 0.8f, 0.f}, {3.4f, 0.1f, 1.4f}, kWood);
    // The pick-up volume reaches a step beyond the table on every side.
    Volume(table, {5.f, 2.f, 3.5f}, true);
    club_.table = &table.AddComponent<CleanTowelsTable>();
    for (size_t i = 0; i < t.places.size(); ++i) {
      club_.table->cleanTowels.push_back(
          &Box("Towel " + std::to_string(i), &table, t.places[i], {0.5f, 0.08f, 0.5f}, Color::white()));
    }
    club_.table->currentCapacity = t.capacity;
    club_.tableTag = &PriceTag("Table tag", nullptr, t.tag, &table);
  }

  void BuildWashingMachine() {
    WashingMachineOptions options;
    options.washingTime = level_.settings.washingTime;
    options.capacity = level_.settings.washingCapacity;
    options.towelsTable = club_.table;
    GameObject* machine = Instantiate(WashingMachinePrefab(options));
    machine->transform().localPosition = level_.washingMachine;
    club_.washingMachine = machine->GetComponent<WashingMachine>();
    Instantiate(WashingMachinePanelPrefab(), club_.pages.menuUI);
  }

  void BuildCharacter() {
    GameObject& character = Place("Character", nullptr, level_.character.start);
    character.tag = Tags::Player;
    character.layer = Layers::Worker;
    Place("Ground check", &character, {0.f, 0.05f, 0.f});
    auto& body = character.AddComponent<Rigidbody>();
    body.constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationY |
                       RigidbodyConstraints::FreezeRotationZ;
    auto& capsule = character.AddComponent<CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    capsule.center = {0.f, 0.9f, 0.f};
    Box("Body", &character, {0.f, 0.9f, 0.f}, {0.7f, 1.8f, 0.5f}, Color{0.2f, 0.5f, 0.9f, 1.f});

    GameObject& pile = Place("Pile", &character, {0.f, 1.f, 0.45f});
    auto& stack = character.AddComponent<Stackmanager>();
    stack.maxStack = level_.character.maxStack;
    stack.stackUpLayer = Mask(Layers::TowelTable);
    stack.mCleanTowel = &Box("Clean towel look", &pile, {}, {0.5f, 0.1f, 0.4f}, Color::white());
    stack.mDirtyTowel = &Box("Dirty towel look", &pile, {}, {0.5f, 0.12f, 0.4f}, Color{0.6f, 0.55f, 0.4f, 1.f});
    stack.mCleanTowel->SetActive(false);
    stack.mDirtyTowel->SetActive(false);
    club_.characterStack = &stack;

    auto& movement = character.AddComponent<RigidbodyCharacter>();
    movement.Speed = level_.character.speed;
    movement.Ground = Mask(Layers::Ground);
    movement.joystick = club_.joystick;

    Instantiate(MoneyCollectorPrefab(moneyIcons_), &character);
    club_.character = &character;
    club_.mainCamera->Follow = &character.transform();
    club_.mainCamera->LookAt = &character.transform();
  }

  UnlockableObject& PriceTag(const std::string& name, GameObject* parent, const Level::PriceTag& tag, GameObject* sells) {
    GameObject& root = Place(name, parent, tag.position);
    root.layer = Layers::Unlockable;
    Volume(root, {2.f, 1.f, 2.f}, true);
    GameObject& look = Box("Price", &root, {0.f, 0.02f, 0.f}, {1.6f, 0.04f, 1.6f}, Color{1.f, 1.f, 1.f, 0.8f});
    auto& unlockable = root.AddComponent<UnlockableObject>();
    unlockable.price = tag.price;
    unlockable.priceParent = &look;
    unlockable.unlockedObject = sells;
    unlockable.player = club_.player;
    sells->SetActive(false);  // what a tag sells stays hidden until it is bought
    return unlockable;
  }

  void BuildLoungersAndZones() {
    GameObject& registry = GameObject::Create("Seats manager");
    club_.seatsManager = &registry.AddComponent<SeatsManager>();
    // Zone k reveals the area of seat group k + 1; the next zone's tag waits inside it, so a
    // zone is only offered once the zone before it is bought.
    std::vector<GameObject*> zoneAreas;
    for (size_t k = 0; k < level_.zones.size(); ++k) {
      const Level::Zone& zone = level_.zones[k];
      GameObject& area = GameObject::Create(zone.name);
      const Level::Area& a = zone.area;
      Box("Zone floor", &area, {(a.minX + a.maxX) * 0.5f, 0.005f, (a.minZ + a.maxZ) * 0.5f},
          {a.maxX - a.minX, 0.01f, a.maxZ - a.minZ}, Color{0.96f, 0.9f, 0.7f, 1.f});
      GameObject* tagParent = k == 0 ? nullptr : zoneAreas[k - 1];
      UnlockableObject& tag = PriceTag("Zone tag " + std::to_string(k), tagParent, zone.tag, &area);
      if (k > 0) tag.gameObject().SetActive(false);
      club_.zoneTags.push_back(&tag);
      zoneAreas.push_back(&area);
    }
    for (size_t g = 0; g < level_.seatGroups.size(); ++g) {
      GameObject* parent = g == 0 ? nullptr : zoneAreas[g - 1];
      GameObject& group = GameObject::Create("Seat group " + std::to_string(g), parent);
      std::vector<UnlockableObject*> tags;
      for (size_t i = 0; i < level_.seatGroups[g].loungers.size(); ++i) {
        const Level::Lounger& l = level_.seatGroups[g].loungers[i];
        LoungerOptions options;
        options.extraPayAmount = l.extraPayAmount;
        GameObject* lounger = Instantiate(LoungerPrefab(options), &group);
        lounger->transform().localPosition = l.position;
        lounger->transform().SetLocalEulerAngles({0.f, l.rotation, 0.f});
        club_.seats.push_back(lounger->GetComponent<Seat>());
        UnlockableObject& tag =
            PriceTag("Lounger tag " + std::to_string(g) + "." + std::to_string(i), &group, {l.position, l.price}, lounger);
        // The first group's tags are offered by the tutorial one at a time.
        if (g == 0) tag.gameObject().SetActive(false);
        tags.push_back(&tag);
      }
      club_.loungerTags.push_back(tags);
    }
    club_.seatsManager->player = club_.player;
    club_.seatsManager->unlockableZones = club_.zoneTags;
  }

  void BuildGuests() {
    GameObject& spawner = GameObject::Create("Guests");
    spawner.SetActive(false);  // the pool is built when the spawner wakes, after it is wired
    auto& manager = spawner.AddComponent<ClientManager>();
    manager.poolSize = level_.guests.poolSize;
    manager.maxRandomExtraClients = level_.guests.maxRandomExtraClients;
    manager.maxStressClients = level_.guests.maxStressClients;
    manager.startPosition = &Place("Entrance", nullptr, level_.guests.entrance);
    manager.goHomePosition = &Place("Exit", nullptr, level_.guests.exit);
    for (const Vector3& p : level_.guests.wanderPoints) manager.noSeatsTargets.push_back(&Place("Wander point", nullptr, p));
    club_.clientManager = &manager;
    guestSpawner_ = &spawner;
  }

  void BuildHelpers() {
    GameObject& hiring = GameObject::Create("Helpers");
    club_.helperManager = &hiring.AddComponent<HelperManager>();
    club_.helperManager->helperSpawnPosition = &Place("Helper spawn", nullptr, level_.helperSpawn);
  }

  void BuildUpgradeStand() {
    GameObject& stand = Place("Upgrade stand", nullptr, level_.upgradeStand);
    stand.layer = Layers::Stand;
    Box("Stand", &stand, {0.f, 0.6f, 1.f}, {2.f, 1.2f, 0.6f}, Color{0.3f, 0.7f, 0.6f, 1.f});
    Volume(stand, {3.f, 2.f, 3.f}, true);
    club_.upgradeStand = &stand;
  }

  void BuildTutorial() {
    club_.arrow = &Box("Arrow", nullptr, {}, {0.4f, 0.8f, 0.4f}, Color{1.f, 0.85f, 0.1f, 1.f});
    club_.startingMoney = &GameObject::Create("Starting money");
    club_.extraMoney = &GameObject::Create("Extra money");
    GameObject& tutorialObject = GameObject::Create("Tutorial");
    club_.tutorial = &tutorialObject.AddComponent<Tutorial>();
    club_.tutorial->player = club_.player;
  }

  void Wire() {
    Player& player = *club_.player;
    player.loadingScreen = club_.pages.loadingScreen;
    player.fillLoadingImage = club_.pages.fillLoadingImage;
    player.tutorial = club_.tutorial;
    player.unlockableTable = club_.tableTag;
    player.seatsManager = club_.seatsManager;
    player.settings = club_.settings;
    player.money = level_.record.money;
    player.level = level_.record.level;
    WireMenuPages(club_.pages, *club_.gameManager, player);
    club_.gameManager->player = &player;

    Settings& s = *club_.settings;
    const Level::Tuning& t = level_.settings;
    s.player = &player;
    s.helperManager = club_.helperManager;
    s.washingMachine = club_.washingMachine;
    s.table = club_.table;
    s.moneyStackCollectAmount = t.moneyStackCollectAmount;
    s.cleaningTime = t.cleaningTime;
    s.cleaningTimeDelta = t.cleaningTimeDelta;
    s.helperCleaningTime = t.helperCleaningTime;
    s.helperCleaningTimeDelta = t.helperCleaningTimeDelta;
    s.washingTime = t.washingTime;
    s.washingTimeDelta = t.washingTimeDelta;
    s.washingCapacity = t.washingCapacity;
    s.tableCapacity = t.tableCapacity;
    s.helperAmount = t.helperAmount;
    s.helperMaxStack = t.helperMaxStack;
    s.minClientTime = t.minClientTime;
    s.maxClientTime = t.maxClientTime;
    s.minClientMoney = t.minClientMoney;
    s.maxClientMoney = t.maxClientMoney;
    guestSpawner_->SetActive(true);
  }

  const Level& level_;
  ClubScene& club_;
  std::vector<GameObject*> moneyIcons_;
  GameObject* guestSpawner_ = nullptr;
};

}  // namespace

ClubScene BuildClubScene(Engine& engine, const Level& level) {
  ClubScene club;
  ApplyLevelLayers(engine, level.layers);
  engine.LoadScene([&] { Builder(level, club).Build(); });
  return club;
}

}  // namespace lido
