// What the character's hands say in the real club: the count over the head, "MAX" when full,
// and "Hands full" over a place that turns the character away for that.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/avatar/stackmanager.h"
#include "game/club/clean_towels_table.h"
#include "game/club/unlockable_object.h"
#include "game/core/game_manager.h"
#include "game/guests/seat.h"
#include "game/level/club_scene.h"
#include "game/presentation/hands_full_notice.h"
#include "game/presentation/stack_badge.h"
#include "game/presentation/table_count.h"
#include "tests/support/beach_club.h"

namespace lido {
namespace {

// Starts a game in the full club, buys the table and leaves the character with empty hands far
// from everything. The folder and the log are declared before the engine, so they exist when it is
// built and are still there while it is destroyed.
class Hands : public ::testing::Test {
 protected:
  void SetUp() override {
    club = BuildClubScene(engine, test::BeachClub());
    Frames(10);
    club.gameManager->StartGame();
    club.tableTag->UnlockObject();
    Frames(5);
    stack = club.characterStack.get();
    ASSERT_NE(stack, nullptr);
    ASSERT_EQ(engine.FindObjectsOfType<StackBadge>().size(), 1u);
    ASSERT_EQ(engine.FindObjectsOfType<HandsFullNotice>().size(), 1u);
    badge = engine.FindObjectsOfType<StackBadge>().front();
    notice = engine.FindObjectsOfType<HandsFullNotice>().front();
    // Far from every place, so that nothing is taken or laid by itself.
    Away();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.f / 60.f);
  }
  void Away() {
    club.character->transform().SetPosition({60.f, 0.f, 60.f});
    Frames(3);
  }
  // Fills the pile directly instead of walking to a table, clean towels first; the second argument
  // of StackUp tells clean from dirty. A failed ASSERT ends this helper, not the test that called
  // it. The two frames let the badge catch up before its text is read.
  void Carry(int clean, int dirty) {
    for (int i = 0; i < clean; ++i) ASSERT_TRUE(stack->StackUp(stack->transform().position(), true, 1));
    for (int i = 0; i < dirty; ++i) ASSERT_TRUE(stack->StackUp(stack->transform().position(), false, 1));
    Frames(2);
  }

  ScopedDataFolder folder;
  LogCapture log;
  Engine engine;
  ClubScene club;
  Stackmanager* stack = nullptr;
  StackBadge* badge = nullptr;
  HandsFullNotice* notice = nullptr;
};

TEST_F(Hands, TheCountShowsWhileCarryingAndSaysMaxWhenFull) {
  EXPECT_FALSE(badge->badge->activeInHierarchy()) << "empty hands show nothing";
  const int limit = stack->limit();
  // With a limit of 1 the first towel would already fill the pile, and the count could not be seen
  // before "MAX".
  ASSERT_GE(limit, 2);
  Carry(1, 0);
  EXPECT_TRUE(badge->badge->activeInHierarchy());
  EXPECT_EQ(badge->count->text, "1/" + std::to_string(limit));
  // One towel is already held, so this reaches the limit exactly: with a limit of 4, 1 + 3 = 4 and
  // the text goes from "1/4" to "MAX".
  Carry(limit - 1, 0);
  EXPECT_EQ(badge->count->text, "MAX");
  // The one dirty towel a full pile still takes keeps it full.
  Carry(0, 1);
  EXPECT_EQ(badge->count->text, "MAX");
}

TEST_F(Hands, HandsFullOverADirtyLoungerThatCannotBeTakenFromAndOverAStockedTable) {
  ASSERT_FALSE(club.loungerTags.empty() || club.loungerTags.front().empty());
  club.loungerTags.front().front()->UnlockObject();
  Frames(2);
  Seat* seat = nullptr;
  // Null and inactive seats are skipped; if several are active, the last one is kept.
  for (Seat* s : club.seats) {
    if (s && s->gameObject().activeInHierarchy()) seat = s;
  }
  ASSERT_NE(seat, nullptr) << "the first lounger bought";
  const int limit = stack->limit();
  // The full pile already holds its one dirty towel, so neither another dirty one nor a clean one
  // fits. The same pile therefore serves the lounger and the table below.
  Carry(limit - 1, 1);
  seat->ChangeState(Seat::currentState::dirty);
  Frames(1);
  EXPECT_FALSE(notice->notice->activeInHierarchy()) << "away from the lounger";

  club.character->transform().SetPosition(seat->transform().position());
  Frames(20);
  EXPECT_EQ(seat->mCurrentState, Seat::currentState::dirty) << "a second dirty towel does not fit";
  ASSERT_TRUE(notice->notice->activeInHierarchy());
  const Vector3 over = notice->notice->transform().position() - seat->transform().position();
  EXPECT_NEAR(over.x, 0.f, 0.01f);
  EXPECT_GT(over.y, 2.f) << "over the lounger";

  Away();
  EXPECT_FALSE(notice->notice->activeInHierarchy());

  // A table with towels on it, a full pile: nothing is taken, and the table says why.
  CleanTowelsTable* table = club.table.get();
  ASSERT_TRUE(table && table->gameObject().activeInHierarchy());
  club.character->transform().SetPosition(table->transform().position() + Vector3{0.f, 0.f, -1.f});
  Frames(20);
  EXPECT_EQ(stack->stackAmount(), limit);
  ASSERT_TRUE(notice->notice->activeInHierarchy());
  EXPECT_NEAR(notice->notice->transform().position().x, table->transform().position().x, 0.01f);
  // Compares two counts, not a fixed number: whatever was logged as an error has to be the missing
  // save.
  EXPECT_EQ(log.ErrorCount(), log.Count("Saved File not found"));
}

TEST_F(Hands, TheTableCountsItsTowelsAgainstItsPlacesInUse) {
  const std::vector<TableCount*> counts = engine.FindObjectsOfType<TableCount>();
  ASSERT_EQ(counts.size(), 1u);
  CleanTowelsTable* table = club.table.get();
  const std::string places = std::to_string(table->currentCapacity);
  int shown = 0;
  // Adds each bool as 0 or 1, over the places in use and not over the whole list of towels.
  for (int i = 0; i < table->currentCapacity; ++i) shown += table->cleanTowels[static_cast<size_t>(i)]->activeSelf();
  EXPECT_EQ(counts.front()->count->text, std::to_string(shown) + "/" + places);
  ASSERT_GT(shown, 1);
  Carry(2, 0);  // not from the table: the table's towels stay
  // Each call takes one towel off the table: with 4 of 6 showing, the label goes from "4/6" to
  // "2/6". That is why more than one had to show.
  table->GetLastActiveTowel();
  table->GetLastActiveTowel();
  Frames(1);
  EXPECT_EQ(counts.front()->count->text, std::to_string(shown - 2) + "/" + places);
}

}  // namespace
}  // namespace lido
