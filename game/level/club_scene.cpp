#include "game/level/club_scene.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/engine.h"
#include "engine/core/mesh_renderer.h"
#include "engine/core/render_settings.h"
#include "game/core/language.h"
#include "game/models/club_palette.h"
#include "game/models/procedural_models.h"
#include "game/models/sea_swell.h"
#include "engine/core/skinned_mesh_renderer.h"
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
#include "game/club/panel_opener.h"
#include "game/club/towel_table_manager.h"
#include "game/club/washing_machine_manager.h"
#include "game/club/seats_manager.h"
#include "game/club/unlockable_object.h"
#include "game/club/washing_machine.h"
#include "game/core/club_progress.h"
#include "game/core/game_manager.h"
#include "game/core/player.h"
#include "game/core/progress_file.h"
#include "game/core/settings.h"
#include "game/guests/client_manager.h"
#include "game/guests/helper_manager.h"
#include "game/guests/seat.h"
#include "game/level/club_box_mesh.h"
#include "game/level/club_feedback_prefab.h"
#include "game/level/layers.h"
#include "game/level/level_layers.h"
#include "game/level/lounger_prefab.h"
#include "game/level/money_collector_prefab.h"
#include "game/level/money_icon_prefab.h"
#include "game/level/prefab_parts.h"
#include "game/level/washing_machine_prefab.h"
#include "game/progression/tutorial.h"
#include "engine/nav/nav_graph.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "game/engine_names.h"
#include "game/club/seats_zone.h"
#include "game/level/effects_prefab.h"
#include "game/level/guest_prefab.h"
#include "game/level/helper_prefab.h"
#include "game/level/money_piece_prefab.h"
#include "game/level/player_prefab.h"
#include "game/level/save_notice_prefab.h"
#include "game/level/price_tag_prefab.h"
#include "game/level/shop_rows_prefab.h"
#include "game/level/sounds_prefab.h"
#include "game/level/towel_table_prefab.h"
#include "game/level/tutorial_arrow_prefab.h"
#include "game/level/tutorial_guide_prefab.h"
#include "game/level/upgrade_stand_prefab.h"
#include "game/presentation/face_camera.h"
#include "game/progression/upgrade_stand.h"
#include "game/progression/upgrade_ui.h"

namespace lido {
namespace {

// How far the sea reaches beyond the sand.
constexpr float kSeaDepth = 40.f;
// How far ahead of the character the camera looks, and how far inside the beach's edges the
// looked-at point stays.
constexpr Vector3 kCameraLead{0.f, 0.f, 3.f};
constexpr float kCameraMarginX = 11.f;
constexpr float kCameraMarginBack = 9.f;
constexpr float kCameraMarginFront = 14.f;

using prefab::Model;
using prefab::Part;

// Raises the box by half its height so that it stands on the object's origin: a height of 2
// reaches from 0 to 2. Objects placed at their own middle reset center afterwards.
BoxCollider& Volume(GameObject& object, Vector3 size, bool trigger) {
  auto& box = object.AddComponent<BoxCollider>();
  box.size = size;
  box.center = {0.f, size.y * 0.5f, 0.f};
  box.isTrigger = trigger;
  return box;
}

class Builder {
 public:
  Builder(const Level& level, ClubScene& club) : level_(level), club_(club) {}

  void Build() {
    // The manager comes first: its creation starts the loading screen and reads the save
    // before anything else wakes.
    club_.gameManager = &GameObject::Create("GameManager").AddComponent<GameManager>();
    club_.player = &GameObject::Create("Player record").AddComponent<Player>();
    club_.settings = &GameObject::Create("Settings").AddComponent<Settings>();
    Instantiate(ParticlePoolPrefab());
    BuildCamera();
    BuildGround();
    BuildUi();
    BuildSounds();
    BuildTable();
    BuildWashingMachine();
    BuildCharacter();
    BuildLoungersAndZones();
    BuildExtraWashingMachines();
    BuildGuests();
    BuildHelpers();
    BuildUpgradeStand();
    BuildTutorial();
    Wire();
    BuildClubFeedback(Engine::Current(), club_);
    DressShopRows(*club_.upgradeStand, level_.settings, club_.settings.get());
  }

 private:
  void BuildCamera() {
    RenderSettings& look = Engine::Current().renderSettings();
    look.fog = true;
    look.fogStartDistance = 45.f;
    look.fogEndDistance = 95.f;
    look.fogColor = level_.look.sky;
    // Low enough that the sun does not bleach the sand white.
    look.ambientLight = {0.4f, 0.41f, 0.45f, 1.f};

    // The follow camera trails the character from above and behind, looking down along the
    // offset; it is created before the brain so that the brain takes this frame's place.
    const Vector3 offset = level_.camera.offset;
    GameObject& follow = Part("Follow Camera", level_.character.start + offset);
    if (offset.sqrMagnitude() > 0.f) follow.transform().SetRotation(Quaternion::LookRotation(-offset));
    trail_ = &follow.AddComponent<CameraFollow>();
    trail_->offset = offset;
    trail_->lerpTime = level_.camera.lerpTime;
    // The view looks a little ahead of the character, over the club, and stops short of the
    // beach's edges, so that the club stays in sight wherever the character walks.
    trail_->lead = kCameraLead;
    const Level::Area& beach = level_.beach;
    trail_->minX = std::min(0.f, beach.minX + kCameraMarginX);
    trail_->maxX = std::max(0.f, beach.maxX - kCameraMarginX);
    trail_->minZ = beach.minZ + kCameraMarginBack;
    trail_->maxZ = std::max(trail_->minZ, beach.maxZ - kCameraMarginFront);
    const Vector3 start = trail_->Goal(level_.character.start);
    follow.transform().SetPosition(start);
    club_.mainCamera = &follow.AddComponent<VirtualCamera>();
    club_.mainCamera->Priority = 10;
    club_.mainCamera->followOffset = offset;
    club_.mainCamera->lens.FieldOfView = level_.camera.minFOV;

    GameObject& cameraObject = Part("Main Camera", start);
    cameraObject.tag = "MainCamera";
    cameraObject.transform().SetRotation(follow.transform().rotation());
    club_.camera = &cameraObject.AddComponent<Camera>();
    club_.camera->fieldOfView = level_.camera.minFOV;
    club_.camera->backgroundColor = level_.look.sky;
    // The lenses are chosen for the portrait phone the interface is laid out for.
    cameraObject.AddComponent<CameraBrain>().referenceAspect = 1080.f / 1920.f;

    // Outranks the follow camera, so that switching it on takes over the view.
    GameObject& guide = Part("Guide Camera", cameraObject.transform().localPosition);
    club_.guideCamera = &guide.AddComponent<VirtualCamera>();
    club_.guideCamera->Priority = 20;
    club_.guideCamera->followOffset = level_.camera.offset;
    club_.guideCamera->lens.FieldOfView = level_.camera.minFOV;
  }

  void BuildGround() {
    const Level::Area& beach = level_.beach;
    const Vector3 size{beach.maxX - beach.minX, 1.f, beach.maxZ - beach.minZ};
    const Vector3 centre{(beach.minX + beach.maxX) * 0.5f, 0.f, (beach.minZ + beach.maxZ) * 0.5f};
    GameObject& sand = Part("Beach", centre + Vector3{0.f, -0.5f, 0.f});
    sand.layer = Layers::Ground;
    Volume(sand, size, false).center = {};
    Model(sand, "Sand", {0.f, 0.5f, 0.f}, SandMesh(size.x, size.z));
    NavGraph::Get(Engine::Current()).walkableAreas.push_back({centre, {size.x, 0.f, size.z}});
    // The sea lies beyond the far edge of the sand and runs to the horizon; its waves wash the
    // waterline; dunes, the road and the town go on around the club as far as the haze.
    Model("Sea", {centre.x, 0.f, beach.maxZ + kSeaDepth * 0.5f}, SeaMesh(size.x + 2.f * kSeaDepth, kSeaDepth));
    GameObject& shore = Part("Shore", {centre.x, 0.f, beach.maxZ});
    shore.AddComponent<SkinnedMeshRenderer>().mesh = ShoreMesh(size.x + 2.f * kSeaDepth);
    shore.AddComponent<SeaSwell>();
    Model("Surroundings", {centre.x, 0.f, centre.z}, SurroundingsMesh(size.x, size.z));
    const Level::Area& walk = level_.promenade;
    if (walk.maxX > walk.minX && walk.maxZ > walk.minZ) {
      Model("Promenade", {(walk.minX + walk.maxX) * 0.5f, 0.f, (walk.minZ + walk.maxZ) * 0.5f},
            PromenadeMesh(walk.maxX - walk.minX, walk.maxZ - walk.minZ));
    }
    for (const Level::Path& path : level_.paths) {
      const Vector3 mid = (path.from + path.to) * 0.5f;
      const Vector3 d = path.to - path.from;
      // The boardwalk is modelled along z; one along x is turned a quarter.
      const bool alongX = std::abs(d.x) >= std::abs(d.z);
      const float length = (alongX ? std::abs(d.x) : std::abs(d.z)) + path.width;
      GameObject& walkway = Model("Path", {mid.x, 0.01f, mid.z}, PathMesh(length, path.width));
      if (alongX) walkway.transform().SetLocalEulerAngles({0.f, 90.f, 0.f});
    }
    // The promenade wall and the waterline keep the character on the sand.
    GameObject& edges = GameObject::Create("Beach edges");
    struct Edge {
      Vector3 at;
      Vector3 size;
    };
    const Edge walls[] = {
        {{beach.minX - 0.5f, 0.f, centre.z}, {1.f, 2.f, size.z + 2.f}},
        {{beach.maxX + 0.5f, 0.f, centre.z}, {1.f, 2.f, size.z + 2.f}},
        {{centre.x, 0.f, beach.minZ - 0.5f}, {size.x + 2.f, 2.f, 1.f}},
        {{centre.x, 0.f, beach.maxZ + 0.5f}, {size.x + 2.f, 2.f, 1.f}},
    };
    for (const Edge& e : walls) {
      GameObject& wall = Part(edges, "Edge", e.at);
      wall.layer = Layers::Obstacle;
      Volume(wall, e.size, false);
    }
    for (const Level::Decor& d : level_.look.decor) {
      GameObject& decor = Part(d.name, d.position + Vector3{0.f, d.size.y * 0.5f, 0.f});
      Model(decor, "Look", {}, ClubBoxMesh(d.size, d.color));
      if (!d.solid) continue;
      decor.layer = Layers::Obstacle;
      Volume(decor, d.size, false).center = {};
      decor.AddComponent<NavObstacle>();
    }
    for (const Level::Obstacle& o : level_.obstacles) {
      GameObject& obstacle = Part(o.name, o.position + Vector3{0.f, o.size.y * 0.5f, 0.f});
      Model(obstacle, "Prop", {0.f, -o.size.y * 0.5f, 0.f}, ObstacleMesh(o.name, o.size));
      obstacle.layer = Layers::Obstacle;
      Volume(obstacle, o.size, false).center = {};
      obstacle.AddComponent<NavObstacle>();
    }
  }

  void BuildUi() {
    EventSystem::Ensure(Engine::Current());
    // The joystick's canvas lies under the menus, so that buttons take the presses they cover.
    GameObject& canvasObject = GameObject::Create("Joystick canvas");
    canvasObject.layer = Layers::UI;
    // Anchors at opposite corners with a zero sizeDelta stretch the canvas over the whole screen.
    auto& canvasRect = canvasObject.AddComponent<RectTransform>();
    canvasRect.anchorMin = {0.f, 0.f};
    canvasRect.anchorMax = {1.f, 1.f};
    canvasRect.sizeDelta = {};
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.sortingOrder = 0;
    canvas.screenMatchMode = Canvas::ScreenMatchMode::Expand;  // portrait and landscape alike
    club_.joystick = &BuildFloatingJoystick(canvasObject);
    club_.pages = BuildMenuPages();
    moneyIcons_ = MakeMoneyIcons(*club_.pages.progressCanvas, club_.pages.moneyIcon);
  }

  void BuildTable() {
    const Level::TowelTable& t = level_.table;
    TowelTableValues values;
    values.places = t.places;
    values.capacity = t.capacity;
    values.spacing = t.spacing;
    // The table wakes before its tag hides it, so that it is laid out once, at the start, and a
    // restored game that buys it again finds the towels as the restore left them.
    GameObject* tableObject = Instantiate(TowelTablePrefab(values));
    tableObject->transform().localPosition = t.position;
    PriceTagOptions tag;
    tag.price = t.tag.price;
    tag.unlockedObject = tableObject;
    GameObject* tagObject = Instantiate(PriceTagPrefab(tag));
    tagObject->name = "Table tag";
    tagObject->transform().localPosition = t.tag.position;
    club_.tableTag = tagObject->GetComponent<UnlockableObject>();
    club_.table = club_.tableTag->unlockedObject->GetComponent<CleanTowelsTable>();
    Ref<TowelTableManager> panel = &BuildTowelTablePanel(*club_.pages.menuUI, club_.player.get());
    club_.panels.push_back(panel->towelUpdateCanvas);
    Ref<CleanTowelsTable> table = club_.table;
    OfferPanel(
        *tableObject, "table button", Tr("Table"),
        [panel, table] {
          if (panel && table) panel->ShowUI(table.get());
        },
        [panel] {
          if (panel) panel->CloseUI();
        });
  }

  // The panel of an object opens from a HUD button that shows while the character stands by it.
  void OfferPanel(GameObject& object, const std::string& name, const std::string& text, std::function<void()> open,
                  std::function<void()> close) {
    // Table and washer buttons share this place on the HUD, so a level should keep the two objects
    // far enough apart that the character stands by one at a time.
    Button& button = prefab::TextButton(*club_.pages.progressCanvas, name, text, {1.f, 1.f}, {-150.f, -110.f},
                                        {240.f, 120.f}, palette::kGold);
    if (Text* label = button.GetComponentInChildren<Text>()) label->color = palette::kInk;
    auto& opener = object.AddComponent<PanelOpener>();
    opener.button = &button.gameObject();
    opener.open = std::move(open);
    opener.close = std::move(close);
    button.onClick.Subscribe(&opener, &PanelOpener::Open);
    button.gameObject().SetActive(false);
  }

  void BuildWashingMachine() { club_.washingMachine = &Machine(level_.washingMachine, nullptr); }

  // The machines beyond the first stand from the start, or in their zone, shown once it is bought.
  void BuildExtraWashingMachines() {
    for (const Level::ExtraMachine& m : level_.extraWashingMachines) {
      GameObject* parent = m.zone < 0 ? nullptr : zoneAreas_[static_cast<size_t>(m.zone)];
      club_.extraWashingMachines.push_back(&Machine(m.position, parent));
    }
  }

  WashingMachine& Machine(const Vector3& position, GameObject* parent) {
    WashingMachineOptions options;
    options.washingTime = level_.settings.washingTime;
    options.capacity = level_.settings.washingCapacity;
    options.towelsTable = club_.table.get();
    GameObject* machine = Instantiate(WashingMachinePrefab(options), parent);
    machine->transform().localPosition = position;
    Ref<WashingMachine> washer = machine->GetComponent<WashingMachine>();
    // One panel serves every machine: it shows the one whose button was pressed.
    if (!washerPanel_) {
      washerPanel_ =
          Instantiate(WashingMachinePanelPrefab(), club_.pages.menuUI)->GetComponent<WashingMachineManager>();
      club_.panels.push_back(washerPanel_->washMachineCanvas);
    }
    Ref<WashingMachineManager> panel = washerPanel_;
    OfferPanel(
        *machine, "washer button", Tr("Washer"),
        [panel, washer] {
          if (panel && washer) panel->ShowUI(*washer);
        },
        [panel] {
          if (panel) panel->CloseUI();
        });
    return *washer;
  }

  void BuildCharacter() {
    PlayerValues values;
    values.speed = level_.character.speed;
    values.maxStack = level_.character.maxStack;
    GameObject* character = Instantiate(PlayerPrefab(club_.joystick.get(), values));
    character->transform().localPosition = level_.character.start;
    Instantiate(MoneyCollectorPrefab(moneyIcons_), character);
    club_.character = character;
    club_.characterStack = character->GetComponent<Stackmanager>();
    // The camera was built before the character, so it gets its target now.
    trail_->target = &character->transform();
  }

  // The tag's price replaces whatever options held. The position is local to the parent; areas and
  // seat groups are not moved after creation, so level coordinates can be used unchanged.
  UnlockableObject& PriceTag(const std::string& name, GameObject* parent, const Level::PriceTag& tag,
                             PriceTagOptions options) {
    options.price = tag.price;
    GameObject* object = Instantiate(PriceTagPrefab(std::move(options)), parent);
    object->name = name;
    object->transform().localPosition = tag.position;
    return *object->GetComponent<UnlockableObject>();
  }

  void BuildLoungersAndZones() {
    GameObject& registry = GameObject::Create("Seats manager");
    club_.seatsManager = &registry.AddComponent<SeatsManager>();
    // Zone k reveals the area of seat group k + 1; the next zone's tag waits inside it, so a
    // zone is offered only once the zone before it is bought.
    std::vector<GameObject*> zoneAreas;
    for (size_t k = 0; k < level_.zones.size(); ++k) {
      const Level::Zone& zone = level_.zones[k];
      GameObject& area = GameObject::Create(zone.name);
      // Hidden until bought; the tags of later zones wait inactive and cannot hide it themselves.
      area.SetActive(false);
      const Level::Area& a = zone.area;
      const Vector3 middle{(a.minX + a.maxX) * 0.5f, 0.f, (a.minZ + a.maxZ) * 0.5f};
      Model(area, "Zone floor", middle + Vector3{0.f, 0.035f, 0.f},
            ClubBoxMesh({a.maxX - a.minX, 0.01f, a.maxZ - a.minZ}, palette::kSandShade));
      Model(area, "Zone boundary", middle, ZoneBoundaryMesh(a.maxX - a.minX, a.maxZ - a.minZ));
      PriceTagOptions options;
      options.unlockedObject = &area;
      options.volumeSize = {2.2f, 1.f, 2.2f};
      UnlockableObject& tag =
          PriceTag("Zone tag " + std::to_string(k), k == 0 ? nullptr : zoneAreas[k - 1], zone.tag, options);
      if (k > 0) tag.gameObject().SetActive(false);
      club_.zoneTags.push_back(&tag);
      zoneAreas.push_back(&area);
    }
    zoneAreas_ = zoneAreas;
    for (size_t g = 0; g < level_.seatGroups.size(); ++g) {
      GameObject& group = GameObject::Create("Seat group " + std::to_string(g), g == 0 ? nullptr : zoneAreas[g - 1]);
      auto& seatsZone = group.AddComponent<SeatsZone>();
      std::vector<UnlockableObject*> tags;
      for (size_t i = 0; i < level_.seatGroups[g].loungers.size(); ++i) {
        const Level::Lounger& l = level_.seatGroups[g].loungers[i];
        LoungerOptions lounger;
        lounger.extraPayAmount = l.extraPayAmount;
        PriceTagOptions options;
        options.sells = LoungerPrefab(lounger);
        UnlockableObject& tag = PriceTag("Lounger tag " + std::to_string(g) + "." + std::to_string(i), &group,
                                         {l.position, l.price}, options);
        tag.gameObject().transform().SetLocalEulerAngles({0.f, l.rotation, 0.f});
        club_.seats.push_back(tag.unlockedObject->GetComponent<Seat>());
        // The first group's tags are offered by the tutorial one at a time.
        if (g == 0) tag.gameObject().SetActive(false);
        tags.push_back(&tag);
      }
      seatsZone.seats = tags;
      seatsZones_.push_back(&seatsZone);
      club_.loungerTags.push_back(tags);
    }
    club_.seatsManager->player = club_.player;
    club_.seatsManager->seatsZones = seatsZones_;
    club_.seatsManager->unlockableZones = club_.zoneTags;
    club_.seatsManager->graph = &NavGraph::Get(Engine::Current());
    if (level_.nextBeach) BuildNextBeachTag(*level_.nextBeach);
  }

  // The last tag: a signpost to the next beach beside it, paid whole, shown once the club is
  // complete. What it sells is the beach beyond, so it shows nothing of its own.
  void BuildNextBeachTag(const Level::PriceTag& at) {
    GameObject& beyond = GameObject::Create("Next beach");
    PriceTagOptions options;
    options.unlockedObject = &beyond;
    options.volumeSize = {2.6f, 1.f, 2.6f};
    UnlockableObject& tag = PriceTag("Next beach tag", nullptr, at, options);
    tag.payWhole = true;
    GameObject& sign = Part(tag.gameObject(), "Sign", {0.f, 0.f, 2.f});
    Model(sign, "Post", {0.f, 1.f, 0.f}, ClubBoxMesh({0.2f, 2.f, 0.2f}, palette::kWood));
    GameObject& label = prefab::WorldCanvas(sign, "Sign label", {0.f, 2.3f, 0.f}, {2.6f, 0.8f});
    label.AddComponent<FaceCamera>();
    GameObject& cardObject = prefab::WorldElement(label, "Card", {2.6f, 0.8f});
    Image& card = cardObject.AddComponent<Image>();
    card.sprite = "rounded";
    card.color = palette::kGold;
    card.raycastTarget = false;
    Text& words = prefab::WorldElement(cardObject, "Words", {2.6f, 0.8f}).AddComponent<Text>();
    words.text = Tr("Next beach");
    words.fontSize = 0.5f;
    words.bold = true;
    words.color = palette::kInk;
    tag.gameObject().SetActive(false);
    club_.nextBeachTag = &tag;
    // A beach already bought is not sold again: the menu leads there.
    if (!ProgressFile::Current().IsOpen(level_.beachNumber + 1)) club_.seatsManager->nextBeachTag = &tag;
  }

  void BuildGuests() {
    GameObject& spawner = GameObject::Create("Guests");
    spawner.SetActive(false);  // the pool is built when the spawner wakes, once it is wired
    auto& manager = spawner.AddComponent<ClientManager>();
    manager.poolSize = level_.guests.poolSize;
    manager.maxRandomExtraClients = level_.guests.maxRandomExtraClients;
    manager.maxStressClients = level_.guests.maxStressClients;
    manager.minArrivalGap = level_.guests.minArrivalGap;
    manager.maxArrivalGap = level_.guests.maxArrivalGap;
    manager.minWavePause = level_.guests.minWavePause;
    manager.maxWavePause = level_.guests.maxWavePause;
    manager.startPosition = &Part("Entrance", level_.guests.entrance);
    manager.goHomePosition = &Part("Exit", level_.guests.exit);
    for (const Vector3& p : level_.guests.wanderPoints) manager.noSeatsTargets.push_back(&Part("Wander point", p));
    const struct GuestLook looks[] = {GuestLookA(), GuestLookB(), GuestLookC()};
    for (size_t i = 0; i < level_.guests.templates.size(); ++i) {
      const Level::GuestTemplate& t = level_.guests.templates[i];
      struct GuestLook look = looks[i % 3];
      look.swimwear = t.color;
      look.speed = t.speed;
      manager.clientsPrefabs.push_back(GuestPrefab(look));
    }
    club_.clientManager = &manager;
    guestSpawner_ = &spawner;
  }

  void BuildHelpers() {
    GameObject& hiring = GameObject::Create("Helpers");
    // No helper is made here: the manager gets a spawn point and a template, from which
    // SpawnHelpers makes helpers up to helperAmount.
    club_.helperManager = &hiring.AddComponent<HelperManager>();
    club_.helperManager->helperSpawnPosition = &Part("Helper spawn", level_.helperSpawn);
    club_.helperManager->helper = HelperPrefab();
  }

  void BuildUpgradeStand() {
    UpgradeStandOptions options;
    options.player = club_.player.get();
    options.settings = club_.settings.get();
    GameObject* stand = Instantiate(UpgradeStandPrefab(options));
    stand->transform().localPosition = level_.upgradeStand;
    club_.upgradeStand = stand;
    // The true argument also searches inactive children, so a shop that starts hidden is found.
    if (UpgradeStand* shop = stand->GetComponentInChildren<UpgradeStand>(true))
      club_.panels.push_back(shop->menuCanvas);
  }

  // Piece i goes to column i % 4 and row i / 4, 0.35 apart: piece 5 is in column 1 of row 1, at x
  // = z = -0.15.
  GameObject& MoneyPile(const std::string& name, const Level::MoneyPile& pile) {
    GameObject& root = Part(name, pile.position);
    for (int i = 0; i < pile.pieces; ++i) {
      // A small heap: rows of four, a little apart so the collector pulls them one by one.
      GameObject* piece = Instantiate(MoneyPiecePrefab(), &root);
      piece->SetActive(true);
      piece->transform().localPosition = {0.35f * static_cast<float>(i % 4) - 0.5f, 0.05f,
                                          0.35f * static_cast<float>(i / 4) - 0.5f};
    }
    return root;
  }

  void BuildTutorial() {
    // The arrow's reach covers the stand's volume: it hides as the shop opens under it.
    const Vector3 stand = UpgradeStandOptions{}.volumeSize;
    club_.arrow = Instantiate(TutorialArrowPrefab(std::max(stand.x, stand.z) * 0.5f + 0.1f));
    club_.startingMoney = &MoneyPile("Starting money", level_.startingMoney);
    club_.extraMoney = &MoneyPile("Extra money", level_.extraMoney);
    club_.extraMoney->SetActive(false);  // the tutorial hands it out with the helpers
    GameObject& tutorialObject = GameObject::Create("Tutorial");
    Tutorial& t = tutorialObject.AddComponent<Tutorial>();
    UnlockableObject* firstZone = club_.zoneTags.empty() ? nullptr : club_.zoneTags.front();
    t.player = club_.player;
    t.firstZone = firstZone;
    t.firstZoneCollider = firstZone ? firstZone->GetComponent<Collider>() : nullptr;
    t.vcam = club_.mainCamera;
    t.minFOV = level_.camera.minFOV;
    t.maxFOV = level_.camera.maxFOV;
    t.extraMoney = club_.extraMoney;
    t.arrow = club_.arrow;
    t.arrowOffset = level_.tutorial.arrowOffset;
    t.unlockTable = club_.tableTag;
    t.washingMachine = club_.washingMachine;
    t.table = club_.table;
    t.seatsManager = club_.seatsManager;
    const std::vector<Seat*>& seats = club_.seats;
    t.firstSeat = seats[static_cast<size_t>(level_.tutorial.firstSeat)];
    t.secondSeat = seats[static_cast<size_t>(level_.tutorial.secondSeat)];
    t.thirdSeat = seats[static_cast<size_t>(level_.tutorial.thirdSeat)];
    t.upgradeStand = club_.upgradeStand->GetComponent<UpgradeStand>();
    t.stackmanager = club_.characterStack;
    // What the shop offers as the tutorial goes on: the towel places from the first visit, then
    // the laundry's rows one by one, and the helpers' tab when the helpers are introduced.
    if (UpgradeUI* ui = club_.upgradeStand->GetComponentInChildren<UpgradeUI>(true)) {
      for (size_t i = 1; i < ui->upgradeButtons.size(); ++i)
        t.upgradeMenu.push_back(&ui->upgradeButtons[i]->gameObject());
      t.upgradeMenu.push_back(&ui->header[0]->gameObject());
    }
    t.guideCamera = club_.guideCamera;
    // The level's guests once the tutorial lets them come freely (the first beach's stay is
    // handed over in the order it always was).
    t.playClientTimeA = level_.settings.minClientTime;
    t.playClientTimeB = level_.settings.maxClientTime;
    t.playMaxStressClients = level_.guests.playMaxStressClients;
    t.playMaxRandomExtraClients = level_.guests.playMaxRandomExtraClients;
    t.money = club_.startingMoney;
    club_.tutorial = &t;
    BuildTutorialGuide(club_, *club_.pages.progressCanvas);
    BuildSaveNotice(club_, *club_.pages.menuUI);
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
    club_.gameManager->beachNumber = level_.beachNumber;
    club_.gameManager->hasNextBeach = level_.nextBeach.has_value();

    ClubProgress& progress = GameObject::Create("Club progress").AddComponent<ClubProgress>();
    progress.player = &player;
    progress.seatsManager = club_.seatsManager;
    progress.settings = club_.settings;
    progress.loadingScreen = club_.pages.loadingScreen;
    progress.awayPanel = club_.pages.awayPanel;
    progress.awayText = club_.pages.awayText;
    progress.beach = level_.beachNumber;
    club_.pages.awayButton->onClick.Subscribe(&progress, &ClubProgress::CloseAwayPanel);
    club_.progress = &progress;

    Settings& s = *club_.settings;
    const Level::Tuning& t = level_.settings;
    s.player = &player;
    s.helperManager = club_.helperManager;
    s.washingMachine = club_.washingMachine;
    s.extraWashingMachines = club_.extraWashingMachines;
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
  std::vector<SeatsZone*> seatsZones_;
  std::vector<GameObject*> zoneAreas_;
  Ref<WashingMachineManager> washerPanel_;
  // Set in BuildGuests, which therefore has to run before Wire switches the spawner on.
  GameObject* guestSpawner_ = nullptr;
  CameraFollow* trail_ = nullptr;
};

}  // namespace

// The layers are applied before the scene's objects exist. The Builder is a temporary that fills
// club by reference while LoadScene runs, so the callback must be finished when LoadScene returns:
// the scan needs the obstacles, and the caller gets the handles.
ClubScene BuildClubScene(Engine& engine, const Level& level) {
  ClubScene club;
  ApplyLevelLayers(engine, level.layers);
  engine.LoadScene([&] { Builder(level, club).Build(); });
  // The first navigation mesh, before anyone walks; purchases rescan it.
  NavGraph::Get(engine).Scan();
  return club;
}

}  // namespace lido
