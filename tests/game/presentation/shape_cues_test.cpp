// What needs the player is told by a shape as well as a colour: a tag not for sale yet carries
// a padlock, a dirty lounger a badge of wavy lines, a machine that takes no more towels a
// no-entry badge; each goes when the state does.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/club/unlockable_object.h"
#include "game/club/washing_machine.h"
#include "game/guests/seat.h"
#include "game/level/club_scene.h"
#include "game/presentation/price_tag_look.h"
#include "tests/support/beach_club.h"

namespace lido {
namespace {

class ShapeCues : public ::testing::Test {
 protected:
  ShapeCues() : club(BuildClubScene(engine, test::BeachClub())) { Frames(5); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.f / 60.f);
  }
  static GameObject* Child(GameObject& object, const std::string& name) {
    for (Transform* t : object.transform().children()) {
      if (t->gameObject().name == name) return &t->gameObject();
      if (GameObject* deeper = Child(t->gameObject(), name)) return deeper;
    }
    return nullptr;
  }

  ScopedDataFolder folder;
  LogCapture log;
  Engine engine;
  ClubScene club;
};

TEST_F(ShapeCues, ATagNotForSaleCarriesAPadlock) {
  PriceTagLook* look = nullptr;
  for (PriceTagLook* l : engine.FindObjectsOfType<PriceTagLook>()) look = l;
  ASSERT_NE(look, nullptr);
  ASSERT_NE(look->lockMark, nullptr);
  look->label->text = "??";
  Frames(1);
  EXPECT_TRUE(look->lockMark->activeSelf());
  look->label->text = "40";
  Frames(1);
  EXPECT_FALSE(look->lockMark->activeSelf());
}

TEST_F(ShapeCues, ADirtyLoungerCarriesItsBadge) {
  // A lounger bought, as a restored save buys it.
  ASSERT_FALSE(club.loungerTags.empty() || club.loungerTags.front().empty());
  UnlockableObject& tag = *club.loungerTags.front().front();
  tag.gameObject().SetActive(true);
  tag.UnlockObject();
  ASSERT_NE(tag.seat, nullptr);
  Seat& seat = *tag.seat;
  Frames(1);
  ASSERT_TRUE(seat.gameObject().activeInHierarchy());
  seat.ChangeState(Seat::currentState::dirty);
  Frames(1);
  GameObject* mark = Child(seat.gameObject(), "DirtyMark");
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->activeInHierarchy());
  EXPECT_EQ(Child(*mark, "DirtyIcon")->GetComponent<Image>()->sprite, "dirty");
  seat.ChangeState(Seat::currentState::available);
  Frames(1);
  EXPECT_FALSE(mark->activeInHierarchy());
}

TEST_F(ShapeCues, AFullMachineCarriesANoEntryBadge) {
  WashingMachine& machine = *club.washingMachine;
  machine.gameObject().SetActive(true);
  GameObject* badge = Child(machine.gameObject(), "Full");
  ASSERT_NE(badge, nullptr);
  Frames(1);
  EXPECT_FALSE(badge->activeInHierarchy());
  machine.currentFillAmount = machine.capacity;
  Frames(1);
  EXPECT_TRUE(badge->activeInHierarchy());
  machine.currentFillAmount = 0;
  Frames(1);
  EXPECT_FALSE(badge->activeInHierarchy());
}

}  // namespace
}  // namespace lido
