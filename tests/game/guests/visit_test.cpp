#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/ui/text.h"
#include "engine/nav/nav_graph.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/avatar/floating_joystick.h"
#include "game/club/clean_towels_table.h"
#include "game/club/washing_machine.h"
#include "game/core/game_manager.h"
#include "engine/platform/scoped_data_folder.h"
#include "game/engine_names.h"
#include "game/core/player.h"
#include "game/guests/client.h"
#include "game/guests/client_manager.h"
#include "game/guests/seat.h"
#include "game/level/effects_prefab.h"
#include "game/level/guest_prefab.h"
#include "game/level/lounger_prefab.h"
#include "game/level/money_collector_prefab.h"
#include "game/level/money_icon_prefab.h"
#include "game/level/money_piece_prefab.h"
#include "game/level/player_prefab.h"
#include "game/level/towel_table_prefab.h"
#include "game/level/washing_machine_prefab.h"
#include "tests/support/club_kit.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

using SeatState = Seat::currentState;
using GuestState = Client::CurrentState;

// A small club on flat sand: entrance and exit at the front, two wander points, the towel
// table on the left, two loungers at the back and the washing machine on the right. The
// character is steered through the on-screen joystick, as a thumb would.
class VisitTest : public ::testing::Test {
 protected:
  static constexpr Vector3 kTable{-6.f, 0.f, -3.f};
  static constexpr Vector3 kMachine{6.f, 0.f, -3.f};
  static constexpr Vector2 kThumb{540.f, 400.f};

  ScopedDataFolder data;  // the player record loads from an empty folder and saves there
  test::HeadlessWorld world;
  Player* player = nullptr;
  GameObject* character = nullptr;
  Stackmanager* stack = nullptr;
  CleanTowelsTable* table = nullptr;
  WashingMachine* machine = nullptr;
  ClientManager* spawner = nullptr;
  std::vector<Seat*> seats;
  bool pressed = false;

  void BuildClub() {
    Random::InitState(7);
    world.Build([&] {
      test::ClubKit::MakeSand(world.engine());

      Settings& settings = test::ClubKit::MakeSettings(/*cleaningTime=*/1.f);
      settings.minClientTime = settings.maxClientTime = 2.f;
      settings.minClientMoney = settings.maxClientMoney = 10;
      player = &GameObject::Create("Player").AddComponent<Player>();
      test::ClubKit::MakeGameManager(*player);
      Instantiate(ParticlePoolPrefab());

      EventSystem::Ensure(world.engine());
      GameObject& canvas = GameObject::Create("Screen");
      canvas.AddComponent<Canvas>();
      canvas.AddComponent<RectTransform>().sizeDelta = {1080.f, 1920.f};
      GameObject& counterObject = GameObject::Create("MoneyCounter", &canvas);
      auto& counter = counterObject.AddComponent<RectTransform>();
      counter.anchoredPosition = {400.f, 850.f};
      FloatingJoystick& joystick = BuildFloatingJoystick(canvas);
      const std::vector<GameObject*> icons = MakeMoneyIcons(canvas, &counter, 10, 3000.f);

      GameObject* tableObject = Instantiate(TowelTablePrefab({.places = 10, .capacity = 5}));
      tableObject->transform().localPosition = kTable;
      table = tableObject->GetComponent<CleanTowelsTable>();
      for (const float x : {-4.f, 4.f}) {
        GameObject* lounger = Instantiate(LoungerPrefab({.extraPayAmount = 5}));
        lounger->transform().localPosition = {x, 0.f, 6.f};
        seats.push_back(lounger->GetComponent<Seat>());
      }
      GameObject* machineObject =
          Instantiate(WashingMachinePrefab({.washingTime = 2.f, .capacity = 3, .towelsTable = table}));
      machineObject->transform().localPosition = kMachine;
      machine = machineObject->GetComponent<WashingMachine>();
      Instantiate(WashingMachinePanelPrefab(), &canvas);

      GameObject& spawnerObject = GameObject::Create("Guests");
      spawner = &spawnerObject.AddComponent<ClientManager>();
      spawner->clientsPrefabs = {GuestPrefab(GuestLookA())};
      spawner->poolSize = 2;
      spawner->maxRandomExtraClients = 0;
      spawner->maxStressClients = 1;
      spawner->startPosition = &Point("Entrance", {0.f, 0.f, -12.f});
      spawner->goHomePosition = &Point("Exit", {0.f, 0.f, -15.f});
      spawner->noSeatsTargets = {&Point("WanderLeft", {-8.f, 0.f, 2.f}), &Point("WanderRight", {8.f, 0.f, 2.f})};

      character = Instantiate(PlayerPrefab(&joystick));
      character->transform().localPosition = {0.f, 0.f, -3.f};
      stack = character->GetComponent<Stackmanager>();
      Instantiate(MoneyCollectorPrefab(icons, 2.5f), character);
    });
    NavGraph::Get(world.engine()).Scan();
    world.Step(6);                       // the loading screen fills and hides
    GameManager::Instance->StartGame();  // the first tap: the main menu gives way to play
  }
  static GameObject& Point(const std::string& name, Vector3 at) {
    GameObject& point = GameObject::Create(name);
    point.transform().localPosition = at;
    return point;
  }

  Vector3 CharacterAt() const { return character->transform().position(); }
  static float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

  // Holds the thumb down and pushes it towards the goal until the character is there.
  bool WalkTo(Vector3 goal, int maxFrames = 900) {
    for (int i = 0; i < maxFrames; ++i) {
      const Vector3 at = CharacterAt();
      if (Flat(at, goal) < 0.25f) {
        Release();
        return true;
      }
      if (!pressed) {
        world.input().PointerDown(kThumb);
        pressed = true;
        world.Step();
      }
      const Vector3 d = Vector3{goal.x - at.x, 0.f, goal.z - at.z}.normalized();
      world.input().PointerMove({kThumb.x + d.x * 120.f, kThumb.y + d.z * 120.f});
      world.Step();
    }
    Release();
    ADD_FAILURE() << "stuck at " << CharacterAt().x << ", " << CharacterAt().y << ", " << CharacterAt().z
                  << " on the way to " << goal.x << ", " << goal.z;
    return false;
  }
  void Release() {
    if (!pressed) return;
    world.input().PointerUp();
    pressed = false;
    world.Step(3);
  }
  Client* ActiveGuest() const {
    for (Client* guest : FindObjectsOfType<Client>()) return guest;
    return nullptr;
  }
};

TEST_F(VisitTest, OneGuestVisitRunsThroughTheWholeClub) {
  BuildClub();
  ASSERT_TRUE(NavGraph::Get(world.engine()).ready());
  Seat& seat = *seats[0];

  // Clean towels from the table, one onto the first lounger.
  ASSERT_TRUE(WalkTo(kTable + Vector3{0.f, 0.f, -1.1f}));
  ASSERT_TRUE(world.StepUntil([&] { return stack->amountCleanTowels >= 2; }, 120));
  ASSERT_TRUE(WalkTo({-2.5f, 0.f, -4.2f}));  // round the end of the table
  ASSERT_TRUE(WalkTo(seat.transform().position() + Vector3{-0.9f, 0.f, 0.f}));
  ASSERT_TRUE(world.StepUntil([&] { return seat.mCurrentState == SeatState::available; }, 60));
  ASSERT_TRUE(WalkTo({0.f, 0.f, -3.f}));

  // The spawner sends one guest for the one free lounger; it walks over and is accepted.
  ASSERT_TRUE(world.StepUntil([&] { return ActiveGuest() != nullptr; }, 60 * 20));
  Client& guest = *ActiveGuest();
  ASSERT_TRUE(world.StepUntil([&] { return seat.mCurrentState == SeatState::occupied; }, 60 * 20))
      << "guest at " << guest.transform().position().x << ", " << guest.transform().position().z;
  EXPECT_EQ(guest.mCurrentState, GuestState::Chilling);
  EXPECT_EQ(guest.currentSeat.get(), &seat);
  EXPECT_EQ(seats[1]->mCurrentState, SeatState::cleanNoTowel);

  // Chilling for the drawn 2 s while the ring fills, then three pieces, one per frame:
  // (10 + 5 extra) / 5.
  world.StepSeconds(1.f);
  EXPECT_NEAR(seat.clientTimerImage->fillAmount, 0.5f, 0.05f);
  ASSERT_TRUE(world.StepUntil([&] { return !seat.activeMoney.empty(); }, 120));
  EXPECT_EQ(seat.activeMoney.size(), 1u);
  world.Step();
  EXPECT_EQ(seat.activeMoney.size(), 2u);
  world.Step();
  EXPECT_EQ(seat.activeMoney.size(), 3u);
  ASSERT_TRUE(world.StepUntil([&] { return seat.mCurrentState == SeatState::dirty; }, 10));
  EXPECT_EQ(seat.activeMoney.size(), 3u);

  // Home through the exit and back into the pool.
  ASSERT_TRUE(world.StepUntil([&] { return !guest.gameObject().activeSelf(); }, 60 * 20));
  EXPECT_EQ(guest.mCurrentState, GuestState::Leaving);
  EXPECT_EQ(seat.mCurrentState, SeatState::dirty);

  // The character takes the dirty towel; walking off early hands it back. It comes in from
  // the side: the lounger is solid, and sliding along its end would eat the cleaning time.
  ASSERT_TRUE(WalkTo(seat.transform().position() + Vector3{-3.f, 0.f, 0.f}));
  ASSERT_TRUE(WalkTo(seat.transform().position() + Vector3{-0.9f, 0.f, 0.f}));
  ASSERT_TRUE(world.StepUntil([&] { return seat.mCurrentState == SeatState::cleaning; }, 30));
  EXPECT_EQ(stack->amountDirtyTowels, 1);
  ASSERT_TRUE(WalkTo(seat.transform().position() + Vector3{-4.f, 0.f, -2.f}));
  EXPECT_EQ(seat.mCurrentState, SeatState::dirty);
  EXPECT_EQ(stack->amountDirtyTowels, 0);

  // Back again: the cleaning runs its full second, then the clean towel goes down.
  ASSERT_TRUE(WalkTo(seat.transform().position() + Vector3{-3.f, 0.f, 0.f}));
  ASSERT_TRUE(WalkTo(seat.transform().position() + Vector3{-0.9f, 0.f, 0.f}));
  ASSERT_TRUE(world.StepUntil([&] { return seat.mCurrentState == SeatState::cleaning; }, 30));
  // The clean towel may go down in the very step the cleaning ends: the character's body and
  // its reach volume both stand in the lounger's volume.
  ASSERT_TRUE(world.StepUntil([&] { return seat.mCurrentState != SeatState::cleaning; }, 120));
  EXPECT_GT(seat.cleaningTimer, 1.f);
  EXPECT_LT(seat.cleaningTimer, 1.05f);
  ASSERT_TRUE(world.StepUntil([&] { return seat.mCurrentState == SeatState::available; }, 60));
  EXPECT_EQ(stack->amountDirtyTowels, 1);

  // The money beside the lounger was pulled in on the way; each icon credits one stack.
  ASSERT_TRUE(world.StepUntil([&] { return player->money == 15; }, 60 * 5)) << player->money;

  // The dirty towel goes into the machine; walking away starts the wash, which sends the
  // towel to the table.
  const int onTableBefore = [&] {
    int n = 0;
    for (GameObject* towel : table->cleanTowels) n += towel->activeSelf() ? 1 : 0;
    return n;
  }();
  ASSERT_TRUE(WalkTo(kMachine + Vector3{-1.f, 0.f, 0.f}));
  ASSERT_TRUE(world.StepUntil([&] { return machine->currentFillAmount == 1; }, 60));
  EXPECT_EQ(stack->amountDirtyTowels, 0);
  EXPECT_EQ(machine->capacityText->text, "1/3");
  ASSERT_TRUE(WalkTo({0.f, 0.f, -3.f}));
  EXPECT_EQ(machine->currentState, WashingMachine::CurrentState::washing);
  ASSERT_TRUE(world.StepUntil([&] { return machine->currentState == WashingMachine::CurrentState::free; }, 60 * 4));
  world.Step(90);
  int onTable = 0;
  for (GameObject* towel : table->cleanTowels) onTable += towel->activeSelf() ? 1 : 0;
  EXPECT_EQ(onTable, onTableBefore + 1);
  EXPECT_EQ(player->money, 15);
}

}  // namespace
}  // namespace lido
