#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/skinned_mesh_renderer.h"
#include "engine/nav/nav_graph.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/presentation/config_button.h"
#include "game/avatar/floating_joystick.h"
#include "game/club/clean_towels_table.h"
#include "game/club/towel_table_manager.h"
#include "game/club/unlockable_object.h"
#include "game/club/washing_machine.h"
#include "game/club/washing_machine_manager.h"
#include "engine/core/animator.h"
#include "game/engine_names.h"
#include "game/guests/client.h"
#include "game/guests/client_manager.h"
#include "game/guests/seat.h"
#include "game/level/club_scene.h"
#include "game/level/level_loader.h"
#include "game/progression/tutorial.h"
#include "game/progression/upgrade_ui.h"
#include "tests/support/beach_club.h"

namespace lido {
namespace {

using test::BeachClub;

float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

Vector2 Centre(const GameObject& element) {
  const RectTransform& rect = *element.GetComponent<RectTransform>();
  return rect.LocalToScreen(rect.rect().center());
}

// The real club after the tap on the tap-to-play surface, played through the touch input, with
// the towel table bought and the upgrade stand shown, as they are from the tutorial's middle on.
class ClubLayout : public ::testing::Test {
 protected:
  // Where a thumb rests: the lower part of the screen (pixels from the bottom-left).
  static constexpr Vector2 kThumb{540.f, 400.f};

  ClubLayout() : club(BuildClubScene(engine, BeachClub())) {
    Frames(6);
    Tap(*club.pages.tapToPlay);
    club.tableTag->UnlockObject();
    club.upgradeStand->SetActive(true);
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.f / 60.f);
  }
  void Tap(const GameObject& element) {
    engine.input().PointerDown(Centre(element));
    Frames(1);
    engine.input().PointerUp();
    Frames(1);
  }
  // Holds the thumb pushed towards the world direction (x right, z up the screen).
  void Walk(Vector3 direction, float seconds) {
    engine.input().PointerDown(kThumb);
    Frames(1);
    engine.input().PointerMove(kThumb + Vector2{direction.x, direction.z} * 300.f);
    Frames(static_cast<int>(seconds * 60.f));
    engine.input().PointerUp();
    Frames(1);
  }
  void PutCharacter(Vector3 at) {
    club.character->GetComponent<Rigidbody>()->SetPosition(at);
    Frames(2);
  }
  Vector3 CharacterAt() const { return club.character->transform().position(); }
  GameObject& ShopMenu() const { return club.upgradeStand->GetComponentInChildren<UpgradeUI>(true)->gameObject(); }
  // Walks into the stand's volume from the front.
  void WalkIntoTheShop() {
    PutCharacter(club.upgradeStand->transform().position() + Vector3{0.f, 0.f, -3.f});
    Walk({0.f, 0.f, 1.f}, 1.f);
  }

  ScopedDataFolder folder;
  Engine engine;
  ClubScene club;
};

TEST_F(ClubLayout, TheOpenShopLetsTheThumbSteerAndClosesByHandOrOnWalkingAway) {
  WalkIntoTheShop();
  ASSERT_TRUE(ShopMenu().activeInHierarchy());

  // A press below the window starts the joystick; walking away closes the shop.
  engine.input().PointerDown(kThumb);
  Frames(1);
  engine.input().PointerMove(kThumb + Vector2{0.f, -300.f});
  Frames(2);
  EXPECT_LT(club.joystick->Vertical(), -0.9f);
  Frames(60);
  engine.input().PointerUp();
  Frames(1);
  EXPECT_FALSE(ShopMenu().activeInHierarchy());

  // The close control shuts it while the character still stands there.
  WalkIntoTheShop();
  ASSERT_TRUE(ShopMenu().activeInHierarchy());
  GameObject* close = nullptr;
  for (Button* b : ShopMenu().GetComponentsInChildren<Button>()) {
    if (b->gameObject().name == "Close") close = &b->gameObject();
  }
  ASSERT_NE(close, nullptr);
  Tap(*close);
  EXPECT_FALSE(ShopMenu().activeInHierarchy());
}

TEST_F(ClubLayout, TheSelectedTabsTitleReadsOnItsHeader) {
  WalkIntoTheShop();
  const UpgradeUI& ui = *ShopMenu().GetComponent<UpgradeUI>();
  for (const Image* header : ui.header) {
    // Brightness apart, on the white selected header and on the grey ones.
    auto brightness = [](Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
    const Color title = header->GetComponentInChildren<Text>()->color;
    EXPECT_GT(std::abs(brightness(title) - brightness(header->color)), 0.3f) << header->gameObject().name;
  }
}

TEST_F(ClubLayout, AGuestLiesDownOnTheLoungerAlignedWithIt) {
  UnlockableObject& tag = *club.loungerTags[0][0];
  tag.gameObject().SetActive(true);
  tag.UnlockObject();
  Frames(2);
  Seat& seat = *club.seats[0];
  seat.ChangeState(Seat::currentState::available);
  club.clientManager->SpawnOneClient();
  Client* guest = nullptr;
  for (int i = 0; i < 60 * 30 && !guest; ++i) {
    Frames(1);
    for (Client* c : engine.FindObjectsOfType<Client>()) {
      if (c->animator->GetBool("chill")) guest = c;
    }
  }
  ASSERT_NE(guest, nullptr) << "no guest lay down";
  // In the frame it lies down it is on the lounger, turned as the lounger is.
  EXPECT_LT(Flat(guest->transform().position(), seat.sitDownPosition->transform().position()), 0.3f);
  EXPECT_NEAR(guest->transform().localEulerAngles().y, 180.f, 15.f);
}

TEST_F(ClubLayout, AFoldedParasolIsNarrowerThanAnOpenOne) {
  // The blob shadow under a parasol is as wide as the parasol's drawn box.
  SkinnedMeshRenderer& parasol = *club.seats[0]->parasol;
  parasol.SetBlendShapeWeight(0, 0.f);
  const float open = parasol.bounds().size().x;
  parasol.SetBlendShapeWeight(0, 100.f);
  const float folded = parasol.bounds().size().x;
  EXPECT_LT(folded, open * 0.5f);
  parasol.SetBlendShapeWeight(0, 0.f);
  EXPECT_FLOAT_EQ(parasol.bounds().size().x, open);
}

TEST_F(ClubLayout, TheVibrationSwitchShowsWhetherItIsOn) {
  Tap(club.pages.configBtn->gameObject());
  Frames(10);
  Toggle& toggle = *club.pages.vibrationToggle;
  ASSERT_TRUE(toggle.gameObject().activeInHierarchy());
  // What the switch shows: the sprite of the topmost image drawn.
  auto shown = [&] {
    const Image* on = dynamic_cast<const Image*>(toggle.graphic.get());
    return on && on->tint.a > 0.5f ? on->sprite : toggle.GetComponent<Image>()->sprite;
  };
  ASSERT_TRUE(toggle.isOn);
  const std::string whenOn = shown();
  Tap(toggle.gameObject());
  ASSERT_FALSE(toggle.isOn);
  EXPECT_NE(shown(), whenOn);
  Tap(toggle.gameObject());
  EXPECT_EQ(shown(), whenOn);
}

TEST_F(ClubLayout, TheStepFiveVisitOffersSomethingAndTheArrowHidesAsTheShopOpens) {
  // Where the tutorial's step 4 leaves things: the arrow over the stand, the menu's entries off.
  club.tutorial->currentTutorialStep = 5;
  club.tutorial->SetCameraTarget(club.upgradeStand->transform());
  club.tutorial->ShowUpgradeMenu(0);
  Frames(1);
  ASSERT_TRUE(club.arrow->activeSelf());
  // The character walks in slowly from the front, and stops as soon as the shop opens.
  PutCharacter(club.upgradeStand->transform().position() + Vector3{0.f, 0.f, -3.5f});
  engine.input().PointerDown(kThumb);
  Frames(1);
  engine.input().PointerMove(kThumb + Vector2{0.f, 40.f});
  for (int i = 0; i < 300 && !ShopMenu().activeInHierarchy(); ++i) Frames(1);
  engine.input().PointerUp();
  Frames(1);
  ASSERT_TRUE(ShopMenu().activeInHierarchy());
  EXPECT_FALSE(club.arrow->activeSelf());
  int offered = 0;
  for (Button* row : ShopMenu().GetComponent<UpgradeUI>()->upgradeButtons)
    offered += row->gameObject().activeInHierarchy();
  EXPECT_GE(offered, 1);
}

TEST_F(ClubLayout, TheTableAndMachinePanelsOpenFromTheirButtonWhileTheCharacterIsBy) {
  struct Case {
    const char* button;
    Vector3 at;
    std::function<bool()> panelShown;
  };
  const Case cases[] = {
      {"table button", club.table->transform().position() + Vector3{0.f, 0.f, -1.3f},
       [] { return TowelTableManager::Instance->towelUpdateCanvas->activeInHierarchy(); }},
      {"washer button", club.washingMachine->transform().position() + Vector3{0.f, 0.f, -1.3f},
       [] { return WashingMachineManager::Instance->washMachineCanvas->activeInHierarchy(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    GameObject* button = nullptr;
    for (Button* b : club.pages.progressCanvas->GetComponentsInChildren<Button>(true)) {
      if (b->gameObject().name == c.button) button = &b->gameObject();
    }
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->activeInHierarchy());
    PutCharacter(c.at);
    ASSERT_TRUE(button->activeInHierarchy());
    Tap(*button);
    EXPECT_TRUE(c.panelShown());
    // Walking away hides the button and closes the panel.
    Walk({0.f, 0.f, -1.f}, 1.f);
    EXPECT_FALSE(button->activeInHierarchy());
    EXPECT_FALSE(c.panelShown());
  }
}

TEST_F(ClubLayout, TheMachinesPanelStartsAPartialLoad) {
  WashingMachine& machine = *club.washingMachine;
  PutCharacter(machine.transform().position() + Vector3{0.f, 0.f, -1.3f});
  for (Button* b : club.pages.progressCanvas->GetComponentsInChildren<Button>()) {
    if (b->gameObject().name == "washer button") Tap(b->gameObject());
  }
  Button& start = *WashingMachineManager::Instance->startButton;
  ASSERT_TRUE(start.interactable);
  Tap(start.gameObject());
  EXPECT_EQ(machine.currentState, WashingMachine::CurrentState::washing);
}

TEST_F(ClubLayout, TheCharacterCannotWalkIntoSolidThings) {
  club.loungerTags[0][0]->gameObject().SetActive(true);
  club.loungerTags[0][0]->UnlockObject();
  Frames(2);
  const Vector3 lounger = club.seats[0]->transform().position();
  const Vector3 machine = club.washingMachine->transform().position();
  const Vector3 stand = club.upgradeStand->transform().position();
  const Vector3 palm = BeachClub().obstacles.front().position;
  struct Case {
    const char* name;
    Vector3 centre;
    Vector3 from;     // the character walks from here through the centre
    float halfDepth;  // of the solid thing along the way
  };
  const Case cases[] = {
      {"lounger from the side", lounger, lounger + Vector3{-3.f, 0.f, 0.f}, 0.4f},
      {"lounger from its foot", lounger, lounger + Vector3{0.f, 0.f, -3.5f}, 0.9f},
      {"machine", machine, machine + Vector3{0.f, 0.f, -3.f}, 0.55f},
      {"stand from behind", stand, stand + Vector3{0.f, 0.f, 3.f}, 0.f},
      {"palm", palm, palm + Vector3{3.f, 0.f, 0.f}, 0.5f},
  };
  for (const Case& c : cases) {
    PutCharacter(c.from);
    Walk((c.centre - c.from).normalized(), 1.5f);
    // The body's radius stays outside the thing.
    EXPECT_GT(Flat(CharacterAt(), c.centre), c.halfDepth + 0.3f) << c.name;
  }
}

TEST_F(ClubLayout, GuestsPathsFromTheEntranceGoRoundTheTableTheMachineAndTheStand) {
  for (size_t g = 0; g < club.loungerTags.size(); ++g) {
    for (UnlockableObject* tag : club.loungerTags[g]) {
      tag->gameObject().SetActive(true);
      if (!tag->unlocked()) tag->UnlockObject();
    }
  }
  Frames(2);
  const NavGraph& graph = NavGraph::Get(engine);
  // The solid boxes' ground rectangles.
  struct Footprint {
    std::string name;
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  };
  std::vector<Footprint> solids;
  for (GameObject* thing : {&club.table->gameObject(), &club.washingMachine->gameObject(), club.upgradeStand.get()}) {
    for (BoxCollider* c : thing->GetComponentsInChildren<BoxCollider>()) {
      if (c->isTrigger) continue;
      Footprint f{c->gameObject().name};
      for (float sx : {-0.5f, 0.5f}) {
        for (float sz : {-0.5f, 0.5f}) {
          const Vector3 w = c->transform().TransformPoint(c->center + Vector3{c->size.x * sx, 0.f, c->size.z * sz});
          f.minX = std::min(f.minX, w.x);
          f.maxX = std::max(f.maxX, w.x);
          f.minZ = std::min(f.minZ, w.z);
          f.maxZ = std::max(f.maxZ, w.z);
        }
      }
      solids.push_back(f);
    }
  }
  ASSERT_GE(solids.size(), 3u);
  // Every errand of a guest: entrance to lounger, lounger to exit, wandering between the points.
  const Level::Guests& guests = BeachClub().guests;
  std::vector<std::pair<Vector3, Vector3>> errands;
  for (const Seat* seat : club.seats) {
    errands.emplace_back(guests.entrance, seat->sitDownPosition->transform().position());
    errands.emplace_back(seat->sitDownPosition->transform().position(), guests.exit);
  }
  for (size_t i = 0; i < guests.wanderPoints.size(); ++i) {
    errands.emplace_back(guests.entrance, guests.wanderPoints[i]);
    errands.emplace_back(guests.wanderPoints[i], guests.wanderPoints[(i + 1) % guests.wanderPoints.size()]);
  }
  for (const auto& [from, to] : errands) {
    std::vector<Vector3> corners;
    ASSERT_TRUE(graph.FindPath(from, to, corners));
    // Along every leg, in steps of 10 cm, no point lies on a solid thing's ground.
    for (size_t i = 1; i < corners.size(); ++i) {
      const Vector3 a = corners[i - 1], b = corners[i];
      const int steps = static_cast<int>(Flat(a, b) / 0.1f) + 1;
      for (int s = 0; s <= steps; ++s) {
        const Vector3 p = a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps));
        for (const Footprint& f : solids) {
          const bool inside = p.x > f.minX && p.x < f.maxX && p.z > f.minZ && p.z < f.maxZ;
          ASSERT_FALSE(inside) << f.name << " crossed at " << p.x << ", " << p.z;
        }
      }
    }
  }
}

}  // namespace
}  // namespace lido
