#pragma once

#include <limits>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/vector3.h"

class dtPathCorridor;

namespace engine {

class NavGraph;
class Rigidbody;

// Walks its object along the navigation mesh to a destination, turning it to face its way,
// and keeps a little distance from other agents. Walkers with behaviour of their own derive from
// it and answer OnTargetReached().
//
// The path is searched again every repathRate seconds (and at once after a rescan or a
// teleport). When the remaining distance falls within endReachedDistance, reachedEndOfPath()
// turns true and OnTargetReached() is called once; every path search re-arms it, so an agent
// resting at its destination is told again after each one. A stopped agent stands still but
// keeps searching and reporting. A destination off the mesh is taken to the nearest point on
// it. The agent moves its transform, or its rigid body when that is dynamic. A moving obstacle
// (the player's character) that stands on its way is walked round; one that comes at it is
// made way for, and none is ever walked into.
class PathAgent : public Behaviour {
 public:
  float maxSpeed = 2.f;
  float rotationSpeed = 360.f;  // degrees per second
  float endReachedDistance = 0.2f;
  float repathRate = 0.5f;
  bool isStopped = false;
  // Other agents keep this far from the agent's centre.
  float radius = 0.35f;
  // Infinity while there is nowhere to go.
  Vector3 destination{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::infinity()};
  // Raised right before each path search, so that a destination setter is never a frame late.
  Event<> onSearchPath;

  PathAgent();
  ~PathAgent() override;

  Vector3 velocity() const { return velocity_; }
  bool reachedEndOfPath() const { return reachedEndOfPath_; }
  // Along the path; infinity without a path.
  float remainingDistance() const { return hasPath_ ? remaining_ : std::numeric_limits<float>::infinity(); }
  bool hasPath() const { return hasPath_; }
  // Searches the path now instead of at the next repath.
  void SearchPath();

  virtual void OnTargetReached() {}

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool PlaceOnMesh(Vector3 position);
  void MeasureRemaining();
  void DropPassedCorner(Vector3 at);
  // Moves the corridor's position along the mesh towards `to`.
  void MoveCorridor(const float* to);
  // Whether moving the corridor to `to` would leave it exactly as it is.
  bool StaysPut(const float* to);
  // From the object's current position.
  void Walk(Vector3 from, float dt);
  Vector3 Separation(Vector3 position, float dt) const;
  Vector3 SteerAround(Vector3 from, Vector3 next, float dt);
  bool OpenWay(Vector3 direction, float distance) const;
  bool NearAnObstacle(Vector3 position, float margin) const;
  Vector3 KeepClear(Vector3 position, float dt) const;
  bool CrowdedAtGoal() const;
  void Warn(const std::string& problem);

  static constexpr int kMaxCorners = 3;
  NavGraph& Graph() const;
  mutable NavGraph* graph_ = nullptr;  // the engine's graph, which lives as long as the engine
  Ref<Rigidbody> body_;
  std::unique_ptr<dtPathCorridor> corridor_;
  float corners_[kMaxCorners * 3] = {};
  unsigned char cornerFlags_[kMaxCorners] = {};
  int cornerCount_ = 0;
  int cornerAge_ = 0;
  uint64_t cornersFrom_ = 0;  // the corridor's first polygon when they were found
  bool cornersDirty_ = true;
  // The corners were found where the corridor stands now, and remaining_ measured there from
  // them. Only moves change the corridor's position; a new path or a new place sets
  // cornersDirty_.
  bool cornersFit_ = false;
  bool measured_ = false;
  // The corridor's first polygon as its last move left it: moved again onto its own position,
  // it stays there when that lies inside this polygon (-1 not yet known).
  uint64_t settledPoly_ = 0;
  int settledInside_ = -1;
  bool settled_ = false;
  Vector3 velocity_;
  Vector3 written_;  // where the agent last put its object
  // The destination's point on the mesh, as last looked up.
  Vector3 endFor_;
  uint32_t endVersion_ = 0;
  uint64_t endRef_ = 0;
  float endPos_[3] = {};
  bool endNear_ = false;
  bool endKnown_ = false;
  Vector3 pathTarget_;
  Vector3 searchedDestination_;
  Vector3 lastWarnedDestination_;
  float remaining_ = 0.f;
  float repathTimer_ = 0.f;
  uint32_t graphVersion_ = 0;
  uint32_t agentId_ = 0;
  bool placed_ = false;
  bool hasPath_ = false;
  bool needPath_ = true;
  bool reachedEndOfPath_ = false;
  bool reported_ = false;
  bool resting_ = false;
  bool warnedPosition_ = false;
  // Going round a moving obstacle or another agent: +1 by its left, -1 by its right, 0 not.
  int passSide_ = 0;
  float blockedFor_ = 0.f;
  float lastRemaining_ = 0.f;
  bool squeezing_ = false;
};

}  // namespace engine
