/*
 * Builds a headless scene holding just the objects that the game flow needs and wires them to each
 * other by hand, so tests can play it and look at each page. A test asks the fixture for a scene
 * with chosen starting values; the values are copied onto the player record, settings, table and
 * tutorial before a frame has run. The test then steps the scene's world itself and reads the
 * result through the scene's pointers. The fixture also counts raises of the game's static events,
 * which outlive a scene, so its teardown drops the scene first and then its own subscriptions.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/virtual_camera.h"
#include "engine/physics/collider.h"
#include "engine/platform/analytics.h"
#include "engine/platform/haptics.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/club/clean_towels_table.h"
#include "game/club/seats_manager.h"
#include "game/club/seats_zone.h"
#include "game/club/unlockable_object.h"
#include "game/club/washing_machine.h"
#include "game/core/game_manager.h"
#include "game/core/player.h"
#include "game/core/settings.h"
#include "game/guests/helper_manager.h"
#include "game/guests/seat.h"
#include "game/level/lounger_prefab.h"
#include "game/level/price_tag_prefab.h"
#include "game/level/washing_machine_prefab.h"
#include "game/presentation/config_button.h"
#include "game/progression/tutorial.h"
#include "game/progression/upgrade_stand.h"
#include "tests/support/headless_world.h"

namespace lido::test {

// What the level would give the game flow: the record's starting values and the tuned settings.
struct SceneValues {
  int failCounter = 0;
  int highscore = 0;
  int level = 1;
  int money = 0;
  int tutorialStep = 0;
  // The number of towel objects made on the table. It is independent of the two capacities below:
  // by default there are 8 towels, while the table and the settings both start at a capacity of 4.
  int tablePlaces = 8;
  // Goes to the table itself, whereas tableCapacity goes to the settings, so a test can start with
  // the two apart.
  int tableCurrentCapacity = 4;
  int tableCapacity = 4;
  float cleaningTime = 3.f;
  float cleaningTimeDelta = 0.2f;
  float helperCleaningTime = 4.f;
  float helperCleaningTimeDelta = 0.5f;
  int helperAmount = 0;
  int helperMaxStack = 3;
  float washingTime = 3.f;
  int washingCapacity = 5;
  // One zone tag is made for each price, in this order: ZoneTag0 costs 100 and unlocks Zone0. An
  // empty list is allowed and leaves the tutorial without a first zone.
  std::vector<int> zonePrices = {100, 250, 400};
  // Lounger tags of one seat group, none on offer at the start.
  int loungerTags = 0;
};

// The game flow's part of the club: manager, player record with its loading screen, settings,
// the seat registry, the tutorial, the towel table, the machine, the helper spawner and the
// menu pages; the loungers on offer come from the real lounger prefab. The scene is built at
// once; nothing has run a frame yet. (Not the game's own ClubScene: this one wires only the
// game flow, so its tests can see every page.)
class GameFlowScene {
 public:
  // The pointers below are still null when this body starts and are filled by Create inside the
  // world's build step. A test can therefore change any field before its first step.
  explicit GameFlowScene(const SceneValues& v = {}) {
    world.Build([&] { Create(v); });
  }

  // Declared first, so it is destroyed last. The raw pointers below refer to objects made in this
  // world and must not be used once the scene is gone.
  HeadlessWorld world;
  GameManager* manager = nullptr;
  Player* player = nullptr;
  Settings* settings = nullptr;
  SeatsManager* seats = nullptr;
  Tutorial* tutorial = nullptr;
  UnlockableObject* unlockableTable = nullptr;
  CleanTowelsTable* table = nullptr;
  WashingMachine* machine = nullptr;
  HelperManager* helpers = nullptr;
  ConfigButton* configBtn = nullptr;
  GameObject* loadingScreen = nullptr;
  Image* fill = nullptr;
  std::vector<UnlockableObject*> zones;
  std::vector<UnlockableObject*> loungerTags;
  Text* levelText = nullptr;
  Text* coinsText = nullptr;
  Text* highscoreText = nullptr;
  Text* levelEndingCoins = nullptr;
  // Keyed by the names in Create's page table, such as "MainMenu"; the manager's fields refer to
  // the same objects.
  std::map<std::string, GameObject*> pages;

  // Tells the page's own switch only: a page that is on under a parent that is off still counts as
  // shown.
  bool Shown(const std::string& name) { return Page(name).activeSelf(); }
  // An unknown name throws std::out_of_range instead of adding an empty entry, so a misspelt page
  // fails the test at once.
  GameObject& Page(const std::string& name) { return *pages.at(name); }
  // Gives indices into cleanTowels in rising order: with eight towels of which the first four are
  // on, the result is 4, 5, 6, 7.
  std::vector<int> HiddenTowels() const {
    std::vector<int> hidden;
    for (int i = 0; i < static_cast<int>(table->cleanTowels.size()); ++i) {
      if (!table->cleanTowels[i]->activeSelf()) hidden.push_back(i);
    }
    return hidden;
  }

 private:
  GameObject& Obj(const std::string& name, GameObject* parent = nullptr) { return world.Object(name, parent); }
  // A price tag from the game's prefab.
  UnlockableObject* Tag(const std::string& name, const PriceTagOptions& options) {
    // PriceTagPrefab returns a builder, and calling that with a null parent makes the tag.
    GameObject* tag = PriceTagPrefab(options)(nullptr);
    tag->name = name;
    return tag->GetComponent<UnlockableObject>();
  }

  void Create(const SceneValues& v) {
    manager = &Obj("GameManager").AddComponent<GameManager>();
    player = &Obj("Player").AddComponent<Player>();
    settings = &Obj("Settings").AddComponent<Settings>();
    seats = &Obj("SeatsManager").AddComponent<SeatsManager>();
    tutorial = &Obj("Tutorial").AddComponent<Tutorial>();
    table = &Obj("CleanTowelsTable").AddComponent<CleanTowelsTable>();
    // Made after the table, because the prefab takes the table's pointer among its options.
    machine = WashingMachinePrefab({.towelsTable = table})(nullptr)->GetComponent<WashingMachine>();
    machine->gameObject().name = "WashingMachine";
    helpers = &Obj("HelperManager").AddComponent<HelperManager>();

    GameObject& canvas = Obj("Canvas");
    WashingMachinePanelPrefab()(&canvas);
    loadingScreen = &Obj("LoadingScreen", &canvas);
    fill = &Obj("LoadingFill", loadingScreen).AddComponent<Image>();
    fill->fillAmount = 0.5f;  // whatever the scene shows before the routine starts
    loadingScreen->SetActive(false);
    // Each row pairs a page's name with the manager field that refers to it, so a new page needs
    // one more row here and nothing in the loop.
    const struct {
      const char* name;
      Ref<GameObject> GameManager::*field;
    } pageFields[] = {
        {"TapToPlay", &GameManager::TapToPlay},
        {"SkipLevel", &GameManager::skipLevelButton},
        {"LevelWin", &GameManager::LevelwinCanvas},
        {"MainMenu", &GameManager::MainMenuCanvas},
        {"Progress", &GameManager::progressCanvas},
        {"GameOver", &GameManager::GameOverCanvas},
        {"NewHighScore", &GameManager::NewHighScore},
        {"MenuUI", &GameManager::MenuUI},
        {"Title", &GameManager::title},
    };
    for (const auto& page : pageFields) {
      pages[page.name] = &Obj(page.name, &canvas);
      manager->*page.field = pages[page.name];
    }
    // Each row names two fields for one label, the scene's own pointer and the manager's
    // reference; the loop sets both to the same Text.
    const struct {
      const char* name;
      Text* GameFlowScene::*label;
      Ref<Text> GameManager::*field;
    } labelFields[] = {
        {"LevelText", &GameFlowScene::levelText, &GameManager::levelText},
        {"CoinsText", &GameFlowScene::coinsText, &GameManager::coinsText},
        {"HighscoreText", &GameFlowScene::highscoreText, &GameManager::highscore},
        {"LevelEndingCoins", &GameFlowScene::levelEndingCoins, &GameManager::levelEndingCoins},
    };
    for (const auto& label : labelFields) {
      this->*label.label = &Obj(label.name, &canvas).AddComponent<Text>();
      manager->*label.field = this->*label.label;
    }
    configBtn = &Obj("ConfigButton", &canvas).AddComponent<ConfigButton>();
    manager->configBtn = configBtn;
    manager->player = player;

    unlockableTable = Tag("TableTag", {.price = 30, .unlockedObject = &Obj("TableModel")});
    for (size_t k = 0; k < v.zonePrices.size(); ++k) {
      const std::string n = std::to_string(k);
      zones.push_back(Tag("ZoneTag" + n, {.price = v.zonePrices[k], .unlockedObject = &Obj("Zone" + n)}));
    }
    seats->player = player;
    seats->unlockableZones = zones;
    if (v.loungerTags > 0) {
      SeatsZone& group = Obj("SeatGroup").AddComponent<SeatsZone>();
      for (int n = 0; n < v.loungerTags; ++n) {
        // The tag sells a prefab instead of unlocking a ready object, yet the next line already
        // renames unlockedObject, so the prefab must have filled that field by the time Tag
        // returns.
        UnlockableObject* lounger = Tag("LoungerTag" + std::to_string(n), {.price = 20, .sells = LoungerPrefab()});
        lounger->unlockedObject->name = "Lounger" + std::to_string(n);
        lounger->gameObject().SetActive(false);
        loungerTags.push_back(lounger);
      }
      group.seats = loungerTags;
      seats->seatsZones.push_back(&group);
    }

    player->loadingScreen = loadingScreen;
    player->fillLoadingImage = fill;
    player->tutorial = tutorial;
    player->unlockableTable = unlockableTable;
    player->seatsManager = seats;
    player->settings = settings;
    player->failCounter = v.failCounter;
    player->highscore = v.highscore;
    player->level = v.level;
    player->money = v.money;
    // The same step goes to the record here and to the tutorial below, so that the two agree from
    // the start.
    player->tutorialStep = v.tutorialStep;
    tutorial->player = player;
    tutorial->currentTutorialStep = v.tutorialStep;
    tutorial->unlockTable = unlockableTable;
    // Calling front() on an empty vector is undefined, so a scene without zones gets null here and
    // for the collider.
    tutorial->firstZone = zones.empty() ? nullptr : zones.front();
    tutorial->firstZoneCollider = zones.empty() ? nullptr : zones.front()->GetComponent<Collider>();
    tutorial->table = table;
    tutorial->washingMachine = machine;
    tutorial->seatsManager = seats;
    tutorial->vcam = &Obj("MainCamera").AddComponent<VirtualCamera>();
    tutorial->guideCamera = &Obj("GuideCamera").AddComponent<VirtualCamera>();
    GameObject& stand = Obj("UpgradeStand");
    tutorial->upgradeStand = &stand.AddComponent<UpgradeStand>();
    tutorial->upgradeStand->menuCanvas = &Obj("UpgradeMenu", &stand);
    tutorial->arrow = &Obj("Arrow");
    tutorial->money = &Obj("StartingMoney");
    tutorial->extraMoney = &Obj("ExtraMoney");

    for (int i = 0; i < v.tablePlaces; ++i)
      table->cleanTowels.push_back(&Obj("Towel" + std::to_string(i), &table->gameObject()));
    table->currentCapacity = v.tableCurrentCapacity;

    // A plain object stands for each helper, enough to see that one was spawned. The lambda keeps
    // this scene's address, so the scene must not be moved or copied; the fixture holds it by
    // unique_ptr.
    helpers->helper = [this](GameObject* parent) { return &world.Object("Helper", parent); };
    helpers->helperSpawnPosition = &Obj("HelperSpawn");

    settings->player = player;
    settings->helperManager = helpers;
    settings->washingMachine = machine;
    settings->table = table;
    settings->tableCapacity = v.tableCapacity;
    settings->cleaningTime = v.cleaningTime;
    settings->cleaningTimeDelta = v.cleaningTimeDelta;
    settings->helperCleaningTime = v.helperCleaningTime;
    settings->helperCleaningTimeDelta = v.helperCleaningTimeDelta;
    settings->helperAmount = v.helperAmount;
    settings->helperMaxStack = v.helperMaxStack;
    settings->washingTime = v.washingTime;
    settings->washingCapacity = v.washingCapacity;
  }
};

// Each test gets its own data folder and recorders, and leaves the game's static events as it
// found them.
class GameFlowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The scene goes first, while the counters are still subscribed, so an event raised during its
    // destruction is still counted.
    scene.reset();
    // UnsubscribeAll removes the handlers registered under this fixture only. An event passed to
    // Count has to be in this list, or its handler stays on the static event after the test.
    for (Event<>* e : {&GameManager::OnNextLevel, &GameManager::OnPrepareLevel, &GameManager::OnLevelWin,
                       &GameManager::OnLevelEnd, &GameManager::OnLevelFail, &GameManager::OnSetLevelStats,
                       &GameManager::OnCollectCoin, &Settings::OnValuesChanged}) {
      e->UnsubscribeAll(this);
    }
  }

  GameFlowScene& Build(const SceneValues& v = {}) {
    // Without this reset, make_unique would build the new scene while the old one is still alive.
    // References taken from an earlier Build are invalid from here on.
    scene.reset();
    scene = std::make_unique<GameFlowScene>(v);
    return *scene;
  }
  // Counts the raises of an event from now on.
  std::shared_ptr<int> Count(Event<>& event) {
    // Shared by the handler and the test, so the number stays valid whichever of them lets go
    // first.
    auto count = std::make_shared<int>(0);
    event.Subscribe(this, [count] { ++*count; });
    return count;
  }

  // Declared before the recorders and the scene, so the folder is in place before a scene is built
  // and outlasts all of them.
  ScopedDataFolder folder;
  AnalyticsRecorder analytics;
  HapticsRecorder haptics;
  // Empty until the test calls Build, so a test that needs no scene pays for none.
  std::unique_ptr<GameFlowScene> scene;
};

}  // namespace lido::test
