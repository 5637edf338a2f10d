#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/avatar/stackmanager.h"
#include "game/core/player.h"
#include "game/level/club_scene.h"
#include "game/level/level_loader.h"
#include "game/presentation/edge_pointer.h"
#include "game/progression/tutorial.h"
#include "game/progression/tutorial_guide.h"
#include "game/club/clean_towels_table.h"
#include "game/club/unlockable_object.h"
#include "game/club/washing_machine.h"
#include "game/guests/seat.h"
#include "tests/support/beach_club.h"
#include "tests/support/headless_options.h"
#include "tools/lido/headless_run.h"

namespace lido {
namespace {

TEST(EdgePlace, HidesInsideTheViewAndPinsTheArrowToTheEdgeTowardsTheGoal) {
  struct Case {
    Vector3 viewport;
    bool off;
    Vector2 place;
    float degrees;
  };
  const float m = 0.1f;
  const Case cases[] = {
      {{0.5f, 0.5f, 10.f}, false, {}, 0.f},
      {{0.12f, 0.88f, 10.f}, false, {}, 0.f},         // just inside the margin
      {{0.5f, 1.6f, 10.f}, true, {0.5f, 0.9f}, 0.f},  // straight ahead beyond the top: points up
      {{0.5f, -0.4f, 10.f}, true, {0.5f, 0.1f}, 180.f},
      {{2.5f, 0.5f, 10.f}, true, {0.9f, 0.5f}, -90.f},
      {{-1.f, 0.5f, 10.f}, true, {0.1f, 0.5f}, 90.f},
      // Behind the camera the projection is mirrored: a goal "above" is in fact below.
      {{0.5f, 0.8f, -5.f}, true, {0.5f, 0.1f}, 180.f},
  };
  for (const Case& c : cases) {
    Vector2 place;
    float degrees = 0.f;
    SCOPED_TRACE(testing::Message() << c.viewport.x << "," << c.viewport.y << "," << c.viewport.z);
    ASSERT_EQ(EdgePointer::EdgePlace(c.viewport, m, place, degrees), c.off);
    if (!c.off) continue;
    EXPECT_NEAR(place.x, c.place.x, 1e-4f);
    EXPECT_NEAR(place.y, c.place.y, 1e-4f);
    EXPECT_NEAR(std::remainder(degrees - c.degrees, 360.f), 0.f, 1e-3f);
  }
}

using test::BeachClub;

// The real club after the first tap, with the character carried about by hand.
struct GuidedClub {
  GuidedClub() : club(BuildClubScene(engine, BeachClub())) {
    Frames(10);
    const RectTransform& tap = *club.pages.tapToPlay->GetComponent<RectTransform>();
    engine.input().PointerDown(tap.LocalToScreen(tap.rect().center()));
    Frames(1);
    engine.input().PointerUp();
    Frames(1);
    guide = engine.FindObjectOfType<TutorialGuide>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.f / 60.f);
  }
  void CarryCharacterTo(Vector3 at) {
    club.character->GetComponent<Rigidbody>()->SetPosition(at);
    club.character->transform().SetPosition(at);
    Frames(180);  // the follow camera settles
  }
  ScopedDataFolder folder;
  LogCapture log;
  Engine engine;
  ClubScene club;
  TutorialGuide* guide = nullptr;
};

TEST(TutorialGuide, PointsAtTheTutorialGoalOnlyWhileTheCameraDoesNotShowIt) {
  GuidedClub c;
  ASSERT_NE(c.guide, nullptr);
  ASSERT_NE(c.guide->pointer, nullptr);
  // The first goal is the starting money beside the character, in view: a hint, no pointer.
  c.Frames(2);
  TutorialGuide::Goal goal = c.guide->CurrentGoal();
  ASSERT_NE(goal.target, nullptr);
  EXPECT_EQ(goal.hint, "Walk into the money to pick it up");
  EXPECT_EQ(c.guide->hintText->text, goal.hint);
  EXPECT_TRUE(c.guide->hintPanel->activeInHierarchy());
  EXPECT_FALSE(c.guide->pointer->showing());

  // Far up the beach the money is off view: the pointer shows, towards the bottom of the screen.
  c.CarryCharacterTo({12.f, 0.f, 20.f});
  EXPECT_EQ(c.club.tutorial->currentTutorialStep, 0);
  EXPECT_TRUE(c.guide->pointer->showing());
  const Vector2 at = c.guide->pointer->arrow->anchorMin;
  EXPECT_LT(at.y, 0.5f);

  // Back beside it, the pointer hides again.
  c.CarryCharacterTo({0.f, 0.f, -21.f});
  EXPECT_FALSE(c.guide->pointer->showing());
}

TEST(TutorialGuide, TheHintLineStepsAsideWhileAWindowCoversIt) {
  GuidedClub c;
  ASSERT_NE(c.guide, nullptr);
  // The table's, the washer's and the shop's windows; the shop's stand is shown later in the
  // tutorial, so it is shown here by hand.
  ASSERT_EQ(c.guide->panels.size(), 3u);
  c.club.upgradeStand->SetActive(true);
  for (const Ref<GameObject>& panel : c.guide->panels) {
    ASSERT_TRUE(panel);
    panel->SetActive(true);
    c.Frames(1);
    EXPECT_FALSE(c.guide->hintPanel->activeSelf()) << panel->name;
    panel->SetActive(false);
    c.Frames(1);
    EXPECT_TRUE(c.guide->hintPanel->activeSelf()) << panel->name;
  }
}

TEST(TutorialGuide, EachStepHasAHintAndAGoal) {
  GuidedClub c;
  ASSERT_NE(c.guide, nullptr);
  for (int step = 0; step <= 6; ++step) {
    c.club.tutorial->currentTutorialStep = step;
    const TutorialGuide::Goal goal = c.guide->CurrentGoal();
    SCOPED_TRACE(step);
    EXPECT_FALSE(goal.hint.empty());
  }
  // After the tutorial, with nothing to pay for and no work waiting, nothing is said.
  c.club.tutorial->currentTutorialStep = 7;
  c.club.player->money = 0;
  EXPECT_TRUE(c.guide->CurrentGoal().hint.empty());
  EXPECT_EQ(c.guide->CurrentGoal().target, nullptr);
  // Money enough for a price tag: the hint names it and the pointer turns to it.
  c.club.player->money = 100000;
  const TutorialGuide::Goal offer = c.guide->CurrentGoal();
  EXPECT_FALSE(offer.hint.empty());
  EXPECT_NE(offer.target, nullptr);
  // A dirty towel in the arms goes to the machine first.
  ASSERT_TRUE(c.club.characterStack->StackUp({}, false, 1));
  EXPECT_EQ(c.guide->CurrentGoal().hint, "Bring dirty towels to the washing machine");
}

// In the tutorial's fifth step a dirty towel in the arms is brought to the machine before the
// second lounger is bought.
TEST(TutorialGuide, ADirtyTowelInTheArmsComesBeforeBuying) {
  GuidedClub c;
  ASSERT_NE(c.guide, nullptr);
  c.club.tutorial->currentTutorialStep = 4;
  c.club.player->money = 100000;
  EXPECT_EQ(c.guide->CurrentGoal().hint, "Buy a second sun lounger");
  ASSERT_TRUE(c.club.characterStack->StackUp({}, false, 1));
  EXPECT_EQ(c.guide->CurrentGoal().hint, "Bring dirty towels to the washing machine");
}

// What a hint asks for must be what its goal is: the arrow and the pointer show that goal.
// goalJustMoved: the goal was elsewhere before the last frame. A goal that moves at the end of
// a frame (a wash that ends in an end-of-frame wait) is followed by the arrow in the next one.
std::string Disagreement(const TutorialGuide& guide, const TutorialGuide::Goal& goal, bool goalJustMoved) {
  const std::string hint(goal.hint);
  const Transform* target = goal.target;
  auto says = [&](const char* words) { return hint.find(words) != std::string::npos; };
  const bool dirtyInArms = guide.stack && guide.stack->amountDirtyTowels > 0;
  if (says("dirty lounger") || says("until it is clean")) {
    const Seat* seat = target ? target->gameObject().GetComponent<Seat>() : nullptr;
    if (!seat) return "no lounger under the arrow";
    if (seat->mCurrentState != Seat::currentState::dirty && seat->mCurrentState != Seat::currentState::cleaning)
      return "the lounger under the arrow is not dirty";
  }
  if (says("price tag") || hint.starts_with("Buy")) {
    const UnlockableObject* tag = target ? target->gameObject().GetComponent<UnlockableObject>() : nullptr;
    if (!tag || tag->unlocked()) return "no tag for sale under the arrow";
    if (dirtyInArms) return "asks to buy with dirty towels in the arms";
  }
  if (says("washing machine") && (!guide.washingMachine || target != &guide.washingMachine->transform()))
    return "the arrow is not over the machine";
  if (says("from the table") && (!guide.table || target != &guide.table->transform()))
    return "the arrow is not over the table";
  if (says("shop stand") && target != guide.stand) return "the arrow is not over the stand";
  if (guide.arrow && guide.arrow->activeSelf() && !goalJustMoved) {
    if (!target) return "the arrow shows with no goal";
    if ((guide.arrow->transform().position() - (target->position() + guide.arrowOffset)).magnitude() > 1e-3f)
      return "the arrow is elsewhere than the goal";
  }
  return "";
}

// The autoplay player goes through the whole tutorial and on into free play; at every frame
// the hint, the arrow and the pointer agree, and after the tutorial each note shows once.
TEST(TutorialGuide, TheHintAndTheArrowAgreeAtEveryFrameOfASeededRun) {
  ScopedDataFolder folder;
  LogCapture log;
  std::map<std::string, int> disagreements;
  std::map<std::string, std::string> firstSeen;
  std::set<int> stepsWithArrow;
  std::map<TutorialGuide::Note, int> notesShown;
  TutorialGuide::Note lastNote = TutorialGuide::Note::None;
  const Transform* lastTarget = nullptr;
  int frame = 0;
  const RunStats stats = HeadlessRun(BeachClub(), test::BotOptions(12.0, 3)).Run(nullptr, [&] {
    // Called before each frame: the first call sees the club as it was built, before any frame.
    if (++frame == 1) return false;
    const TutorialGuide* guide = Engine::Current().FindObjectOfType<TutorialGuide>();
    if (!guide || !guide->tutorial) return false;
    const TutorialGuide::Goal goal = guide->CurrentGoal();
    const std::string fault = Disagreement(*guide, goal, goal.target != lastTarget);
    lastTarget = goal.target;
    if (!fault.empty()) {
      firstSeen.try_emplace(fault, std::to_string(frame) + " (step " +
                                       std::to_string(guide->tutorial->currentTutorialStep) + ", \"" +
                                       std::string(goal.hint) + "\")");
      ++disagreements[fault];
    }
    if (guide->arrow && guide->arrow->activeSelf()) stepsWithArrow.insert(guide->tutorial->currentTutorialStep);
    if (guide->note() != lastNote && guide->note() != TutorialGuide::Note::None) ++notesShown[guide->note()];
    lastNote = guide->note();
    return false;
  });
  ASSERT_TRUE(stats.tutorialFinishedAt) << "the run should finish the tutorial";
  for (const auto& [fault, count] : disagreements) ADD_FAILURE() << fault << ": " << count << " frames, first at " << firstSeen[fault];
  // Step 2 starts where step 1 ends, at the lounger: the arrow has no need to show there.
  for (int step : {0, 1, 3, 4, 5}) EXPECT_TRUE(stepsWithArrow.contains(step)) << "no arrow in step " << step;
  // The zone and the helpers are explained once each; the tabs when the character nears the shop.
  for (TutorialGuide::Note note : {TutorialGuide::Note::Zone, TutorialGuide::Note::Helpers, TutorialGuide::Note::Tabs})
    EXPECT_EQ(notesShown[note], 1) << TutorialGuide::NoteKey(note);
}

}  // namespace
}  // namespace lido
