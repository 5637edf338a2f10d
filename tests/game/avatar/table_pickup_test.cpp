#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "game/engine_names.h"
#include "tests/support/club_fixture.h"

namespace lido {
namespace {

using test::ClubFixture;
using test::ClubOptions;

struct PickupCase {
  const char* name;
  int towels;  // on the table
  int limit;
  int taken;
};

// The player walks up to a stocked table with the joystick, lets go and waits there.
TEST(TablePickupTest, StandingAtATableTakesOneTowelPerGapUntilFullOrEmpty) {
  const PickupCase cases[] = {
      {"the table runs out", 5, 10, 5},
      {"the stack fills up", 5, 3, 3},
  };
  for (const PickupCase& c : cases) {
    ClubOptions options;
    options.withTable = true;
    options.tableAt = {0.f, 0.f, 3.f};
    options.table.capacity = c.towels;
    options.player.maxStack = c.limit;
    ClubFixture club(options);
    ASSERT_EQ(club.TowelsOnTable(), c.towels) << c.name;

    club.Hold({0.f, 1.f});  // towards the table, up the screen
    std::vector<double> pickups;
    int carried = 0;
    for (int frame = 0; frame < 6 * 60; ++frame) {
      if (frame == 30) club.world.input().PointerUp();  // stands by the table from here on
      club.world.Step();
      if (club.stack->amountCleanTowels != carried) {
        carried = club.stack->amountCleanTowels;
        pickups.push_back(club.world.engine().time().time);
      }
    }
    EXPECT_EQ(club.stack->amountCleanTowels, c.taken) << c.name;
    EXPECT_EQ(club.stack->stackAmount(), c.taken) << c.name;
    EXPECT_EQ(club.TowelsOnTable(), c.towels - c.taken) << c.name;
    EXPECT_EQ(club.stack->lastTable(), club.table) << c.name;
    ASSERT_EQ(static_cast<int>(pickups.size()), c.taken) << c.name;
    for (size_t i = 1; i < pickups.size(); ++i) {
      const double gap = pickups[i] - pickups[i - 1];
      EXPECT_GT(gap, 0.2) << c.name << ", pick-up " << i;
      EXPECT_LT(gap, 0.25) << c.name << ", pick-up " << i;
    }
    // Towels leave the table from the first place up.
    for (int i = 0; i < c.towels; ++i) {
      EXPECT_EQ(club.table->cleanTowels[i]->activeSelf(), i >= c.taken) << c.name << ", place " << i;
    }
  }
}

TEST(TablePickupTest, ACharacterAwayFromTheTableTakesNothing) {
  ClubOptions options;
  options.withTable = true;
  options.tableAt = {0.f, 0.f, 6.f};
  ClubFixture club(options);
  club.world.StepSeconds(2.f);
  EXPECT_EQ(club.stack->stackAmount(), 0);
  EXPECT_EQ(club.TowelsOnTable(), options.table.capacity);
}

}  // namespace
}  // namespace lido
