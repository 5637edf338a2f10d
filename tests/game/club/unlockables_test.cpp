/*
 * Checks how loungers and zones are bought, offered, saved and restored. A character standing on a
 * price tag pays it down in small steps; at zero the tag reveals what it sells, and a lounger
 * group whose tags are all bought offers the tag of the next zone. SeatsManager turns the tags
 * into flat lists for the save, and a new club applies them at load. A restart is played by ending
 * one Club and building a second over the same data folder; other tests write a save first and
 * then build the club that loads it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/nav/nav_graph.h"
#include "engine/physics/collider.h"
#include "engine/platform/analytics.h"
#include "engine/platform/prefs.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/club/seats_manager.h"
#include "game/club/seats_zone.h"
#include "game/club/unlockable_object.h"
#include "game/core/game_manager.h"
#include "game/core/player.h"
#include "game/core/player_data.h"
#include "game/progression/tutorial.h"
#include "game/core/save_file.h"
#include "game/guests/seat.h"
#include "game/level/lounger_prefab.h"
#include "game/level/price_tag_prefab.h"
#include "game/level/towel_table_prefab.h"
#include "tests/support/club_kit.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

using test::ClubKit;
using test::HeadlessWorld;
using State = Seat::currentState;

// Defaults a test can override before it builds a Club. groupSizes holds the number of lounger
// tags per group, so {2, 2} makes four tags in two groups.
struct Layout {
  std::vector<int> groupSizes = {2, 2};
  int zones = 2;
  int loungerPrice = 7;
  int zonePrice = 50;
  int money = 0;
};

// A club of price tags: seat groups of lounger tags (all on offer) and zone tags (only the
// first on offer), the character far away, the game manager and the player record.
struct Club {
  explicit Club(const Layout& layout = {}) {
    // Create runs inside Build, so the objects are wired to one another before a test steps the
    // first frame.
    world.Build([&] { Create(layout); });
  }

  HeadlessWorld world;
  GameManager* manager = nullptr;
  Player* player = nullptr;
  SeatsManager* seats = nullptr;
  Stackmanager* character = nullptr;
  std::vector<std::vector<UnlockableObject*>> groups;
  std::vector<UnlockableObject*> zones;

  UnlockableObject& Tag(int group, int n) { return *groups[group][n]; }
  void StandOn(const UnlockableObject& tag) { character->transform().SetPosition(tag.transform().position()); }
  void WalkAway() { character->transform().SetPosition({60.f, 0.f, 60.f}); }
  std::vector<UnlockableObject*> AllLoungerTags() const {
    std::vector<UnlockableObject*> all;
    // Group after group, the order of the flat lists in the save: with sizes {3, 2}, entry 3 is
    // the first lounger of group 1.
    for (const auto& g : groups) all.insert(all.end(), g.begin(), g.end());
    return all;
  }

 private:
  void Create(const Layout& layout) {
    Settings& settings = ClubKit::MakeSettings();
    ClubKit::MakePool();
    player = &GameObject::Create("Player").AddComponent<Player>();
    manager = &ClubKit::MakeGameManager(*player);
    seats = &GameObject::Create("SeatsManager").AddComponent<SeatsManager>();
    player->money = layout.money;
    player->seatsManager = seats;
    player->settings = &settings;
    // The tutorial takes no part here: it is switched off, as it is once played through.
    Tutorial& tutorial = GameObject::Create("Tutorial").AddComponent<Tutorial>();
    tutorial.SetEnabled(false);
    tutorial.player = player;
    player->tutorial = &tutorial;
    settings.player = player;
    settings.table = TowelTablePrefab()(nullptr)->GetComponent<CleanTowelsTable>();
    settings.table->transform().localPosition = {-30.f, 0.f, -30.f};
    settings.washingMachine = &ClubKit::MakeWashingMachine(settings.table.get(), {-30.f, 0.f, -40.f});
    seats->player = player;

    for (size_t g = 0; g < layout.groupSizes.size(); ++g) {
      SeatsZone& group = GameObject::Create("SeatGroup" + std::to_string(g)).AddComponent<SeatsZone>();
      groups.emplace_back();
      for (int n = 0; n < layout.groupSizes[g]; ++n) {
        PriceTagOptions tag;
        tag.price = layout.loungerPrice;
        tag.sells = LoungerPrefab();
        GameObject* root = PriceTagPrefab(tag)(nullptr);
        root->transform().localPosition = {6.f * static_cast<float>(n), 0.f, 10.f * static_cast<float>(g)};
        groups.back().push_back(root->GetComponent<UnlockableObject>());
      }
      // The group keeps its tags in the order they are offered, and its position in seatsZones
      // decides which zone its completion offers: group g offers zone g + 1.
      group.seats = groups.back();
      seats->seatsZones.push_back(&group);
    }
    for (int k = 0; k < layout.zones; ++k) {
      PriceTagOptions tag;
      tag.price = layout.zonePrice;
      // k is captured by value because the function is kept and may be called after this turn of
      // the loop has ended.
      tag.sells = [k](GameObject* parent) { return &GameObject::Create("Zone" + std::to_string(k), parent); };
      GameObject* root = PriceTagPrefab(tag)(nullptr);
      root->transform().localPosition = {6.f * static_cast<float>(k), 0.f, -10.f};
      root->SetActive(k == 0);
      zones.push_back(root->GetComponent<UnlockableObject>());
    }
    seats->unlockableZones = zones;
    character = &ClubKit::MakeWorker("Character", {60.f, 0.f, 60.f});
  }
};

class UnlockablesTest : public ::testing::Test {
 protected:
  ScopedDataFolder folder;
  AnalyticsRecorder analytics;
};

TEST_F(UnlockablesTest, StandingOnATagPaysTwoWhileThereAreThreeThenOne) {
  const struct {
    // A step takes 2 while there are at least 3 coins and 1 below that. With 5 coins and a price
    // of 7, the money goes 5, 3, 1, 0 and the price 7, 5, 3, 2. The price stops at 0, so a last
    // step of 2 against a price of 1 takes 10 coins to 8.
    int money, price;
    int moneyAfter, priceAfter;
    bool unlocked;
  } cases[] = {
      {5, 7, 0, 2, false},  // 2, 2, 1 and then nothing
      {10, 1, 8, 0, true},  // the last step may take 2 for the 1 left
      {2, 3, 0, 1, false},  // 1, 1
      {0, 5, 0, 5, false},  // no money: nothing moves
      {0, 0, 0, 0, true},   // a free tag unlocks at the first step
      {40, 6, 34, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "money " << c.money << ", price " << c.price);
    Layout layout;
    layout.money = c.money;
    layout.loungerPrice = c.price;
    Club club(layout);
    UnlockableObject& tag = club.Tag(0, 0);
    club.world.Step();
    EXPECT_EQ(tag.priceText->text, std::to_string(c.price));
    club.StandOn(tag);
    // No case needs more than three steps, and steps come many times a second, so money and price
    // have settled by now.
    club.world.StepSeconds(1.5f);
    EXPECT_EQ(club.player->money, c.moneyAfter);
    EXPECT_EQ(tag.price, c.priceAfter);
    EXPECT_EQ(tag.unlocked(), c.unlocked);
    EXPECT_EQ(tag.priceText->text, std::to_string(c.priceAfter));
  }
}

TEST_F(UnlockablesTest, PaysOnlyWithTheFingerLiftedAndNeverTwiceWithinAFiftiethOfTheGap) {
  Layout layout;
  layout.money = 100;
  layout.loungerPrice = 60;
  Club club(layout);
  UnlockableObject& tag = club.Tag(0, 0);
  std::vector<double> payments;
  // The event belongs to GameManager itself, not to one club, and the callback holds a reference
  // to a local vector, so it must be taken off again before the vector is gone. The vector's
  // address is the key for that.
  GameManager::OnCollectCoin.Subscribe(&payments, [&] { payments.push_back(club.world.engine().time().time); });

  // With the pointer down, standing on the tag enlarges it but takes no money.
  club.world.input().PointerDown({500.f, 500.f});
  club.StandOn(tag);
  club.world.StepSeconds(0.5f);
  EXPECT_EQ(club.player->money, 100);
  EXPECT_GT(tag.priceParent->transform().localScale.x, 1.4f) << "the tag swells all the same";

  club.world.input().PointerUp();
  club.world.StepSeconds(1.f);
  GameManager::OnCollectCoin.UnsubscribeAll(&payments);
  ASSERT_GE(payments.size(), 10u);
  for (size_t i = 1; i < payments.size(); ++i) EXPECT_GT(payments[i] - payments[i - 1], 0.05 - 1e-6);
  // Payments take 2 apiece here. At more than 0.05 s apart, one second holds about 20 of them at
  // most, or 40 coins, so neither the price of 60 nor the last coins are reached.
  EXPECT_EQ(club.player->money, 100 - 2 * static_cast<int>(payments.size()));

  club.WalkAway();
  club.world.StepSeconds(0.5f);
  EXPECT_EQ(tag.priceParent->transform().localScale, Vector3::one());
}

TEST_F(UnlockablesTest, UnlockingRevealsTheLoungerRemovesTheTagAndRebuildsThePathsAfterTheFrame) {
  Layout layout;
  layout.money = 100;
  layout.loungerPrice = 4;
  Club club(layout);
  NavGraph& graph = NavGraph::Get(club.world.engine());
  graph.walkableAreas.push_back({{0.f, 0.f, 0.f}, {80.f, 0.f, 80.f}});
  ASSERT_TRUE(graph.Scan());
  const uint32_t scans = graph.version();
  UnlockableObject& tag = club.Tag(0, 0);
  ASSERT_NE(tag.seat, nullptr);
  EXPECT_FALSE(tag.unlockedObject->activeSelf());

  club.StandOn(tag);
  // Two steps of 2 meet the price of 4 and leave 96 coins.
  ASSERT_TRUE(club.world.StepUntil([&] { return tag.unlocked(); }, 60));
  EXPECT_EQ(club.player->money, 96);
  EXPECT_FALSE(tag.priceParent->activeSelf());
  EXPECT_EQ(tag.GetComponent<Collider>(), nullptr) << "bought tags cannot be paid again";
  // A higher version means the graph was scanned again, by the end of the frame in which the tag
  // was unlocked.
  EXPECT_GT(graph.version(), scans);
  EXPECT_EQ(tag.seat->mCurrentState, State::cleanNoTowel);

  club.world.StepSeconds(1.f);
  EXPECT_EQ(club.player->money, 96);
}

TEST_F(UnlockablesTest, ACompletedGroupOffersTheNextZoneAndTheLastOneCompletesTheClub) {
  Layout layout;
  layout.money = 100;
  layout.loungerPrice = 2;
  Club club(layout);
  club.world.Step();
  UnlockableObject* zone1 = club.zones[1];

  club.Tag(0, 0).PaySeat();
  EXPECT_FALSE(zone1->gameObject().activeSelf()) << "group 0 is not complete yet";
  club.Tag(1, 0).PaySeat();  // a lounger of another group changes nothing for group 0
  EXPECT_FALSE(zone1->gameObject().activeSelf());
  club.Tag(0, 1).PaySeat();
  EXPECT_TRUE(zone1->gameObject().activeSelf());
  EXPECT_EQ(analytics.Count("EVERYTHING UNLOCKED => LVL 1 COMPLETE"), 0);

  club.zones[0]->PaySeat();  // zone tags belong to no group
  // Now both groups are complete. Group 1 has no zone 2 to offer, and the completion event is
  // sent, once.
  club.Tag(1, 1).PaySeat();
  EXPECT_EQ(analytics.Count("EVERYTHING UNLOCKED => LVL 1 COMPLETE"), 1);
}

TEST_F(UnlockablesTest, UnlockNewSeatOffersTagsInOrderAndTheLastOneOpensTheNextZone) {
  Layout layout;
  layout.groupSizes = {4};
  Club club(layout);
  auto& group = *club.seats->seatsZones[0];
  for (int n = 2; n < 4; ++n) club.Tag(0, n).gameObject().SetActive(false);

  // The first hidden tag, tag 2, comes up. The next call shows tag 3, and as no hidden tag is
  // left, zone 1 is offered too. No lounger has been bought: here it is enough that they are on
  // offer.
  group.UnlockNewSeat(1);
  EXPECT_TRUE(club.Tag(0, 2).gameObject().activeSelf());
  EXPECT_FALSE(club.Tag(0, 3).gameObject().activeSelf());
  EXPECT_FALSE(club.zones[1]->gameObject().activeSelf());
  group.UnlockNewSeat(1);
  EXPECT_TRUE(club.Tag(0, 3).gameObject().activeSelf());
  EXPECT_TRUE(club.zones[1]->gameObject().activeSelf());
}

TEST_F(UnlockablesTest, UnlockZoneOffersTheRemainingTagsAFifthOfASecondApart) {
  Layout layout;
  layout.groupSizes = {4};
  Club club(layout);
  for (int n = 1; n < 4; ++n) club.Tag(0, n).gameObject().SetActive(false);
  // Offers fall due at 0.2, 0.4 and 0.6 s. The checks come at once, at 0.21 s and at 0.61 s, the
  // later two just after a due time, and see 1, 2 and 4 tags.
  club.seats->seatsZones[0]->UnlockZone();
  auto offered = [&] {
    int count = 0;
    for (UnlockableObject* tag : club.groups[0]) count += tag->gameObject().activeSelf() ? 1 : 0;
    return count;
  };
  EXPECT_EQ(offered(), 1);
  club.world.StepSeconds(0.21f);
  EXPECT_EQ(offered(), 2);
  club.world.StepSeconds(0.4f);
  EXPECT_EQ(offered(), 4);
}

// A tag that is not on offer yet has not woken: what it sells may still be showing, as a zone's
// area or the towel table does until their tags hide them. That is not a purchase.
TEST_F(UnlockablesTest, ATagThatHasNotWokenAnswersFromItsOwnPurchase) {
  Layout layout;
  layout.zones = 1;
  Club club(layout);
  GameObject& area = club.world.Object("Area outside the tag");
  PriceTagOptions options;
  options.price = 30;
  options.unlockedObject = &area;
  const Template waiting = [&](GameObject* parent) {
    GameObject* root = PriceTagPrefab(options)(parent);
    // Switched off inside the template, so that the tag is asleep when Spawn hands it over, while
    // the area it sells stays visible.
    root->SetActive(false);
    return root;
  };
  UnlockableObject& zone = *club.world.Spawn(waiting)->GetComponent<UnlockableObject>();
  club.seats->unlockableZones.push_back(&zone);
  club.world.Step();
  EXPECT_FALSE(zone.unlocked());
  // The waiting tag is the second in the list, so taking its visible area for a purchase would
  // report index 1 instead of -1.
  EXPECT_EQ(club.seats->unlockedSeatZones(), -1) << "a save would give the zone away";

  // Offered: it wakes, hides its area and can be paid.
  zone.gameObject().SetActive(true);
  EXPECT_FALSE(area.activeSelf());
  EXPECT_FALSE(zone.unlocked());

  // Bought before it wakes (a restored save whose group waits in a hidden zone): waking later
  // keeps the lounger it sells.
  GameObject& hidden = club.world.Object("Hidden zone");
  hidden.SetActive(false);
  PriceTagOptions lounger;
  lounger.price = 7;
  lounger.sells = LoungerPrefab();
  UnlockableObject& tag = *club.world.Spawn(PriceTagPrefab(lounger), &hidden)->GetComponent<UnlockableObject>();
  // Buying comes before waking here. A tag that wakes hides what it sells, so it has to take its
  // own purchase into account, or the paid lounger would vanish.
  tag.UnlockObject();
  EXPECT_TRUE(tag.unlocked());
  hidden.SetActive(true);
  EXPECT_TRUE(tag.unlocked());
  EXPECT_TRUE(tag.unlockedObject->activeInHierarchy());
  EXPECT_FALSE(tag.priceParent->activeSelf());
  club.world.Step();
  EXPECT_EQ(tag.GetComponent<Collider>(), nullptr) << "bought tags cannot be paid again";
}

TEST_F(UnlockablesTest, SavingRecordsTheMostLoungersEverBoughtAndTheirStates) {
  Layout layout;
  layout.groupSizes = {4, 4};
  Club club(layout);
  club.world.Step();
  const std::vector<UnlockableObject*> tags = club.AllLoungerTags();
  for (int n = 0; n < 7; ++n) tags[n]->UnlockObject();
  const State states[] = {State::dirty,    State::available, State::occupied,
                          State::reserved, State::cleaning,  State::cleanNoTowel};
  // The first six get one state apiece, saved as 0 for dirty, 1 for available and 2 for the other
  // four. The seventh keeps its starting state and the eighth is unbought, and both are saved as 2
  // as well.
  for (int n = 0; n < 6; ++n) tags[n]->seat->ChangeState(states[n]);

  // The stored number is a record that can rise but not fall. From 5 it goes to 7 and is reported;
  // 9 is above the 7 now bought, so it stays and nothing is sent.
  const struct { int stored, storedAfter, events; } cases[] = {{5, 7, 1}, {9, 9, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    analytics.Clear();
    Prefs::SetInt(SeatsManager::seatsAmountKey, c.stored);
    club.seats->SetUnlockedSeats();
    EXPECT_EQ(Prefs::GetInt(SeatsManager::seatsAmountKey), c.storedAfter);
    EXPECT_EQ(analytics.Count("AmountSeatsUnlocked: 7"), c.events);
    EXPECT_EQ(club.seats->unlockedSeats, (std::vector<bool>{true, true, true, true, true, true, true, false}));
    // Only dirty and available loungers hold a towel worth restoring.
    EXPECT_EQ(club.seats->seatsStates, (std::vector<int>{0, 1, 2, 2, 2, 2, 2, 2}));
  }
  Prefs::DeleteKey(SeatsManager::seatsAmountKey);
  club.seats->SetUnlockedSeats();
  EXPECT_EQ(Prefs::GetInt(SeatsManager::seatsAmountKey), 7) << "created with 0, then raised";
}

TEST_F(UnlockablesTest, TheHighestBoughtZoneCountsWhateverLiesBelowIt) {
  Layout layout;
  layout.zones = 3;
  Club club(layout);
  EXPECT_EQ(club.seats->unlockedSeatZones(), -1);
  club.zones[2]->gameObject().SetActive(true);
  // Zones 0 and 2 are bought and 1 is not: the result is the highest index, 2, which here also
  // equals the number of zones bought. With none bought it is -1.
  club.zones[2]->UnlockObject();
  club.zones[0]->UnlockObject();
  EXPECT_EQ(club.seats->unlockedSeatZones(), 2);
  club.zones[1]->price = 20;
  // A bought zone reports 0, an unbought one what is still to be paid.
  EXPECT_EQ(club.seats->priceForZones(), (std::vector<int>{0, 20, 0}));
}

TEST_F(UnlockablesTest, BoughtLoungersTheirStatesAndZonePricesSurviveARestart) {
  Layout layout;
  layout.groupSizes = {3, 2};
  layout.zones = 3;
  {
    Club club(layout);
    club.world.Step(6);
    club.zones[0]->UnlockObject();
    club.zones[1]->price = 31;  // part paid: kept
    club.Tag(0, 0).UnlockObject();
    club.Tag(0, 0).seat->ChangeState(State::dirty);
    club.Tag(0, 2).UnlockObject();
    club.Tag(0, 2).seat->ChangeState(State::available);
    club.Tag(1, 1).UnlockObject();
    club.Tag(1, 1).seat->ChangeState(State::occupied);
    club.Tag(1, 0).price = 3;  // part paid lounger: starts again from its price
    // Quitting writes the save after the changes above. The block then ends the first world before
    // the second club opens the same folder.
    club.world.engine().ApplicationQuit();
  }
  Club club(layout);
  // With the tags hidden, the check on Tag(0, 1) below shows that loading does not put an unbought
  // lounger on offer.
  for (UnlockableObject* tag : club.AllLoungerTags()) tag->gameObject().SetActive(false);  // not on offer
  club.world.Step(3);

  EXPECT_TRUE(club.Tag(0, 0).unlocked());
  EXPECT_FALSE(club.Tag(0, 1).unlocked());
  EXPECT_FALSE(club.Tag(0, 1).gameObject().activeSelf());
  EXPECT_TRUE(club.Tag(0, 2).unlocked());
  EXPECT_TRUE(club.Tag(1, 1).unlocked());
  EXPECT_EQ(club.Tag(0, 0).seat->mCurrentState, State::dirty);
  EXPECT_EQ(club.Tag(0, 2).seat->mCurrentState, State::available);
  EXPECT_EQ(club.Tag(1, 1).seat->mCurrentState, State::cleanNoTowel) << "saved as 2: keeps its own state";
  // It was 3 at the save and is back to 7: what was paid towards a lounger is not kept, unlike a
  // zone's price.
  EXPECT_EQ(club.Tag(1, 0).price, layout.loungerPrice);
  EXPECT_TRUE(club.zones[0]->unlocked());
  EXPECT_EQ(club.zones[1]->price, 31);
  EXPECT_EQ(club.zones[1]->priceText->text, "31");
  EXPECT_EQ(club.zones[2]->price, layout.zonePrice);
  EXPECT_EQ(club.seats->unlockedSeatZones(), 0);
  EXPECT_FALSE(club.world.log().Contains("do not fit"));
}

TEST_F(UnlockablesTest, AZoneOfferedButNotBoughtAtTheSaveIsOfferedAgainAfterARestart) {
  Layout layout;
  layout.groupSizes = {2, 2};
  layout.zones = 3;
  layout.money = 100;
  layout.loungerPrice = 2;
  {
    Club club(layout);
    club.world.Step();
    club.Tag(0, 0).PaySeat();
    club.Tag(0, 1).PaySeat();
    // Completing group 0 offers zone 1, which is then part paid but not bought. No zone has been
    // bought, so the offer cannot be read from the highest bought zone.
    ASSERT_TRUE(club.zones[1]->gameObject().activeSelf());
    club.zones[1]->price = 31;  // part paid
    club.world.engine().ApplicationQuit();
  }
  analytics.Clear();
  Club club(layout);
  club.zones[1]->gameObject().SetActive(false);
  club.world.Step(3);
  UnlockableObject& zone = *club.zones[1];
  EXPECT_TRUE(zone.gameObject().activeSelf());
  EXPECT_FALSE(zone.unlocked());
  EXPECT_EQ(zone.priceText->text, "31");
  EXPECT_NE(zone.GetComponent<Collider>(), nullptr) << "it can be paid";
  EXPECT_FALSE(club.zones[2]->gameObject().activeSelf());
}

TEST_F(UnlockablesTest, AtLoadEveryCompleteGroupOffersTheNextZoneAndNothingElseDoes) {
  Layout layout;
  layout.groupSizes = {2, 2, 2};
  layout.zones = 3;
  const struct {
    const char* what;
    // zoneIndex is the highest bought zone, -1 for none; the load unlocks the zones up to it.
    // bought holds two flags per group. Zone 0 is on offer from the start, and zone k once group k
    // - 1 is complete: flags 1, 1, 1, 1, 0, 0 complete groups 0 and 1, so zones 1 and 2 are
    // offered though only zone 0 is bought.
    int zoneIndex;
    std::vector<bool> bought;
    std::vector<bool> offered;
    std::vector<bool> unlocked;
  } cases[] = {
      {"nothing bought", -1, {false, false, false, false, false, false}, {true, false, false}, {false, false, false}},
      {"first group half bought",
       0,
       {true, false, false, false, false, false},
       {true, false, false},
       {true, false, false}},
      {"first group complete, no zone bought",
       -1,
       {true, true, false, false, false, false},
       {true, true, false},
       {false, false, false}},
      {"first group complete, first zone bought",
       0,
       {true, true, false, true, false, false},
       {true, true, false},
       {true, false, false}},
      {"second zone bought, its group open",
       1,
       {true, true, true, false, false, false},
       {true, true, false},
       {true, true, false}},
      // The third zone's tag may wait inside the second zone: it must be there once that is bought.
      {"second group complete before the second zone",
       0,
       {true, true, true, true, false, false},
       {true, true, true},
       {true, false, false}},
      {"everything bought", 2, {true, true, true, true, true, true}, {true, true, true}, {true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerData saved;
    saved.unlockedSeatZones = c.zoneIndex;
    saved.unlockedSeats = c.bought;
    // State 2 leaves a lounger in the state it starts in, so these cases depend on the purchases
    // alone.
    saved.seatsState = std::vector<int>(c.bought.size(), 2);
    std::vector<int> prices;
    for (const bool u : c.unlocked) prices.push_back(u ? 0 : layout.zonePrice);
    saved.priceForZone = prices;
    ASSERT_TRUE(SaveFile().Write(saved));
    analytics.Clear();
    Club club(layout);
    club.world.Step(3);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(club.zones[k]->gameObject().activeSelf(), c.offered[k]) << k;
      EXPECT_EQ(club.zones[k]->unlocked(), c.unlocked[k]) << k;
    }
    EXPECT_EQ(analytics.Count("EVERYTHING UNLOCKED => LVL 1 COMPLETE"), 0)
        << "sent when it happened, not at every load";
  }
}

TEST_F(UnlockablesTest, ASaveThatDoesNotFitTheClubAppliesWhatFitsAndSaysSoOnce) {
  Layout layout;
  layout.groupSizes = {3};
  layout.zones = 2;
  const struct {
    const char* what;
    int zoneIndex;
    // nullopt stands for a list the save does not have, a separate case from a list that is there
    // but empty.
    std::optional<std::vector<bool>> bought;
    std::optional<std::vector<int>> states;
    std::optional<std::vector<int>> prices;
    std::vector<bool> unlocked;
    std::vector<State> seatStates;
    std::vector<int> zonePrices;
  } cases[] = {
      {"short arrays",
       0,
       std::vector<bool>{true},
       std::vector<int>{},
       std::vector<int>{},
       {true, false, false},
       {State::cleanNoTowel, State::cleanNoTowel, State::cleanNoTowel},
       {0, 50}},
      {"long arrays",
       5,
       std::vector<bool>{false, true, true, true, true},
       std::vector<int>{2, 0, 1, 0, 0},
       std::vector<int>{0, 0, 7, 7},
       {false, true, true},
       {State::cleanNoTowel, State::dirty, State::available},
       {0, 0}},
      {"no arrays",
       -1,
       std::nullopt,
       std::nullopt,
       std::nullopt,
       {false, false, false},
       {State::cleanNoTowel, State::cleanNoTowel, State::cleanNoTowel},
       {50, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerData saved;
    saved.unlockedSeatZones = c.zoneIndex;
    saved.unlockedSeats = c.bought;
    saved.seatsState = c.states;
    saved.priceForZone = c.prices;
    ASSERT_TRUE(SaveFile().Write(saved));
    // Where a list ends early the club keeps its defaults, and surplus entries are dropped. In the
    // long case zone index 5 lies past the last zone, so both zones are bought and cost 0; in the
    // short case zone 1 keeps its 50.
    Club club(layout);
    club.world.Step(3);
    for (int n = 0; n < 3; ++n) {
      EXPECT_EQ(club.Tag(0, n).unlocked(), c.unlocked[n]) << n;
      ASSERT_NE(club.Tag(0, n).seat, nullptr);
      EXPECT_EQ(club.Tag(0, n).seat->mCurrentState, c.seatStates[n]) << n;
    }
    EXPECT_EQ(club.seats->priceForZones(), c.zonePrices);
    // One message for the whole load, however many of the lists are too short, too long or absent.
    EXPECT_EQ(club.world.log().Count("do not fit this club"), 1);
  }
}

}  // namespace
}  // namespace lido
