#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/vector2.h"
#include "game/engine_names.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace lido {

class CleanTowelsTable;
class EdgePointer;
class ClearBoxes;
class Player;
class Seat;
class SeatsManager;
class Stackmanager;
class Tutorial;
class UnlockableObject;
class WashingMachine;

// Tells a new player what to do next: a short hint line for each step of the tutorial, the
// tutorial's arrow floating over the same goal, and an edge pointer towards it when the camera
// does not show it. All three come from one goal, so they never disagree. After the tutorial
// the pointer turns to the cheapest thing on offer that the player can pay for, and a few
// short notes explain, once each, what the tutorial did not: the zones, the helpers and the
// shop's tabs. It reads the game; of the tutorial it only moves the arrow.
class TutorialGuide : public Behaviour {
 public:
  struct Goal {
    std::string_view hint;  // one of the guide's own texts, so that a frame copies none
    Transform* target = nullptr;
  };

  Tutorial* tutorial = nullptr;
  Player* player = nullptr;
  Stackmanager* stack = nullptr;
  UnlockableObject* tableTag = nullptr;
  CleanTowelsTable* table = nullptr;
  WashingMachine* washingMachine = nullptr;  // the one the tutorial shows
  std::vector<WashingMachine*> moreWashingMachines;  // a beach's further machines
  GameObject* startingMoney = nullptr;
  SeatsManager* seatsManager = nullptr;
  std::vector<Seat*> seats;
  Transform* character = nullptr;
  // What the notes after the tutorial talk about.
  UnlockableObject* firstZone = nullptr;
  Transform* stand = nullptr;
  GameObject* shopMenu = nullptr;
  GameObject* helpersTab = nullptr;

  // The tutorial's arrow in the world, over the goal; it hides while the character is there.
  GameObject* arrow = nullptr;
  Vector3 arrowOffset{0.f, 2.5f, 0.f};
  float arrowHideDistance = 2.f;

  EdgePointer* pointer = nullptr;
  GameObject* hintPanel = nullptr;
  Text* hintText = nullptr;
  // Windows that cover the hint line when open; it hides while one is.
  std::vector<Ref<GameObject>> panels;
  // What the hint line keeps clear of: the screen's elements (the settings' switches) and the
  // world's labels the player reads (price tags, the machine's count). It moves from the top
  // of the screen to the bottom while it would cover one of them.
  std::shared_ptr<ClearBoxes> keepClear;
  // Where the line sits at the bottom of the screen (from the bottom edge, canvas units).
  float bottomPosition = 150.f;

  // The notes after the tutorial, each shown once in a player's life (remembered in prefs).
  enum class Note { None, Zone, Helpers, Tabs };
  static constexpr float kNoteSeconds = 6.f;
  static const char* NoteKey(Note note);

  // What the player should do now, and where.
  Goal CurrentGoal() const;
  Note note() const { return note_; }

  void Update() override;
  void LateUpdate() override;

 private:
  Goal TutorialGoal(int step) const;
  Goal WorkGoal(std::string_view fallback) const;
  Goal NextOffer() const;
  Goal NoteGoal() const;
  // Starts the note whose moment has come, and ends the one whose time is up.
  void UpdateNotes();
  Note DueNote() const;
  void PlaceArrow();
  Transform* NearestMoney() const;
  // After the tutorial, dirty towels go to the nearest machine that takes them.
  WashingMachine* NearestMachine() const;
  UnlockableObject* GroupTag(int k) const;
  bool tutorialRunning() const;
  bool panelOpen() const;
  // Puts the hint line at the top, or at the bottom while the top would cover something.
  void PlaceHint();
  bool CoversSomething() const;

  Note note_ = Note::None;
  float noteUntil_ = 0.f;
  bool shopVisited_ = false;
  bool arrived_ = false;
  Transform* goalTarget_ = nullptr;
  bool placed_ = false;
  bool atBottom_ = false;
  Vector2 topAnchor_;
  Vector2 topPosition_;
  // Kept from frame to frame, so that finding the nearest machine allocates nothing.
  mutable std::vector<WashingMachine*> machines_;
};

}  // namespace lido
