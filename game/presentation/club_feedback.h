#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace engine {
class AudioSource;
class ParticleEffect;
class Transform;
}  // namespace engine

namespace lido {

class CoinsCollect;
class Player;
class RisingScoresPool;
class Seat;
class Stackmanager;
class Tutorial;
class UnlockableObject;
class WashingMachine;

// The club's answers to what the player does: a sound and a small sight for every towel taken
// or laid, every load into the machine, the wash's start and end, a lounger made ready, a
// purchase and a zone opened, and a floating "+N" where the money picked up lay.
// It watches the club from the side and changes none of its rules.
class ClubFeedback : public Behaviour {
 public:
  Stackmanager* stack = nullptr;
  Player* player = nullptr;
  WashingMachine* washingMachine = nullptr;
  Tutorial* tutorial = nullptr;
  std::vector<Seat*> seats;
  // The table's tag and every lounger tag; zones apart, as opening one is a bigger moment.
  std::vector<UnlockableObject*> tags;
  std::vector<UnlockableObject*> zones;
  // The turning drum in the machine's window and the water splashing while it washes.
  Transform* drum = nullptr;
  ParticleEffect* water = nullptr;
  // Floating texts: "+N" rises from `moneySpot`, moved to where the collector last reached a
  // money piece when the money of a "+N" starts coming in.
  RisingScoresPool* floatingTexts = nullptr;
  Transform* moneySpot = nullptr;
  CoinsCollect* coins = nullptr;

  Ref<AudioSource> pickUp;
  Ref<AudioSource> laid;
  Ref<AudioSource> washing;
  Ref<AudioSource> washed;
  Ref<AudioSource> ready;
  Ref<AudioSource> purchase;

  // Degrees a second the drum turns while washing.
  float drumSpeed = 540.f;
  // Money picked up within this many seconds shows as one "+N".
  float moneyWindow = 0.35f;

  void Start() override;
  void Update() override;

 private:
  void WatchStack();
  void WatchMachine();
  void WatchSeats();
  void WatchTags();
  void WatchMoney();
  void Burst(const Transform& at) const;

  int clean_ = 0;
  int dirty_ = 0;
  bool wasWashing_ = false;
  std::vector<int> seatStates_;
  std::vector<bool> tagBought_;
  std::vector<bool> zoneBought_;
  bool tutorialDone_ = false;
  long long money_ = 0;
  int gained_ = 0;
  float gainedSince_ = 0.f;
  Vector3 gainedAt_;
  float drumAngle_ = 0.f;
};

}  // namespace lido
