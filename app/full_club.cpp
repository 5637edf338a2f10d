#include "app/full_club.h"

#include <vector>

#include "engine/core/random.h"
#include "game/engine_names.h"
#include "game/club/unlockable_object.h"
#include "game/guests/seat.h"
#include "game/progression/tutorial.h"
#include "game/autoplay/autoplay_player.h"

namespace lido {

namespace {

constexpr float kFrame = 1.f / 60.f;
// The autoplay player is through the tutorial by then.
constexpr float kTutorialSeconds = 7.f * 60.f;
// Enough for guests to lie on the new loungers and leave money and towels behind.
constexpr float kBusySeconds = 3.f * 60.f;

}  // namespace

FullClub::FullClub(const Level& level, uint32_t seed) {
  Random::InitState(seed);
  club_ = BuildClubScene(engine_, level);
  Play(kTutorialSeconds);
  BuyEverything();
  Play(kBusySeconds);
}

void FullClub::Play(float seconds) {
  AutoplayPlayer bot(club_, engine_.input());
  for (float t = 0.f; t < seconds; t += kFrame) {
    bot.BeforeFrame();
    engine_.Frame(kFrame);
  }
  // Lift the finger for whoever takes over the input.
  const std::vector<Touch> fingers = engine_.input().touches;
  for (const Touch& finger : fingers) engine_.input().PointerUp(finger.fingerId);
  engine_.Frame(kFrame);
}

void FullClub::BuyEverything() {
  // As a restored save does it: the zones, then their loungers, each laid with a clean towel.
  for (UnlockableObject* zone : club_.zoneTags) {
    if (!zone || zone->unlocked()) continue;
    zone->gameObject().SetActive(true);
    zone->UnlockObject();
  }
  for (const std::vector<UnlockableObject*>& group : club_.loungerTags) {
    for (UnlockableObject* tag : group) {
      if (!tag || tag->unlocked()) continue;
      tag->gameObject().SetActive(true);
      tag->UnlockObject();
      if (tag->seat) tag->seat->ChangeState(Seat::currentState::available);
    }
  }
}

}  // namespace lido
