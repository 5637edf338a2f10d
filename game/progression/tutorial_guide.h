#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/vector2.h"
#include "game/engine_names.h"

namespace engine {
class Camera;
class RectTransform;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace lido {

class CleanTowelsTable;
class EdgePointer;
class Player;
class Seat;
class SeatsManager;
class Stackmanager;
class Tutorial;
class UnlockableObject;
class WashingMachine;

// Tells a new player what to do next: a short hint line for each step of the tutorial and an
// edge pointer towards the goal when the camera does not show it. After the tutorial the
// pointer turns to the cheapest thing on offer that the player can pay for. It only reads the
// game; the tutorial's own arrow and steps stay as they are.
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
  WashingMachine* washingMachine = nullptr;
  GameObject* startingMoney = nullptr;
  SeatsManager* seatsManager = nullptr;
  std::vector<Seat*> seats;
  Transform* character = nullptr;

  EdgePointer* pointer = nullptr;
  GameObject* hintPanel = nullptr;
  Text* hintText = nullptr;
  // Windows that cover the hint line when open; it hides while one is.
  std::vector<Ref<GameObject>> panels;
  // What the hint line keeps clear of: the screen's elements (the settings' switches) and the
  // world's labels the player reads (price tags, the machine's count). It moves from the top
  // of the screen to the bottom while it would cover one of them.
  Camera* camera = nullptr;
  std::vector<RectTransform*> keepClearOverlay;
  std::vector<Text*> keepClearWorld;
  // Where the line sits at the bottom of the screen (from the bottom edge, canvas units).
  float bottomPosition = 150.f;

  // What the player should do now, and where.
  Goal CurrentGoal() const;

  void Update() override;
  void LateUpdate() override;

 private:
  Goal TutorialGoal(int step) const;
  Goal WorkGoal(std::string_view fallback) const;
  Goal NextOffer() const;
  Transform* NearestMoney() const;
  UnlockableObject* GroupTag(int k) const;
  bool tutorialRunning() const;
  bool panelOpen() const;
  // Puts the hint line at the top, or at the bottom while the top would cover something.
  void PlaceHint();
  bool CoversSomething() const;

  bool placed_ = false;
  bool atBottom_ = false;
  Vector2 topAnchor_;
  Vector2 topPosition_;
};

}  // namespace lido
