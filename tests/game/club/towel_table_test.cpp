/*
 * Checks the table that stores clean towels and the panel that sells it more room. The first
 * currentCapacity places of a table are in use, and a towel is taken or put back by hiding or
 * showing the object on its place. GetLastActiveTowel hides a towel and returns its position;
 * PutTowelOnTable and IncreaseCapacity show towels at once and move them to their places over
 * later frames. Resting positions are therefore read before a flight and compared after Settle.
 * The panel works on the table given to ShowUI and pays from the player's money.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/club/clean_towels_table.h"
#include "game/club/towel_table_manager.h"
#include "game/core/game_manager.h"
#include "game/core/player.h"
#include "game/level/towel_table_prefab.h"
#include "tests/support/club_kit.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

// Looked for in the table's log, so rewording a message there means changing it here too.
constexpr const char* kNotAll = "NOT ALL TOWELS ON THE TABLE";
constexpr const char* kMaxCapacity = "max capacity reached";

// A table from its prefab, at (2, 0, 5), that has run its first frame.
struct TableScene {
  test::HeadlessWorld world;
  CleanTowelsTable* table = nullptr;

  TableScene(int places, int capacity) {
    TowelTableValues values;
    values.places = places;
    values.capacity = capacity;
    world.Build([&] {
      GameObject* root = TowelTablePrefab(values)(nullptr);
      root->transform().localPosition = {2.f, 0.f, 5.f};
      table = root->GetComponent<CleanTowelsTable>();
    });
    world.Step();
  }

  GameObject& Towel(int i) const { return *table->cleanTowels[i]; }
  Vector3 Place(int i) const { return Towel(i).transform().position(); }
  // "x" for a shown towel, "." for an empty place.
  std::string Shown() const {
    std::string s;
    for (GameObject* towel : table->cleanTowels) s += towel->activeSelf() ? 'x' : '.';
    return s;
  }
  void Empty(std::initializer_list<int> places) {
    // Hides the towels directly, without the table handing them out, so gaps can be made in any
    // pattern.
    for (int i : places) Towel(i).SetActive(false);
  }
  void Settle() { world.Step(240); }
};

TEST(TowelTableTest, StartsFullOnThePlacesInUse) {
  TableScene s(6, 4);
  EXPECT_EQ(s.Shown(), "xxxx..");
}

// Forty towels would make a table as long as the beach is wide: the places lie in rows of
// ten, the front row (towards the workers) filled first, and the pick-up volume covers them.
TEST(TowelTableTest, ManyPlacesLieInRowsOfTenFrontRowFirst) {
  TableScene s(25, 25);
  // 25 places make rows 0 to 9, 10 to 19 and 20 to 24. Place 10 starts the second row, so it
  // shares x with place 0 and lies further back in z.
  for (int i = 1; i < 10; ++i) EXPECT_FLOAT_EQ(s.Place(i).z, s.Place(0).z) << i;
  EXPECT_FLOAT_EQ(s.Place(10).x, s.Place(0).x);
  EXPECT_GT(s.Place(10).z, s.Place(0).z);
  EXPECT_GT(s.Place(20).z, s.Place(10).z);
  const BoxCollider* volume = nullptr;
  for (BoxCollider* box : s.table->gameObject().GetComponents<BoxCollider>()) {
    if (box->isTrigger) volume = box;
  }
  ASSERT_NE(volume, nullptr);
  const Vector3 centre = s.table->transform().position();
  // The two ends of the front row and of the last row: if they are inside the volume, the places
  // between them are too.
  for (int i : {0, 9, 20, 24}) {
    EXPECT_LT(std::abs(s.Place(i).x - centre.x), volume->size.x * 0.5f) << i;
    EXPECT_LT(std::abs(s.Place(i).z - centre.z), volume->size.z * 0.5f) << i;
  }
}

TEST(TowelTableTest, TowelsLeaveFromTheLowestPlaceUp) {
  TableScene s(4, 4);
  // Leaves towels on 1 and 3 only. The first call returns place 1, the next place 3, and the third
  // finds nothing and returns kNoTowel: the search goes up from the lowest place.
  s.Empty({0, 2});
  const Vector3 place1 = s.Place(1);
  const Vector3 place3 = s.Place(3);
  EXPECT_EQ(s.table->GetLastActiveTowel(), place1);
  EXPECT_EQ(s.table->GetLastActiveTowel(), place3);
  EXPECT_EQ(s.table->GetLastActiveTowel(), CleanTowelsTable::kNoTowel);
  EXPECT_EQ(s.Shown(), "....");
  // Towels beyond the places in use are not handed out.
  TableScene t(4, 2);
  t.table->GetLastActiveTowel();
  t.table->GetLastActiveTowel();
  // Shown by hand on place 3 while only 0 and 1 are in use, so it must be passed over.
  t.Towel(3).SetActive(true);
  EXPECT_EQ(t.table->GetLastActiveTowel(), CleanTowelsTable::kNoTowel);
}

struct PutCase {
  const char* name;
  int amount;
  const char* shownAfter;
  bool logsNotAll;
};

TEST(TowelTableTest, PutTowelOnTableFillsFreePlacesInUse) {
  const PutCase cases[] = {
      {"more towels than free places", 3, "xxxx..", true}, {"as many as there are free places", 2, "xxxx..", false},
      {"fewer than the free places", 1, "xx.x..", false},  {"none", 0, ".x.x..", false},
      {"a negative amount", -2, ".x.x..", false},
  };
  for (const PutCase& c : cases) {
    TableScene s(6, 4);
    // Gives ".x.x..": places 0 and 2 are free, 4 and 5 are out of use. Three towels fill both free
    // places and leave one over, which is logged; one towel takes place 0 and gives "xx.x.."; zero
    // or less changes nothing.
    s.Empty({0, 2});
    const Vector3 door{-3.f, 1.5f, 2.f};
    s.world.log().Clear();
    s.table->PutTowelOnTable(door, c.amount);
    EXPECT_EQ(s.world.log().Contains(kNotAll), c.logsNotAll) << c.name;
    EXPECT_EQ(s.Shown(), c.shownAfter) << c.name;  // shown at once, in flight
    s.Settle();
    EXPECT_EQ(s.Shown(), c.shownAfter) << c.name;
    EXPECT_EQ(s.table->runningRoutineCount(), 0u) << c.name;
  }
}

TEST(TowelTableTest, FlightsStartFromThePointAndLandOnTheirPlaces) {
  TableScene s(6, 4);
  const Vector3 place0 = s.Place(0);
  const Vector3 place1 = s.Place(1);
  s.table->GetLastActiveTowel();
  s.table->GetLastActiveTowel();
  s.table->GetLastActiveTowel();  // places 0, 1 and 2 are empty
  const Vector3 door{-3.f, 1.5f, 2.f};
  s.table->PutTowelOnTable(door, 2);
  // The first step has run: each towel has left the door towards its own place.
  EXPECT_LT(Vector3::Distance(s.Place(0), door), 0.5f);
  EXPECT_GT(Vector3::Distance(s.Place(0), place0), 1.f);
  EXPECT_LT(Vector3::Distance(s.Place(1), door), 0.5f);
  EXPECT_FALSE(s.Towel(2).activeSelf());
  s.Settle();
  // An exact comparison: a flight has to finish by setting the place itself, not by stopping close
  // to it.
  EXPECT_EQ(s.Place(0), place0);
  EXPECT_EQ(s.Place(1), place1);

  // A flight that starts within about 0.32 units of its place ends on it at once.
  s.table->GetLastActiveTowel();
  // The offset is sqrt(0.04 + 0.01), about 0.22 units, which is under that limit, so the towel is
  // in place and no routine is left although no frame is stepped.
  s.table->PutTowelOnTable(place0 + Vector3(0.f, 0.2f, 0.1f), 1);
  EXPECT_EQ(s.Place(0), place0);
  EXPECT_EQ(s.table->runningRoutineCount(), 0u);
}

TEST(TowelTableTest, TowelTakenInFlightAndSentBackStillLandsOnItsPlace) {
  TableScene s(4, 4);
  const Vector3 place0 = s.Place(0);
  s.table->GetLastActiveTowel();
  s.table->PutTowelOnTable({-5.f, 2.f, 0.f}, 1);
  s.world.Step(5);
  s.table->GetLastActiveTowel();  // a stack takes it mid-air
  // The towel was hidden in mid-air, so its position is no longer its place. The second flight has
  // to aim at the place the table remembers, or the towel would settle where the first flight left
  // it.
  s.table->PutTowelOnTable({6.f, 3.f, 9.f}, 1);
  s.Settle();
  EXPECT_TRUE(s.Towel(0).activeSelf());
  EXPECT_EQ(s.Place(0), place0);
}

struct CapacityCase {
  const char* name;
  int places;
  int capacity;
  int add;
  int capacityAfter;
  bool logsMax;
};

TEST(TowelTableTest, IncreaseCapacityClampsAndDropsATowelOnTheNewestPlace) {
  const CapacityCase cases[] = {
      {"one more of plenty", 10, 5, 1, 6, false},
      {"reaching the last place", 10, 9, 1, 10, true},
      {"already full", 10, 10, 1, 10, true},
      {"far past the places", 10, 4, 20, 10, true},
  };
  for (const CapacityCase& c : cases) {
    TableScene s(c.places, c.capacity);
    // The highest place in use after the call: 5 + 1 gives place 5, and 4 + 20 is cut to 10 and
    // gives place 9. In the full case nothing is added, yet the towel on place 9 drops in again.
    const int newest = c.capacityAfter - 1;
    const Vector3 place = s.Place(newest);
    s.world.log().Clear();
    s.table->IncreaseCapacity(c.add);
    EXPECT_EQ(s.table->currentCapacity, c.capacityAfter) << c.name;
    EXPECT_EQ(s.world.log().Contains(kMaxCapacity), c.logsMax) << c.name;
    // The towel drops in from 2 units above the table.
    EXPECT_TRUE(s.Towel(newest).activeSelf()) << c.name;
    EXPECT_GT(s.Place(newest).y, place.y + 1.f) << c.name;
    s.Settle();
    EXPECT_EQ(s.Place(newest), place) << c.name;
  }
}

TEST(TowelTableTest, TableWithoutPlacesRefusesMoreCapacityQuietly) {
  TableScene s(0, 0);
  // With no places there is no newest one to drop a towel on, so the capacity must stay at 0 and
  // no list entry be touched.
  s.table->IncreaseCapacity(1);
  EXPECT_EQ(s.table->currentCapacity, 0);
  EXPECT_EQ(s.table->GetLastActiveTowel(), CleanTowelsTable::kNoTowel);
  s.table->PutTowelOnTable({}, 1);
  EXPECT_TRUE(s.world.log().Contains(kNotAll));
}

// The panel over a table of 8 places, with the game manager and the player's money.
struct PanelScene {
  ScopedDataFolder folder;
  test::HeadlessWorld world;
  CleanTowelsTable* table = nullptr;
  TowelTableManager* panel = nullptr;
  Player* player = nullptr;

  PanelScene(int capacity, int money) {
    TowelTableValues values;
    values.places = 8;
    values.capacity = capacity;
    world.Build([&] {
      table = TowelTablePrefab(values)(nullptr)->GetComponent<CleanTowelsTable>();
      player = &world.Object("player record").AddComponent<Player>();
      test::ClubKit::MakeGameManager(*player);
      GameObject& canvas = world.Object("canvas");
      canvas.AddComponent<Canvas>();
      panel = &BuildTowelTablePanel(canvas, player);
    });
    world.Step(10);  // past the loading screen
    GameManager::Instance->StartGame();
    // Set last, so that nothing done while the club starts can alter the amount a test counts on.
    player->money = money;
  }
};

struct UpgradeCase {
  const char* name;
  int capacity;
  int money;
  bool canUpgrade;
};

TEST(TowelTablePanelTest, PriceIsTenPerPlaceAndTheButtonFollowsMoneyAndPlaces) {
  const UpgradeCase cases[] = {
      {"enough money", 5, 50, true},
      {"one coin short", 5, 49, false},
      {"at full capacity, whatever the money", 8, 100000, false},
  };
  for (const UpgradeCase& c : cases) {
    // The price is 10 times the capacity: 5 places cost 50, so 49 is one short. At 8 of 8 places
    // there is nothing left to sell, and 100000 does not help.
    PanelScene s(c.capacity, c.money);
    EXPECT_FALSE(s.panel->towelUpdateCanvas->activeSelf()) << c.name;  // starts closed
    s.panel->ShowUI(s.table);
    EXPECT_TRUE(s.panel->towelUpdateCanvas->activeSelf()) << c.name;
    EXPECT_EQ(s.panel->CalculatePrice(), c.capacity * 10) << c.name;
    EXPECT_EQ(s.panel->priceText->text, std::to_string(c.capacity * 10)) << c.name;
    EXPECT_EQ(s.panel->CanUpgrade(), c.canUpgrade) << c.name;
    EXPECT_EQ(s.panel->upgradeButton->interactable, c.canUpgrade) << c.name;
  }
}

TEST(TowelTablePanelTest, BuyingAPlacePaysThePriceAndRaisesIt) {
  PanelScene s(5, 120);
  s.panel->ShowUI(s.table);
  // 120 - 50 leaves 70 and the price goes to 60; 70 - 60 leaves 10 and the price goes to 70, which
  // greys the button out with 7 of 8 places in use.
  s.panel->upgradeButton->Press();
  EXPECT_EQ(s.player->money, 70);
  EXPECT_EQ(s.table->currentCapacity, 6);
  EXPECT_EQ(s.panel->price, 60);
  EXPECT_EQ(s.panel->priceText->text, "60");
  EXPECT_TRUE(s.panel->upgradeButton->interactable);
  s.panel->upgradeButton->Press();
  EXPECT_EQ(s.player->money, 10);
  EXPECT_FALSE(s.panel->upgradeButton->interactable);  // 70 for the eighth, 10 left
  s.panel->upgradeButton->Press();                     // greyed out: nothing happens
  EXPECT_EQ(s.player->money, 10);
  EXPECT_EQ(s.table->currentCapacity, 7);
  s.panel->CloseUI();
  EXPECT_FALSE(s.panel->towelUpdateCanvas->activeSelf());
}

}  // namespace
}  // namespace lido
