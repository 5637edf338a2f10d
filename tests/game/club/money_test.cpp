/*
 * Follows a money piece from the ground to the player's balance, and checks the cashier's
 * movement. A trigger entry makes the collector on the character pull the piece in, hide it and
 * show a counter icon; the icon scatters, rests and flies off, and the player's money rises by 5 a
 * stack when it lands. The tests therefore read the money after the flight, not after the pick-up.
 * BuildClub has to run first in a MoneyTest, since the fixture's pointers are null until then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/club/cashier.h"
#include "game/club/coins_collect.h"
#include "game/club/money_magnet.h"
#include "game/club/money_piece.h"
#include "game/club/move_to_corner.h"
#include "game/core/game_manager.h"
#include "engine/platform/scoped_data_folder.h"
#include "game/engine_names.h"
#include "game/core/player.h"
#include "game/level/money_collector_prefab.h"
#include "game/level/money_icon_prefab.h"
#include "tests/support/club_kit.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

class MoneyTest : public ::testing::Test {
 protected:
  // Declared ahead of the world: members are built in this order and destroyed in reverse, so the
  // folder is there before a player exists and outlasts the world.
  ScopedDataFolder data;  // the player record loads from an empty folder and saves there
  test::HeadlessWorld world;
  Player* player = nullptr;
  RectTransform* counter = nullptr;
  std::vector<GameObject*> icons;
  CoinsCollect* collector = nullptr;
  GameObject* character = nullptr;

  // The icons need the canvas and the counter, and the collector needs the icons and a character
  // to hang on, so the objects are made in that order.
  void BuildClub(int iconCount) {
    world.Build([&] {
      test::ClubKit::MakeSettings();
      player = &GameObject::Create("Player").AddComponent<Player>();
      test::ClubKit::MakeGameManager(*player);
      GameObject& canvas = GameObject::Create("Canvas");
      canvas.AddComponent<Canvas>();
      canvas.AddComponent<RectTransform>().sizeDelta = {1080.f, 1920.f};
      GameObject& counterObject = GameObject::Create("MoneyCounter", &canvas);
      counter = &counterObject.AddComponent<RectTransform>();
      counter->anchoredPosition = {400.f, 850.f};
      icons = MakeMoneyIcons(canvas, counter, iconCount, 3000.f);
      character = &test::ClubKit::MakeWorker("Character", {}).gameObject();
      collector = Instantiate(MoneyCollectorPrefab(icons, 2.f), character)->GetComponent<CoinsCollect>();
    });
  }
  GameObject& Piece(Vector3 at) {
    GameObject& piece = test::ClubKit::Piece("Money", nullptr, Color::yellow());
    piece.layer = Layers::Money;
    piece.transform().localPosition = at;
    piece.AddComponent<SphereCollider>().radius = 0.2f;
    piece.AddComponent<Rigidbody>().isKinematic = true;
    return piece;
  }
  int ShownIcons() const {
    int shown = 0;
    for (GameObject* icon : icons) shown += icon->activeSelf() ? 1 : 0;
    return shown;
  }
};

TEST_F(MoneyTest, APieceIsPulledInHiddenAndItsIconCreditsOneStackOnArrival) {
  BuildClub(3);
  GameObject& piece = Piece({1.5f, 0.f, 0.f});
  world.Step(3);  // the physics step reports the piece inside the collector's volume
  EXPECT_TRUE(piece.activeSelf());
  // The pull takes several frames from 1.5 units away. The limit of 120 makes a piece that does
  // not arrive fail the test instead of stepping on without end.
  ASSERT_TRUE(world.StepUntil([&] { return !piece.activeSelf(); }, 120));
  EXPECT_EQ(collector->collectedCount(), 1);
  ASSERT_TRUE(icons[0]->activeSelf());
  EXPECT_EQ(player->money, 0);  // the icon credits, not the collector

  auto& icon = *icons[0]->GetComponent<MoveToCorner>();
  const Vector3 scatter = icon.scatterPoint();
  EXPECT_LE(std::abs(scatter.x), 100.f);
  EXPECT_LE(std::abs(scatter.y), 100.f);
  ASSERT_TRUE(world.StepUntil([&] { return !icons[0]->activeSelf(); }, 120));
  EXPECT_EQ(player->money, 5);
  world.Step(30);
  EXPECT_EQ(player->money, 5);
}

TEST_F(MoneyTest, PieceAlreadyAtTheCollectorDisappearsInTheSameFrame) {
  BuildClub(3);
  GameObject& piece = Piece({0.f, 0.f, 0.f});
  // The handler is called directly and no frame is stepped: with no distance left to cover, the
  // piece has to be hidden and the icon shown before the call returns.
  collector->OnTriggerEnter(*piece.GetComponent<Collider>());
  EXPECT_FALSE(piece.activeSelf());
  EXPECT_TRUE(icons[0]->activeSelf());
}

TEST_F(MoneyTest, IconRestsBetweenScatterAndFlight) {
  BuildClub(1);
  icons[0]->SetActive(true);
  auto* rect = icons[0]->GetComponent<RectTransform>();
  const Vector3 scatter = icons[0]->GetComponent<MoveToCorner>()->scatterPoint();
  // The icon has reached its scatter point by 0.55 s, is still there at 0.65 s and has left it by
  // 0.75 s, so the rest ends between the last two.
  world.StepSeconds(0.55f);
  const Vector2 resting = rect->anchoredPosition;
  EXPECT_NEAR(resting.x, scatter.x, 1e-3f);
  EXPECT_NEAR(resting.y, scatter.y, 1e-3f);
  world.StepSeconds(0.1f);
  EXPECT_EQ(rect->anchoredPosition.x, resting.x);
  world.StepSeconds(0.1f);
  EXPECT_NE(rect->anchoredPosition.x, resting.x);
}

TEST_F(MoneyTest, IconHiddenBeforeArrivalCreditsNothing) {
  BuildClub(1);
  icons[0]->SetActive(true);
  // Falls before the flight to the counter begins. The 2 s that follow are long enough for a
  // landing, as the next test shows, so a credit left pending would be seen.
  world.StepSeconds(0.3f);
  icons[0]->SetActive(false);
  world.StepSeconds(2.f);
  EXPECT_EQ(player->money, 0);
}

// The icons are shared in rotation: a piece whose icon is still flying joins that flight, so the
// number of icons bounds how many fly at once but every piece is counted.
TEST_F(MoneyTest, PiecesPickedUpWhileTheirIconIsFlyingJoinItsFlight) {
  BuildClub(3);
  std::vector<GameObject*> pieces;
  for (int i = 0; i < 6; ++i) pieces.push_back(&Piece({0.f, 0.f, 0.f}));
  // Piece i goes to icon i % 3, so icon 0 gets pieces 0 and 3 and carries two stacks. Six stacks
  // of 5 make the 30 expected below.
  for (GameObject* piece : pieces) collector->OnTriggerEnter(*piece->GetComponent<Collider>());
  EXPECT_EQ(collector->collectedCount(), 6);
  EXPECT_EQ(ShownIcons(), 3);
  for (GameObject* icon : icons) EXPECT_EQ(icon->GetComponent<MoveToCorner>()->stacksCarried(), 2);
  world.StepSeconds(2.f);
  EXPECT_EQ(ShownIcons(), 0);
  EXPECT_EQ(player->money, 30);

  // Once they are back, the next three pieces show icons 0, 1 and 2 again, one stack each.
  for (int i = 0; i < 3; ++i) {
    GameObject& piece = Piece({0.f, 0.f, 0.f});
    collector->OnTriggerEnter(*piece.GetComponent<Collider>());
    EXPECT_TRUE(icons[i]->activeSelf()) << i;
    EXPECT_EQ(icons[i]->GetComponent<MoveToCorner>()->stacksCarried(), 1) << i;
  }
  // Three more stacks of 5 on top of 30. One stack per icon shows that the count of the earlier
  // flight was cleared.
  world.StepSeconds(2.f);
  EXPECT_EQ(player->money, 45);
}

// A piece left to stand for the stacks of pieces the pool took away credits all of them through
// one icon, once: a second pull of the same piece brings nothing.
TEST_F(MoneyTest, APieceStandingForSeveralStacksCreditsThemAllOnce) {
  BuildClub(3);
  GameObject& piece = Piece({0.f, 0.f, 0.f});
  piece.AddComponent<MoneyPiece>().stacks = 3;
  collector->OnTriggerEnter(*piece.GetComponent<Collider>());
  collector->OnTriggerEnter(*piece.GetComponent<Collider>());
  EXPECT_EQ(ShownIcons(), 1);
  EXPECT_EQ(collector->collectedCount(), 1);
  world.StepSeconds(2.f);
  EXPECT_EQ(player->money, 15);
}

TEST_F(MoneyTest, MagnetHidesPiecesWithoutCounting) {
  BuildClub(3);
  // With the collector off, only the magnet is left to pull the piece and no icon is started, so
  // the money has to stay at 0.
  collector->gameObject().SetActive(false);
  auto& magnet = character->AddComponent<MoneyMagnet>();
  magnet.moneyLayer = LayerMask(1 << Layers::Money);
  GameObject& piece = Piece({1.f, 0.f, 0.f});
  world.Step();  // the pull's first step is one frame's time
  magnet.OnTriggerEnter(*piece.GetComponent<Collider>());
  ASSERT_TRUE(world.StepUntil([&] { return !piece.activeSelf(); }, 120));
  world.StepSeconds(2.f);
  EXPECT_EQ(player->money, 0);
}

}  // namespace
}  // namespace lido

namespace lido {
namespace {

TEST(CashierTest, SwaysAlongItsArcAndNotesAWorkerStandingAtIt) {
  test::HeadlessWorld world;
  Cashier* cashier = nullptr;
  Stackmanager* worker = nullptr;
  world.Build([&] {
    GameObject& object = GameObject::Create("Cashier");
    object.transform().localPosition = {2.f, 0.f, 0.f};
    auto& volume = object.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {2.f, 2.f, 2.f};
    cashier = &object.AddComponent<Cashier>();
    cashier->workerLayer = LayerMask(1 << Layers::Worker);
    cashier->h = 1.f;
    cashier->t = 0.5f;
    worker = &test::ClubKit::MakeWorker("Character", {10.f, 0.f, 0.f});
  });
  // One frame moves the cashier from (2, 0, 0) to its place on the arc: x is kept, while h = 1 and
  // t = 0.5 give y = 1 and z = 1.5.
  world.Step();
  const Vector3 at = cashier->transform().position();
  EXPECT_NEAR(at.x, 2.f, 1e-5f);
  EXPECT_NEAR(at.y, 1.f, 1e-5f);
  EXPECT_NEAR(at.z, 1.5f, 1e-5f);

  // The worker is put beside the cashier's new place, inside the 2-unit volume that moved with it.
  // At x = 10 it is 8 units away, beyond the half-width of 1, so leaving has to clear the flag.
  worker->transform().localPosition = {2.f, 0.f, 1.5f};
  world.Step(3);
  EXPECT_TRUE(cashier->isOccupied);
  worker->transform().localPosition = {10.f, 0.f, 0.f};
  world.Step(3);
  EXPECT_FALSE(cashier->isOccupied);
}

}  // namespace
}  // namespace lido
