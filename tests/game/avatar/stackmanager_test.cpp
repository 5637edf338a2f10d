/*
 * Checks how Stackmanager takes in and gives out clean and dirty towels, and that the pieces it
 * shows match the kinds it records. StackScene builds a worker with a pile root and drives the
 * stack through Up and Down. Pile reads the recorded order at once; ShownPile reads the active
 * pieces, so the tests call Settle first to let the flights end. Beyond the exchange rules, the
 * tests cover slot heights, the growth of the piece lists, flight length, the development key and
 * the list helper.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/input.h"
#include "game/engine_names.h"
#include "game/avatar/stackmanager.h"
#include "game/core/settings.h"
#include "game/level/towel_piece_prefab.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

// The heights differ so that a slot raised by the wrong kind of towel misses its expected
// position.
constexpr float kCleanHeight = 0.1f;
constexpr float kDirtyHeight = 0.15f;
constexpr Vector3 kBase{0.f, 1.f, 0.5f};

// A worker with nothing but its stack: a pile root with the two towel looks (0.1 and 0.15
// high) and the piece templates.
struct StackScene {
  test::HeadlessWorld world;
  Stackmanager* stack = nullptr;

  explicit StackScene(int maxStack) {
    world.Build([&] {
      GameObject& worker = world.Object("worker");
      GameObject& pile = world.Object("pile", &worker);
      const TowelPieceLook look{{0.6f, kCleanHeight, 0.4f}, {0.6f, kDirtyHeight, 0.4f}};
      GameObject* clean = TowelPiecePrefab(StackType::cleanTowel, look)(&pile);
      GameObject* dirty = TowelPiecePrefab(StackType::dirtyTowel, look)(&pile);
      // Both looks rest at the same point, so slot 0 is expected exactly here whichever kind fills
      // it.
      clean->transform().localPosition = kBase;
      dirty->transform().localPosition = kBase;
      clean->SetActive(false);
      dirty->SetActive(false);
      stack = &worker.AddComponent<Stackmanager>();
      stack->mCleanTowel = clean;
      stack->mDirtyTowel = dirty;
      stack->cleanTowelTemplate = TowelPiecePrefab(StackType::cleanTowel, look);
      stack->dirtyTowelTemplate = TowelPiecePrefab(StackType::dirtyTowel, look);
      stack->maxStack = maxStack;
    });
  }

  // "c" and "d" for the carried kinds, bottom to top.
  std::string Pile() const {
    std::string pile;
    for (StackType t : stack->types()) pile += t == StackType::cleanTowel ? 'c' : 'd';
    return pile;
  }
  // The same read from the shown pieces, slot by slot.
  std::string ShownPile() const {
    std::string pile;
    // One index serves both lists, which relies on them having the same length; hidden slots add
    // no letter.
    for (size_t i = 0; i < stack->cleanPieces().size(); ++i) {
      const bool c = stack->cleanPieces()[i]->activeSelf();
      const bool d = stack->dirtyPieces()[i]->activeSelf();
      // A slot showing both kinds ends the string with "?", which no expected pile contains, so
      // the comparison fails.
      if (c && d) return pile + "?";
      if (c || d) pile += c ? 'c' : 'd';
    }
    return pile;
  }
  bool Up(char kind) { return stack->StackUp({0.f, 1.f, 4.f}, kind == 'c', 1); }
  bool Down(char kind) { return stack->StackDown({3.f, 0.5f, 0.f}, kind == 'c', 1); }
  void Settle() { world.Step(120); }  // every flight is over after at most 100 frames
};

struct Exchange {
  char op;    // 'u' StackUp, 'd' StackDown
  char kind;  // 'c' clean, 'd' dirty
  // A refused exchange returns false and must leave the pile as the step before left it.
  bool result;
  const char* pileAfter;
};

struct RuleCase {
  const char* name;
  int limit;
  std::vector<Exchange> steps;
};

// Each step checks the return value, the recorded order and the counters before a frame runs, and
// the shown pieces once the flight is over. The first case passes its limit by one: at 3, "ccc"
// refuses another clean towel but still takes a dirty one, giving four towels.
TEST(StackmanagerTest, ExchangesFollowTheStackRules) {
  const RuleCase cases[] = {
      {"a full clean stack takes one dirty towel, never two",
       3,
       {{'u', 'c', true, "c"},
        {'u', 'c', true, "cc"},
        {'u', 'c', true, "ccc"},
        {'u', 'c', false, "ccc"},
        {'u', 'd', true, "cccd"},
        {'u', 'd', false, "cccd"}}},
      {"a full stack that already carries a dirty towel takes nothing",
       2,
       {{'u', 'd', true, "d"}, {'u', 'c', true, "dc"}, {'u', 'd', false, "dc"}, {'u', 'c', false, "dc"}}},
      {"the topmost towel of the asked kind leaves, wherever it lies",
       5,
       {{'u', 'c', true, "c"},
        {'u', 'd', true, "cd"},
        {'u', 'c', true, "cdc"},
        {'d', 'c', true, "cd"},
        {'d', 'c', true, "d"},
        {'d', 'c', false, "d"}}},
      {"a dirty towel leaves from under clean ones",
       5,
       {{'u', 'd', true, "d"},
        {'u', 'c', true, "dc"},
        {'u', 'c', true, "dcc"},
        {'d', 'd', true, "cc"},
        {'d', 'd', false, "cc"}}},
      {"an empty stack gives nothing", 3, {{'d', 'c', false, ""}, {'d', 'd', false, ""}}},
  };
  for (const RuleCase& c : cases) {
    // A new scene for each rule keeps towels from one case out of the next.
    StackScene s(c.limit);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Exchange& e = c.steps[i];
      const bool result = e.op == 'u' ? s.Up(e.kind) : s.Down(e.kind);
      const std::string where = std::string(c.name) + ", step " + std::to_string(i + 1);
      EXPECT_EQ(result, e.result) << where;
      EXPECT_EQ(s.Pile(), e.pileAfter) << where;
      EXPECT_EQ(s.stack->amountCleanTowels + s.stack->amountDirtyTowels, s.stack->stackAmount()) << where;
      // Settling inside the loop also means no flight is still running when the next exchange
      // starts.
      s.Settle();
      EXPECT_EQ(s.ShownPile(), e.pileAfter) << where;
    }
  }
}

TEST(StackmanagerTest, MixedPileSitsOnTheHeightsOfTheTowelsBelow) {
  StackScene s(5);
  // The scene never sets these two values; they have to agree with the heights given in the towel
  // look.
  EXPECT_NEAR(s.stack->cleanY, kCleanHeight, 1e-5f);
  EXPECT_NEAR(s.stack->dirtyY, kDirtyHeight, 1e-5f);
  s.Up('c');
  s.Up('d');
  s.Up('c');
  s.Settle();
  // For the pile "cdc", slot 1 lies on one clean towel at 0.1, and slot 2 on a clean and a dirty
  // one at 0.1 + 0.15 = 0.25.
  const float expected[] = {0.f, 0.1f, 0.25f};
  for (int i = 0; i < 3; ++i) {
    const GameObject* shown = i == 1 ? s.stack->dirtyPieces()[i] : s.stack->cleanPieces()[i];
    ASSERT_TRUE(shown->activeSelf()) << "slot " << i;
    const Vector3 at = shown->transform().localPosition;
    EXPECT_NEAR(at.y, kBase.y + expected[i], 1e-4f) << "slot " << i;
    EXPECT_NEAR(at.x, kBase.x, 1e-5f);
    EXPECT_NEAR(at.z, kBase.z, 1e-5f);
  }
}

TEST(StackmanagerTest, PieceListsHoldOneSlotBeyondTheLimitAndGrowWithIt) {
  StackScene s(2);
  // A limit of 2 needs 2 + 1 slots, the last for the dirty towel that a full clean stack may still
  // take.
  EXPECT_EQ(s.stack->cleanPieces().size(), 3u);
  EXPECT_EQ(s.stack->dirtyPieces().size(), 3u);
  for (GameObject* piece : s.stack->cleanPieces()) EXPECT_FALSE(piece->activeSelf());

  s.stack->maxStack = 3;
  // The event stands for a settings change; after it the lists follow the new limit, 3 + 1 = 4.
  Settings::OnValuesChanged.Invoke();
  EXPECT_EQ(s.stack->cleanPieces().size(), 4u);
  EXPECT_EQ(s.stack->dirtyPieces().size(), 4u);

  // Lowering the limit keeps every piece.
  s.stack->maxStack = 1;
  Settings::OnValuesChanged.Invoke();
  EXPECT_EQ(s.stack->cleanPieces().size(), 4u);

  // A disabled stack does not hear the change.
  s.stack->SetEnabled(false);
  s.stack->maxStack = 6;
  Settings::OnValuesChanged.Invoke();
  // A limit of 6 would call for 7 slots, so a count still at 4 shows that the event was not heard.
  EXPECT_EQ(s.stack->cleanPieces().size(), 4u);
}

TEST(StackmanagerTest, FlightEndsOnItsGoal) {
  StackScene s(5);
  s.Up('c');
  s.Settle();
  GameObject* piece = s.stack->cleanPieces()[0];
  const Vector3 at = piece->transform().position();

  // A goal within about 0.32 units: the flight is over with its first step, at once.
  const Vector3 near = at + Vector3(0.2f, 0.f, 0.f);
  ASSERT_TRUE(s.stack->StackDown(near, true, 1));
  // No frame is stepped between the call and this check, so the flight of 0.2 units must have
  // ended inside StackDown itself.
  EXPECT_EQ(s.stack->runningRoutineCount(), 0u);

  // A far goal takes frames, and the piece lands exactly on it before the pile is laid out.
  s.Up('c');
  s.Settle();
  // The refilled towel sits in slot 0 again, so the position read earlier still serves as the
  // starting point.
  const Vector3 far = at + Vector3(4.f, 0.f, 0.f);
  ASSERT_TRUE(s.stack->StackDown(far, true, 1));
  s.world.Step();
  EXPECT_EQ(s.stack->runningRoutineCount(), 1u);
  s.Settle();
  EXPECT_EQ(s.stack->runningRoutineCount(), 0u);
  EXPECT_FALSE(piece->activeSelf());  // the pile is empty again
}

TEST(StackmanagerTest, DevelopmentKeyDAddsADirtyTowelOnlyWhenTheKeysAreOn) {
  StackScene s(2);
  // The key is down for one step and up for the next, so one press cannot run into another.
  auto press = [&] {
    s.world.input().PressKey(KeyCode::D);
    s.world.Step();
    s.world.input().ReleaseKey(KeyCode::D);
    s.world.input().NextFrame();
    s.world.Step();
  };
  press();  // steering right on a desktop must not add towels
  EXPECT_EQ(s.Pile(), "");
  Stackmanager::developmentKeys = true;
  press();
  // The flag is static and outlives this scene, so it is switched off again before the checks to
  // keep it from reaching other tests.
  Stackmanager::developmentKeys = false;
  EXPECT_EQ(s.Pile(), "d");
  EXPECT_EQ(s.stack->amountDirtyTowels, 1);
}

TEST(StackmanagerTest, RemoveLastTypeTakesTheLastMatchingEntry) {
  using T = StackType;
  std::vector<T> list{T::cleanTowel, T::dirtyTowel, T::cleanTowel, T::dirtyTowel};
  Stackmanager::RemoveLastType(list, T::cleanTowel);
  // The clean towel at index 2 goes and the one at the bottom stays; removing the first match
  // would leave dirty, clean, dirty instead.
  EXPECT_EQ(list, (std::vector<T>{T::cleanTowel, T::dirtyTowel, T::dirtyTowel}));
  std::vector<T> none{T::dirtyTowel};
  // With no entry of the asked kind, the list must come back unchanged.
  Stackmanager::RemoveLastType(none, T::cleanTowel);
  EXPECT_EQ(none, std::vector<T>{T::dirtyTowel});
}

}  // namespace
}  // namespace lido
