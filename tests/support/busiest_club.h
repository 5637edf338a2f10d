#pragma once

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "game/engine_names.h"
#include "game/avatar/stackmanager.h"
#include "game/club/clean_towels_table.h"
#include "game/club/unlockable_object.h"
#include "game/core/settings.h"
#include "game/guests/client.h"
#include "game/guests/client_manager.h"
#include "game/guests/helper_manager.h"
#include "game/guests/seat.h"
#include "game/level/club_scene.h"
#include "game/level/level.h"

namespace lido::test {

// Buys every zone and lounger of the level's club (or only its first `loungers` loungers), every
// place of the towel table (each comes with a towel) and the helpers (twenty unless told), after
// the ten frames of the start.
inline void BuyEverything(Engine& engine, ClubScene& club, int helpers = 20, int loungers = -1) {
  for (int i = 0; i < 10; ++i) engine.Frame(1.f / 60.f);
  club.tableTag->UnlockObject();
  for (UnlockableObject* zone : club.zoneTags) {
    zone->gameObject().SetActive(true);
    zone->UnlockObject();
  }
  int bought = 0;
  for (const auto& group : club.loungerTags) {
    for (UnlockableObject* tag : group) {
      if (loungers >= 0 && bought == loungers) break;
      ++bought;
      tag->gameObject().SetActive(true);
      tag->UnlockObject();
    }
  }
  // Through the settings, as the shop does, so that later upgrades keep the places.
  club.settings->tableCapacity = static_cast<int>(club.table->cleanTowels.size());
  club.settings->UpdateSettings();
  club.settings->helperAmount = helpers;
  club.helperManager->SpawnHelpers();
  club.clientManager->maxStressClients = 10;
  club.clientManager->maxRandomExtraClients = 6;
}

// The club at its busiest, as a player meets it late in the game: everything bought, every
// lounger taken by a guest who stays a while, a queue of guests for the next free one, twenty
// helpers cleaning and carrying, and a finger on the joystick circling, so that the character
// walks round and the interface is hit-tested every frame. Frame() plays one frame of it.
// The finger lifts once a turn and presses again at the centre, as a thumb does: a press held
// from the first frames would belong to whatever covered the screen then, not the joystick.
class BusiestClub {
 public:
  // Fewer helpers and loungers (all of them unless told) make a smaller version of it, with
  // guests in step with the loungers, to see how the frame grows with them.
  explicit BusiestClub(const Level& level, int helpers = 20, int loungers = -1) : club(BuildClubScene(engine, level)) {
    BuyEverything(engine, club, helpers, loungers);
    // Late in the game the helpers and the machine have had their upgrades too.
    Settings& settings = *club.settings;
    for (int i = 0; i < 4; ++i) settings.UpgradeHelperCleaningTime();
    for (int i = 0; i < 3; ++i) settings.UpgradeHelperCapacity();
    for (int i = 0; i < 15; ++i) settings.UpgradeWashingSpeed();
    for (int i = 0; i < 30; ++i) settings.UpgradeWashingCapacity();
    club.settings->minClientTime = 90.f;
    club.settings->maxClientTime = 120.f;
    // The character walks round with empty arms: towels it took from the table would be missing
    // on the loungers, and the helpers keep the club busy.
    club.characterStack->maxStack = 0;
  }

  void Frame() {
    // The player's part, done for them: a towel from the table on every lounger that lacks one,
    // so that the guests always find a place and the helpers always have dirty loungers to clean.
    // The towel leaves the table, so that washed towels find a free place there.
    for (Seat* seat : club.seats) {
      if (!seat->gameObject().activeInHierarchy() || seat->mCurrentState != Seat::currentState::cleanNoTowel) continue;
      if (club.table->GetLastActiveTowel() == CleanTowelsTable::kNoTowel) break;
      seat->ChangeState(Seat::currentState::available);
    }
    // A queue at the entrance: a new guest whenever the free loungers outnumber the guests
    // looking for one, so that a lounger is taken again as soon as it is ready.
    int free = 0;
    for (const Seat* seat : club.seats) {
      free += seat->gameObject().activeInHierarchy() && seat->mCurrentState == Seat::currentState::available ? 1 : 0;
    }
    int searching = 0;
    for (const Ref<Client>& guest : club.clientManager->clientsPool) {
      if (guest && guest->gameObject().activeSelf() && guest->mCurrentState == Client::CurrentState::Searching)
        ++searching;
    }
    if (searching < free + kQueue) club.clientManager->SpawnOneClient();
    Steer();
    const Vector3 before = club.character->transform().position();
    engine.Frame(kFrame);
    walked += (club.character->transform().position() - before).magnitude();
  }

  // How far the character has walked, in metres, over all the frames played.
  double walked = 0.0;

  int OccupiedLoungers() const {
    int occupied = 0;
    for (const Seat* seat : club.seats) occupied += seat->mCurrentState == Seat::currentState::occupied ? 1 : 0;
    return occupied;
  }

  static constexpr float kFrame = 1.f / 60.f;
  // Long enough for the club to settle: the tutorial's last steps, each pooled guest's first
  // wake, the most guests and routines at once and the guests' widest spread over the beach are
  // behind it, so that what follows is the club's steady state (guests come in waves: in the
  // minute after it about 20 of the 32 loungers are taken, 29 at its end).
  static constexpr int kWarmUpFrames = 26 * 60 * 60;

  Engine engine;
  ClubScene club;

 private:
  // The thumb low on the screen, circling once every four seconds.
  static constexpr Vector2 kCentre{540.f, 520.f};
  static constexpr float kRadius = 150.f;
  static constexpr float kTurnSeconds = 4.f;
  // Guests waiting beyond the free loungers.
  static constexpr int kQueue = 2;
  // Frames the finger is down for in each turn; it is up for the turn's last frame.
  static constexpr int kTurnFrames = static_cast<int>(kTurnSeconds / kFrame + 0.5f);

  // The thumb's part of a frame: down at the centre, round the circle, up at the turn's end.
  void Steer() {
    InputState& input = engine.input();
    const int step = frame_++ % kTurnFrames;
    if (step == 0) {
      input.PointerDown(kCentre);
    } else if (step == kTurnFrames - 1) {
      input.PointerUp();
    } else {
      const float angle = 2.f * 3.14159265f * static_cast<float>(step) / static_cast<float>(kTurnFrames);
      input.PointerMove(kCentre + Vector2{std::cos(angle), std::sin(angle)} * kRadius);
    }
  }
  int frame_ = 0;
};

}  // namespace lido::test
