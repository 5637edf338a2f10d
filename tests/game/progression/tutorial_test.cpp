/*
 * Drives the tutorial through a small headless club and checks what the player would notice at
 * each step: tags on offer, arrow, guide camera, price texts, stand entries and field of view.
 * TutorialClub builds and wires the world; the tests then set game state by hand, or move the
 * character onto things, and advance frames so that the tutorial reacts. The data folder and the
 * event recorder belong to the fixture and so outlast a club built inside a test. The last test
 * relies on this when a second club restores the progress of the first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera/virtual_camera.h"
#include "engine/nav/nav_graph.h"
#include "engine/physics/collider.h"
#include "engine/platform/analytics.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/avatar/stackmanager.h"
#include "game/club/clean_towels_table.h"
#include "game/club/seats_manager.h"
#include "game/club/seats_zone.h"
#include "game/club/unlockable_object.h"
#include "game/club/washing_machine.h"
#include "game/core/game_manager.h"
#include "game/core/player.h"
#include "game/guests/client_manager.h"
#include "game/guests/helper.h"
#include "game/guests/helper_manager.h"
#include "game/guests/seat.h"
#include "game/level/helper_prefab.h"
#include "game/level/lounger_prefab.h"
#include "game/level/price_tag_prefab.h"
#include "game/level/tutorial_arrow_prefab.h"
#include "game/level/upgrade_stand_prefab.h"
#include "game/progression/tutorial.h"
#include "game/progression/upgrade_button.h"
#include "game/progression/upgrade_stand.h"
#include "game/progression/upgrade_ui.h"
#include "tests/support/club_kit.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

using test::ClubKit;
using test::HeadlessWorld;
using SeatState = Seat::currentState;
using MachineState = WashingMachine::CurrentState;

// The tutorial's club: the table tag, seat group 0 with five lounger tags (none on offer),
// the first zone tag, the machine, the table, the shop, both cameras and the arrow.
struct TutorialClub {
  // The objects are created inside Build and the graph is prepared afterwards. The walkable area
  // has to be in the list before Scan runs, or the scan would not take it in and the helper of the
  // last test would lack ground to walk on.
  TutorialClub() {
    world.Build([&] { Create(); });
    NavGraph& graph = NavGraph::Get(world.engine());
    graph.walkableAreas.push_back({{0.f, 0.f, 0.f}, {80.f, 0.f, 80.f}});
    graph.Scan();
  }

  // Holds the engine in which the objects live. The raw pointers below are borrowed from it and
  // are good for as long as the club exists.
  HeadlessWorld world;
  Tutorial* tutorial = nullptr;
  Player* player = nullptr;
  Settings* settings = nullptr;
  ClientManager* clients = nullptr;
  SeatsZone* group = nullptr;
  // tags[k] and loungers[k] belong together: the lounger is the Seat found below the root object
  // of the tag with the same index.
  std::vector<UnlockableObject*> tags;
  std::vector<Seat*> loungers;
  UnlockableObject* tableTag = nullptr;
  UnlockableObject* firstZone = nullptr;
  // Starts hidden and comes on offer once the five tags of group 0 are showing.
  UnlockableObject* secondZone = nullptr;
  WashingMachine* machine = nullptr;
  CleanTowelsTable* table = nullptr;
  Stackmanager* character = nullptr;
  VirtualCamera* vcam = nullptr;
  VirtualCamera* guide = nullptr;
  HelperManager* helpers = nullptr;

  // Reads the tag's own active flag, which stays set after a purchase. A bought tag therefore
  // still counts as offered: with tag 0 bought and tag 1 newly shown, OfferedCount gives 2.
  bool Offered(int k) const { return tags[k]->gameObject().activeSelf(); }
  int OfferedCount() const {
    int n = 0;
    for (int k = 0; k < 5; ++k) n += Offered(k) ? 1 : 0;
    return n;
  }
  // Calls PaySeat directly, so the character need not stand on the tag. The tag is switched on
  // first because the lounger tags start out inactive.
  void Buy(int k) {
    tags[k]->gameObject().SetActive(true);
    tags[k]->PaySeat();
  }
  bool StandShown() const { return tutorial->upgradeStand->gameObject().activeSelf(); }
  // Counts the entries' own flags, so the result does not depend on whether the menu around them
  // is open.
  int MenuEntriesShown() const {
    int n = 0;
    for (const auto& entry : tutorial->upgradeMenu) n += entry->activeSelf() ? 1 : 0;
    return n;
  }

 private:
  void Create() {
    settings = &ClubKit::MakeSettings();
    ClubKit::MakePool();
    player = &GameObject::Create("Player").AddComponent<Player>();
    ClubKit::MakeGameManager(*player);
    clients = &GameObject::Create("ClientManager").AddComponent<ClientManager>();
    auto& seats = GameObject::Create("SeatsManager").AddComponent<SeatsManager>();
    // Player, seats manager and settings refer to one another, so the objects are made first and
    // linked afterwards.
    seats.player = player;
    player->seatsManager = &seats;
    player->settings = settings;
    settings->player = player;
    helpers = &GameObject::Create("HelperManager").AddComponent<HelperManager>();
    // The real helper prefab, since the last test hires one and waits for it to walk to a lounger
    // and clean it.
    helpers->helper = HelperPrefab();
    helpers->helperSpawnPosition = &GameObject::Create("HelperSpawn");
    settings->helperManager = helpers;

    // A price of 0 lets the tags be bought whatever money the player holds, which keeps money out
    // of the steps that are about buying.
    PriceTagOptions free;
    free.price = 0;
    free.sells = [](GameObject* parent) { return &GameObject::Create("TableModel", parent); };
    tableTag = PriceTagPrefab(free)(nullptr)->GetComponent<UnlockableObject>();
    tableTag->transform().localPosition = {20.f, 0.f, 20.f};

    group = &GameObject::Create("SeatGroup0").AddComponent<SeatsZone>();
    // The same options serve the loungers; what is sold changes and the price stays 0.
    free.sells = LoungerPrefab();
    for (int k = 0; k < 5; ++k) {
      GameObject* root = PriceTagPrefab(free)(nullptr);
      // Loungers stand 4 units apart along x, so k = 3 is at x = 12. The gap lets the character
      // stand on one tag at a time.
      root->transform().localPosition = {4.f * static_cast<float>(k), 0.f, -12.f};
      root->SetActive(false);
      tags.push_back(root->GetComponent<UnlockableObject>());
      // The root was switched off one line earlier, so the search has to include inactive children
      // to find the Seat.
      loungers.push_back(root->GetComponentInChildren<Seat>(true));
    }
    group->seats = tags;
    seats.seatsZones = {group};
    PriceTagOptions zone;
    // This price is what the zone's text shows after the tutorial, and what takes the money from
    // 500 to 350 in the scripted run.
    zone.price = 150;
    zone.sells = [](GameObject* parent) { return &GameObject::Create("Zone", parent); };
    firstZone = PriceTagPrefab(zone)(nullptr)->GetComponent<UnlockableObject>();
    secondZone = PriceTagPrefab(zone)(nullptr)->GetComponent<UnlockableObject>();
    secondZone->gameObject().SetActive(false);
    firstZone->transform().localPosition = {-20.f, 0.f, -20.f};
    secondZone->transform().localPosition = {-26.f, 0.f, -20.f};
    seats.unlockableZones = {firstZone, secondZone};

    GameObject& tableObject = GameObject::Create("Table");
    tableObject.transform().localPosition = {0.f, 0.f, 10.f};
    table = &tableObject.AddComponent<CleanTowelsTable>();
    machine = &ClubKit::MakeWashingMachine(table, {10.f, 0.f, 10.f});
    // Six towel objects against a capacity of 2 leave table places to sell; the scripted run buys
    // one and goes from 2 to 3. The capacity is set on the table and in the settings alike, so
    // that both start from the same number.
    for (int i = 0; i < 6; ++i) table->cleanTowels.push_back(&GameObject::Create("Towel", &tableObject));
    table->currentCapacity = 2;
    settings->table = table;
    settings->tableCapacity = 2;
    settings->washingMachine = machine;
    settings->washingTime = 3.f;
    settings->washingCapacity = 3;
    settings->cleaningTimeDelta = 0.2f;
    settings->helperCleaningTimeDelta = 0.5f;
    settings->washingTimeDelta = 0.2f;
    // Far from the tags, the table and the machine, so nothing is touched until a test moves the
    // character. walkAway in the last test returns to this spot.
    character = &ClubKit::MakeWorker("Character", {60.f, 0.f, 60.f});

    UpgradeStandOptions shop;
    shop.player = player;
    shop.settings = settings;
    GameObject* stand = UpgradeStandPrefab(shop)(nullptr);
    stand->transform().localPosition = {-10.f, 0.f, 10.f};

    vcam = &GameObject::Create("MainVirtualCamera").AddComponent<VirtualCamera>();
    guide = &GameObject::Create("GuideCamera").AddComponent<VirtualCamera>();
    // The higher priority makes the guide camera win over the main one while it is active;
    // switching its object off gives the view back.
    guide->Priority = vcam->Priority + 10;

    tutorial = &GameObject::Create("Tutorial").AddComponent<Tutorial>();
    tutorial->player = player;
    tutorial->firstZoneCollider = firstZone->GetComponent<Collider>();
    tutorial->firstZone = firstZone;
    tutorial->vcam = vcam;
    tutorial->guideCamera = guide;
    tutorial->extraMoney = &GameObject::Create("ExtraMoney");
    tutorial->extraMoney->SetActive(false);
    tutorial->money = &GameObject::Create("StartMoney");
    tutorial->arrow = TutorialArrowPrefab()(nullptr);
    tutorial->unlockTable = tableTag;
    tutorial->washingMachine = machine;
    tutorial->table = table;
    tutorial->seatsManager = &seats;
    // The first three loungers are handed over one by one; the group with all five is reached
    // through the seats manager.
    tutorial->firstSeat = loungers[0];
    tutorial->secondSeat = loungers[1];
    tutorial->thirdSeat = loungers[2];
    tutorial->upgradeStand = stand->GetComponent<UpgradeStand>();
    tutorial->stackmanager = character;
    player->tutorial = tutorial;
    player->unlockableTable = tableTag;
    // The menu holds the button objects in the order of the UI's list, so entry 0 is the towel
    // place that the last test buys first. The search includes inactive children because the menu
    // may be closed at this point.
    for (Button* b : stand->GetComponentInChildren<UpgradeUI>(true)->upgradeButtons) {
      tutorial->upgradeMenu.push_back(&b->gameObject());
    }
  }
};

// Both members are constructed before a test body runs and destroyed after it, so clubs built one
// after another in the same test share the folder and the recorder.
class TutorialTest : public ::testing::Test {
 protected:
  // Keeps the labels of the GameFinished events in the order they were recorded and drops events
  // of other kinds.
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    for (const AnalyticsEvent& e : analytics.events()) {
      if (e.kind == AnalyticsEvent::Kind::GameFinished) labels.push_back(e.levelLabel);
    }
    return labels;
  }
  ScopedDataFolder folder;
  AnalyticsRecorder analytics;
};

TEST_F(TutorialTest, StartsAtStepZeroWithTheShopHiddenAndTheFirstZoneClosed) {
  TutorialClub club;
  club.tutorial->currentTutorialStep = 4;  // whatever the scene held
  // The first frame resets the tutorial, so a step set before it is lost. Tests that restore a
  // step run some frames first for this reason.
  club.world.Step();
  EXPECT_EQ(club.tutorial->currentTutorialStep, 0);
  EXPECT_FALSE(club.tutorial->arrow->activeSelf());
  EXPECT_FALSE(club.guide->gameObject().activeSelf());
  EXPECT_FALSE(club.StandShown());
  // With its collider off the zone cannot be bought by standing on it while the tutorial is
  // running.
  EXPECT_FALSE(club.firstZone->GetComponent<Collider>()->enabled());
  EXPECT_EQ(club.vcam->lens.FieldOfView, 50.f);
  // Equal limits leave no spread in the guests' time during the tutorial.
  EXPECT_EQ(club.settings->minClientTime, 5.f);
  EXPECT_EQ(club.settings->maxClientTime, 5.f);
  EXPECT_EQ(club.clients->maxRandomExtraClients, 0);
}

// Changes the world by one condition at a time and steps a frame after it. Where a step has a
// tempting but insufficient condition, the test tries that first and checks that the number stays
// put.
TEST_F(TutorialTest, LeadsTheFirstPlayStepByStepAndZoomsOutToSixtyFive) {
  TutorialClub club;
  Tutorial& t = *club.tutorial;
  club.world.Step(2);

  // 0: the table is bought.
  club.tableTag->PaySeat();
  club.world.Step();
  EXPECT_EQ(t.currentTutorialStep, 1);
  // The label carries the step just completed, not the one reached: going from 0 to 1 records 0.
  EXPECT_EQ(Labels(), std::vector<std::string>{"TutorialStep:0"});
  EXPECT_TRUE(club.Offered(0));
  EXPECT_EQ(club.OfferedCount(), 1);
  EXPECT_EQ(club.firstZone->priceText->text, "??");
  EXPECT_EQ(club.clients->maxStressClients, 1);
  EXPECT_TRUE(t.arrow->activeSelf());
  EXPECT_EQ(t.arrow->transform().position(), club.tags[0]->transform().position() + t.arrowOffset);
  EXPECT_TRUE(club.guide->gameObject().activeSelf());
  // The guide camera is still on one frame after the step and has to be gone 1.6 s later.
  club.world.StepSeconds(1.6f);
  EXPECT_FALSE(club.guide->gameObject().activeSelf());

  // 1 and 2: the first lounger is used, then cleaned (cleaning alone is not enough).
  club.Buy(0);
  // Setting the state by hand stands in for a guest who used the lounger and left.
  club.loungers[0]->ChangeState(SeatState::dirty);
  club.world.Step();
  EXPECT_EQ(t.currentTutorialStep, 2);
  club.loungers[0]->ChangeState(SeatState::cleaning);
  club.world.Step(3);
  EXPECT_EQ(t.currentTutorialStep, 2);
  club.loungers[0]->ChangeState(SeatState::cleanNoTowel);
  club.world.Step();
  EXPECT_EQ(t.currentTutorialStep, 3);
  EXPECT_EQ(t.arrow->transform().position(), club.machine->transform().position() + t.arrowOffset);

  // 3: clean towels count only after the machine was seen washing.
  club.character->StackUp(club.character->transform().position(), true, 1);
  club.world.Step(2);
  EXPECT_EQ(t.currentTutorialStep, 3);
  club.character->StackDown(club.character->transform().position(), true, 1);
  club.machine->currentState = MachineState::washing;
  // This frame lets the tutorial see the machine at work. Setting the state to washing and back to
  // free without a frame between them would go unnoticed.
  club.world.Step();
  club.machine->currentState = MachineState::free;
  // Switched off by hand, so that finding it on again proves the tutorial showed it anew and did
  // not just leave it from before.
  t.arrow->SetActive(false);
  club.world.Step();
  EXPECT_TRUE(t.arrow->activeSelf()) << "points at the table once the wash is done";
  EXPECT_EQ(t.arrow->transform().position(), club.table->transform().position() + t.arrowOffset);
  club.world.StepSeconds(0.3f);
  club.character->StackUp(club.character->transform().position(), true, 1);
  club.world.Step();
  EXPECT_EQ(t.currentTutorialStep, 4);
  EXPECT_TRUE(club.Offered(1));
  EXPECT_EQ(club.OfferedCount(), 2);

  // 4: the second lounger is bought; the stand appears with every entry off.
  club.Buy(1);
  club.world.Step();
  EXPECT_EQ(t.currentTutorialStep, 5);
  EXPECT_TRUE(club.StandShown());
  EXPECT_EQ(club.MenuEntriesShown(), 0);

  // 5: 30 money is enough; the first entry opens and two more loungers follow a second later.
  club.world.Step(3);
  EXPECT_EQ(t.currentTutorialStep, 5);
  EXPECT_EQ(club.clients->maxStressClients, 3);
  // Exactly the limit, and also the price of the first towel place at a table capacity of 2, so
  // the entry that opens can be paid for.
  club.player->money = 30;
  club.world.Step();
  EXPECT_EQ(t.currentTutorialStep, 6);
  EXPECT_EQ(club.MenuEntriesShown(), 1);
  EXPECT_EQ(club.OfferedCount(), 2);
  // Just past the one-second delay: the count goes from 2 to 4 as tags 2 and 3 appear.
  club.world.StepSeconds(1.05f);
  EXPECT_EQ(club.OfferedCount(), 4);

  // 6: tags 2 and 3 bought with few towels carried; the tutorial finishes in the same frame.
  club.character->StackDown(club.character->transform().position(), true, 1);
  club.Buy(2);
  club.Buy(3);
  // Cleared just before the deciding frame, so the counts below speak of that frame alone. Step 6
  // and the finish must each be recorded once in it.
  analytics.Clear();
  club.world.Step();
  EXPECT_EQ(t.currentTutorialStep, 7);
  const std::vector<std::string> labels = Labels();
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "TutorialStep:6"), 1);
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "TutorialStep:7-Finished"), 1);
  EXPECT_TRUE(club.firstZone->GetComponent<Collider>()->enabled());
  EXPECT_EQ(club.firstZone->priceText->text, "150");
  EXPECT_EQ(club.MenuEntriesShown(), 4);
  EXPECT_EQ(club.settings->maxClientTime, 8.f);
  EXPECT_EQ(club.settings->minClientTime, 12.f);
  EXPECT_EQ(club.clients->maxRandomExtraClients, 4);

  // The rest of the group goes on offer, the view zooms out and the tutorial switches off.
  club.world.StepSeconds(1.1f);
  EXPECT_EQ(club.OfferedCount(), 5);
  EXPECT_TRUE(club.secondZone->gameObject().activeSelf()) << "every tag of group 0 is on offer";
  // Strictly between the two ends, which shows that the zoom moves gradually and does not jump to
  // 65.
  EXPECT_GT(club.vcam->lens.FieldOfView, 50.f);
  EXPECT_LT(club.vcam->lens.FieldOfView, 65.f);
  // The tutorial switches itself off when the zoom is done. The limit of 600 frames makes a stuck
  // zoom fail the test and not hang it.
  ASSERT_TRUE(club.world.StepUntil([&] { return !t.enabled(); }, 600));
  EXPECT_EQ(club.vcam->lens.FieldOfView, 65.f);
  EXPECT_EQ(club.player->tutorialStep, 7);
  // Three seconds after the finish the arrow turns to the stand, even with the tutorial off.
  club.world.StepSeconds(2.f);
  EXPECT_TRUE(club.tutorial->extraMoney->activeSelf());
  EXPECT_EQ(t.arrow->transform().position(), club.tutorial->upgradeStand->transform().position() + t.arrowOffset);
}

// Carrying four towels blocks the usual way out of step 6. With the same armful a table capacity
// of 2 stays at 6, and a capacity of 3 moves on to 7.
TEST_F(TutorialTest, StepSixWithAnArmfulCompletesOnlyThroughABiggerTable) {
  const struct {
    int capacity;
    bool completes;
  } cases[] = {{2, false}, {3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.capacity);
    TutorialClub club;
    club.world.Step();
    club.tutorial->SetTutorialStep(6);
    club.tutorial->currentTutorialStep = 6;  // back at 6, as if it had just been reached
    // Restoring step 6 also runs the finish, so the tutorial is switched on explicitly to make
    // sure the next frame evaluates the step.
    club.tutorial->SetEnabled(true);
    club.world.Step();
    for (int k = 2; k < 4; ++k) club.Buy(k);
    ClubKit::GiveDirtyTowels(*club.character, 4);
    club.table->currentCapacity = c.capacity;
    // Taken before the deciding frame and compared after it, since the number already on offer
    // comes from the restore and is not what is tested.
    const int offered = club.OfferedCount();
    club.world.Step();
    EXPECT_EQ(club.tutorial->currentTutorialStep, c.completes ? 7 : 6);
    club.world.StepSeconds(0.15f);
    EXPECT_EQ(club.OfferedCount(), offered) << "this branch reveals no new tag";
  }
}

TEST_F(TutorialTest, RestoringASavedStepReplaysWhatItHadDone) {
  // Offers are counted twice, right after the restore and about a second later, because some are
  // replayed with a delay. For step 5 that is 0 and then 2, while step 6 shows its 2 immediately.
  const struct {
    int step;
    int offeredAtOnce, offeredAfterASecond;
    bool finished;
  } cases[] = {
      {1, 0, 1, false}, {2, 0, 0, false}, {3, 0, 1, false}, {4, 0, 0, false},
      {5, 0, 2, false}, {6, 2, 2, true},  {7, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    analytics.Clear();
    TutorialClub club;
    // The first frame sets the step to 0, so the restore has to come after it or it would be
    // overwritten.
    club.world.Step(3);
    club.tutorial->SetTutorialStep(c.step);
    EXPECT_EQ(club.tutorial->currentTutorialStep, c.step);
    EXPECT_FALSE(club.tutorial->money->activeSelf());
    EXPECT_TRUE(club.StandShown());
    EXPECT_EQ(club.tableTag->unlocked(), c.step >= 2) << "step 0 is replayed from 2 on";
    EXPECT_EQ(club.OfferedCount(), c.offeredAtOnce);
    club.world.StepSeconds(1.05f);
    // Step 6 and 7 finish at once: the whole group follows a fifth of a second apart.
    if (!c.finished) {
      EXPECT_EQ(club.OfferedCount(), c.offeredAfterASecond);
    }
    const std::vector<std::string> labels = Labels();
    // Asks for at least one finish event and not for exactly one, and for none at all in the cases
    // that do not finish.
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "TutorialStep:7-Finished") > 0, c.finished);
    if (c.finished) {
      EXPECT_TRUE(club.world.StepUntil([&] { return !club.tutorial->enabled(); }, 600));
      EXPECT_EQ(club.vcam->lens.FieldOfView, 65.f);
      EXPECT_EQ(club.OfferedCount(), 5);
    }
  }
}

// A second target does not restart the timer. It is set 1 s after the first, and 0.55 s later, at
// 1.55 s in all, the guide camera is already off although the second target has had only 0.55 s.
TEST_F(TutorialTest, TheFirstGuideTransitionToEndTakesTheGuideCameraAway) {
  TutorialClub club;
  club.world.Step();
  club.tutorial->SetCameraTarget(club.table->transform());
  club.world.StepSeconds(1.f);
  club.tutorial->SetCameraTarget(club.machine->transform());
  EXPECT_EQ(club.guide->Follow.get(), &club.machine->transform());
  club.world.StepSeconds(0.55f);
  EXPECT_FALSE(club.guide->gameObject().activeSelf());
}

TEST_F(TutorialTest, TheArrowHidesWhenTheCharacterReachesIt) {
  TutorialClub club;
  club.world.Step();
  club.tutorial->SetCameraTarget(club.table->transform());
  // The character is still far off during these frames, so the arrow has to stay visible until the
  // move below.
  club.world.Step(2);
  ASSERT_TRUE(club.tutorial->arrow->activeSelf());
  club.character->transform().SetPosition(club.table->transform().position());
  club.world.Step(3);
  EXPECT_FALSE(club.tutorial->arrow->activeSelf());
}

// A scripted player on the physics and paths of the club: pays on tags by standing on them,
// serves and cleans the first lounger, finishes the tutorial, buys the first zone, a towel
// place and a helper, watches the helper clean a lounger on its own, and finds it all again
// after a restart.
TEST_F(TutorialTest, AScriptedPlayerGoesFromAFreshStartToAWorkingHelperAndBackAfterARestart) {
  {
    TutorialClub club;
    Tutorial& t = *club.tutorial;
    // Puts the character straight onto the target; contact and paying are then left to the frames
    // that follow.
    auto standOn = [&](const Transform& target) { club.character->transform().SetPosition(target.position()); };
    auto walkAway = [&] { club.character->transform().SetPosition({60.f, 0.f, 60.f}); };
    club.world.Step(10);

    standOn(club.tableTag->transform());
    // Waits are bounded by a number of frames and asserted, so a missed step ends the test here
    // and later lines do not run on a wrong state.
    ASSERT_TRUE(club.world.StepUntil([&] { return t.currentTutorialStep == 1; }, 60));
    walkAway();
    club.world.Step(2);
    standOn(club.tags[0]->transform());
    ASSERT_TRUE(club.world.StepUntil([&] { return club.tags[0]->unlocked(); }, 60));
    walkAway();
    club.world.Step(2);
    // A guest has stayed and left: the character takes the dirty towel and cleans.
    club.loungers[0]->ChangeState(SeatState::dirty);
    club.world.Step();
    EXPECT_EQ(t.currentTutorialStep, 2);
    // Cleaning happens through contact this time: the towel lands in the character's stack, which
    // the amount below confirms.
    standOn(club.loungers[0]->transform());
    ASSERT_TRUE(club.world.StepUntil([&] { return t.currentTutorialStep == 3; }, 200));
    EXPECT_EQ(club.character->amountDirtyTowels, 1);
    walkAway();
    // The wash, shortened: the machine runs, then hands out a clean towel.
    club.character->StackDown(club.machine->transform().position(), false, 1);
    club.machine->currentState = MachineState::washing;
    club.world.Step();
    club.machine->currentState = MachineState::free;
    club.character->StackUp(club.table->transform().position(), true, 1);
    ASSERT_TRUE(club.world.StepUntil([&] { return t.currentTutorialStep == 4; }, 10));
    standOn(club.tags[1]->transform());
    ASSERT_TRUE(club.world.StepUntil([&] { return t.currentTutorialStep == 5; }, 60));
    walkAway();
    club.player->money = 40;
    ASSERT_TRUE(club.world.StepUntil([&] { return t.currentTutorialStep == 6; }, 10));
    // Tags 2 and 3 come on offer a second after step 6 is reached, so standing on them earlier
    // would buy nothing.
    club.world.StepSeconds(1.1f);
    for (int k : {2, 3}) {
      standOn(club.tags[k]->transform());
      ASSERT_TRUE(club.world.StepUntil([&] { return club.tags[k]->unlocked(); }, 60)) << k;
    }
    walkAway();
    ASSERT_TRUE(club.world.StepUntil([&] { return !t.enabled(); }, 600));
    EXPECT_EQ(club.vcam->lens.FieldOfView, 65.f);

    // The first zone, paid in steps.
    club.player->money = 500;
    standOn(club.firstZone->transform());
    ASSERT_TRUE(club.world.StepUntil([&] { return club.firstZone->unlocked(); }, 600));
    EXPECT_EQ(club.player->money, 350);
    walkAway();
    club.world.Step(2);

    // At the stand: a towel place and a helper.
    standOn(club.tutorial->upgradeStand->transform());
    club.world.Step(3);
    UpgradeUI& menu = *club.tutorial->upgradeStand->menuCanvas->GetComponent<UpgradeUI>();
    ASSERT_TRUE(menu.gameObject().activeInHierarchy());
    // At a capacity of 2 this costs 30. The helper tab is opened next, and the first helper costs
    // 80, which leaves 350 - 30 - 80 = 240.
    menu.upgradeButtons[0]->Press();
    EXPECT_EQ(club.settings->tableCapacity, 3);
    menu.header[0]->GetComponent<Button>()->Press();
    club.world.Step();
    menu.helperButtons[0]->Press();
    ASSERT_EQ(club.helpers->helpers.size(), 1u);
    EXPECT_EQ(club.player->money, 350 - 30 - 80);
    walkAway();

    // The helper cleans a dirty lounger by itself.
    Helper& helper = *club.helpers->helpers[0]->GetComponent<Helper>();
    club.world.Step(5);
    club.loungers[3]->ChangeState(SeatState::dirty);
    // Sends the helper looking for work right away, after the lounger has been made dirty, so the
    // wait below covers the walk and the cleaning.
    helper.SwitchState(Helper::CurrentState::searching);
    ASSERT_TRUE(club.world.StepUntil([&] { return club.loungers[3]->mCurrentState == SeatState::cleanNoTowel; }, 1200));
    EXPECT_EQ(helper.stackmanager->amountDirtyTowels, 1);
    // Ends the run the way the application does, while the club still exists, so that its progress
    // is there for the next club to load.
    club.world.engine().ApplicationQuit();
  }

  // Built with the same starting values as the first, including a table capacity of 2, so the 3
  // found below can only come from the saved data.
  TutorialClub club;
  club.world.Step(10);
  EXPECT_EQ(club.tutorial->currentTutorialStep, 7);
  EXPECT_TRUE(club.tableTag->unlocked());
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(club.tags[k]->unlocked()) << k;
  // This tag was on offer in the first run but not bought, so the restore must tell the two apart.
  EXPECT_FALSE(club.tags[4]->unlocked());
  EXPECT_TRUE(club.firstZone->unlocked());
  EXPECT_EQ(club.settings->tableCapacity, 3);
  EXPECT_EQ(club.helpers->helpers.size(), 1u);
  EXPECT_EQ(club.player->money, 240);
  // A finished tutorial still zooms the view out after a restart and then switches itself off
  // again.
  EXPECT_TRUE(club.world.StepUntil([&] { return !club.tutorial->enabled(); }, 600));
  EXPECT_EQ(club.vcam->lens.FieldOfView, 65.f);
}

}  // namespace
}  // namespace lido
