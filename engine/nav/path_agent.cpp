#include "engine/nav/path_agent.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/nav/nav_graph.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

constexpr int kMaxPath = 256;
// How far the agent looks for the mesh under it, and for a destination off the mesh.
constexpr float kNear[3] = {2.f, 4.f, 2.f};
constexpr float kFar[3] = {50.f, 50.f, 50.f};
// A jump larger than this is a teleport: the path starts again from the new place.
constexpr float kTeleportSq = 4.f;
// Agents pass a moving obstacle this far apart, beyond the touch of the two radii, and start
// turning round it this far ahead.
constexpr float kPassingGap = 0.15f;
constexpr float kLookAhead = 1.2f;
// How long an agent waits, hemmed in by a moving obstacle, before it squeezes past.
constexpr float kSqueezeAfter = 1.f;
// Along its path, as a share of its full speed: less is waiting.
constexpr float kLeastProgress = 0.2f;
// Two agents pass each other this far apart, beyond the touch.
constexpr float kAgentGap = 0.1f;
// How much faster than it walks an agent steps out of an obstacle's way: the player's
// character walks faster than guests.
constexpr float kMakeWaySpeed = 6.f;
// How far beside a leg of its path an agent still stands on it.
constexpr float kOnLeg = 0.01f;

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }
}  // namespace

PathAgent::PathAgent() : corridor_(std::make_unique<dtPathCorridor>()) {
  corridor_->init(kMaxPath);
  lastWarnedDestination_ = destination;
  // Its destination setter subscribes each time the agent wakes, and pooled agents wake in play.
  onSearchPath.Reserve(1);
}

PathAgent::~PathAgent() = default;

void PathAgent::OnEnable() {
  graph_ = &NavGraph::Get(engine());
  body_.Reset(GetComponent<Rigidbody>());
  const uint32_t id = graph_->Register(*this);
  if (agentId_ == 0) agentId_ = id;
  placed_ = false;
  hasPath_ = false;
  needPath_ = true;
  reachedEndOfPath_ = false;
  reported_ = false;
  resting_ = false;
  velocity_ = Vector3::zero();
  passSide_ = 0;
  blockedFor_ = 0.f;
  lastRemaining_ = 0.f;
  squeezing_ = false;
}

void PathAgent::OnDisable() {
  if (auto* graph = engine().GetModule<NavGraph>()) graph->Unregister(*this);
  velocity_ = Vector3::zero();
}

NavGraph& PathAgent::Graph() const {
  if (!graph_) graph_ = &NavGraph::Get(engine());
  return *graph_;
}

void PathAgent::Warn(const std::string& problem) { Log::Error("path agent '" + gameObject().name + "': " + problem); }

bool PathAgent::PlaceOnMesh(Vector3 position) {
  NavGraph& graph = Graph();
  graphVersion_ = graph.version();
  hasPath_ = false;
  placed_ = false;
  if (!graph.ready()) return false;
  const float p[3] = {position.x, position.y, position.z};
  dtPolyRef ref = 0;
  float nearest[3];
  graph.query()->findNearestPoly(p, kNear, &graph.filter(), &ref, nearest);
  if (!ref) graph.query()->findNearestPoly(p, kFar, &graph.filter(), &ref, nearest);
  if (!ref) return false;
  corridor_->reset(ref, nearest);
  settled_ = false;
  cornersDirty_ = true;
  placed_ = true;
  return true;
}

void PathAgent::SearchPath() {
  onSearchPath.Invoke();
  searchedDestination_ = destination;
  repathTimer_ = std::max(repathRate, 0.02f);
  needPath_ = false;
  reported_ = false;  // every search re-arms the arrival report
  NavGraph& graph = Graph();
  if (!placed_ || graphVersion_ != graph.version()) PlaceOnMesh(transform().position());
  if (!placed_) {
    hasPath_ = false;
    return;
  }
  if (!destination.IsFinite()) {
    hasPath_ = false;
    if (std::isnan(destination.x) || std::isnan(destination.y) || std::isnan(destination.z)) {
      if (!std::isnan(lastWarnedDestination_.x)) Warn("refused a destination that is not a number");
      lastWarnedDestination_ = destination;
    }
    return;
  }
  dtNavMeshQuery& query = *graph.query();
  // The same destination on the same mesh lies on the same point: looked up once, not at
  // every repath.
  if (!endKnown_ || !(endFor_ == destination) || endVersion_ != graph.version()) {
    const float d[3] = {destination.x, destination.y, destination.z};
    dtPolyRef ref = 0;
    query.findNearestPoly(d, kNear, &graph.filter(), &ref, endPos_);
    endNear_ = ref != 0;
    if (!ref) query.findNearestPoly(d, kFar, &graph.filter(), &ref, endPos_);
    endRef_ = ref;
    endFor_ = destination;
    endVersion_ = graph.version();
    endKnown_ = true;
  }
  const dtPolyRef endRef = static_cast<dtPolyRef>(endRef_);
  float endPos[3] = {endPos_[0], endPos_[1], endPos_[2]};
  if (!endNear_) {
    if (!endRef) {
      hasPath_ = false;
      if (!(lastWarnedDestination_ == destination)) Warn("its destination is nowhere near the navigation mesh");
      lastWarnedDestination_ = destination;
      return;
    }
    if ((lastWarnedDestination_ - destination).sqrMagnitude() > 0.25f) {
      Warn("its destination lies off the navigation mesh; heading for the nearest point on it");
    }
    lastWarnedDestination_ = destination;
  }
  const Vector3 target = V(endPos);
  const bool sameTarget = hasPath_ && (target - pathTarget_).sqrMagnitude() < 1e-4f;
  if (!sameTarget) resting_ = false;
  // Same goal on a path that still holds: nothing to search again.
  if (sameTarget && corridor_->isValid(kMaxPath, &query, &graph.filter())) return;
  dtPolyRef path[kMaxPath];
  int count = 0;
  const dtStatus status = query.findPath(corridor_->getFirstPoly(), endRef, corridor_->getPos(), endPos,
                                         &graph.filter(), path, &count, kMaxPath);
  if (dtStatusFailed(status) || count == 0) {
    hasPath_ = false;
    return;
  }
  // Nothing connects to the destination: walk as close as the mesh goes.
  if (path[count - 1] != endRef) query.closestPointOnPoly(path[count - 1], endPos, endPos, nullptr);
  corridor_->setCorridor(endPos, path, count);
  cornersDirty_ = true;
  pathTarget_ = target;
  hasPath_ = true;
}

void PathAgent::MoveCorridor(const float* to) {
  NavGraph& graph = Graph();
  settled_ = corridor_->movePosition(to, graph.query(), &graph.filter());
  settledPoly_ = corridor_->getFirstPoly();
  settledInside_ = -1;
  // From elsewhere the corners and the distance to the goal may differ.
  cornersFit_ = false;
  measured_ = false;
}

// Moving the corridor to where it stands finds the point inside its first polygon, keeps the
// polygons and sets the height the last move set: nothing changes, and Detour need not be asked.
// On a polygon's edge it might step into the next one, so it is asked there.
bool PathAgent::StaysPut(const float* to) {
  // Only moves change the corridor's position, and a move that went wrong leaves it unsettled.
  if (!settled_ || corridor_->getFirstPoly() != settledPoly_) return false;
  const float* at = corridor_->getPos();
  if (std::memcmp(&to[0], &at[0], sizeof(float)) != 0 || std::memcmp(&to[2], &at[2], sizeof(float)) != 0) return false;
  if (settledInside_ < 0) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    settledInside_ = 0;
    if (dtStatusSucceed(Graph().query()->getAttachedNavMesh()->getTileAndPolyByRef(static_cast<dtPolyRef>(settledPoly_), &tile, &poly))) {
      float verts[DT_VERTS_PER_POLYGON * 3];
      for (int i = 0; i < poly->vertCount; ++i) dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
      settledInside_ = dtPointInPolygon(at, verts, poly->vertCount) ? 1 : 0;
    }
  }
  return settledInside_ == 1;
}

void PathAgent::MeasureRemaining() {
  NavGraph& graph = Graph();
  Vector3 at = V(corridor_->getPos());
  // The corners ahead stay the same while the agent walks the same polygons towards them.
  const bool passedFirst = cornerCount_ > 0 && (V(corners_) - at).sqrMagnitude() < 1e-4f;
  if (cornersDirty_ || passedFirst || cornersFrom_ != corridor_->getFirstPoly() || ++cornerAge_ > 15) {
    // The same corridor seen from the same point has the same corners: an agent that stands
    // still (stopped on a lounger, resting at its goal) keeps the ones it has.
    if (cornersDirty_ || !cornersFit_ || cornersFrom_ != corridor_->getFirstPoly()) {
      dtPolyRef polys[kMaxCorners];
      cornerCount_ = corridor_->findCorners(corners_, cornerFlags_, polys, kMaxCorners, graph.query(), &graph.filter());
      DropPassedCorner(at);
      cornersFit_ = true;
      measured_ = false;
    }
    cornersFrom_ = corridor_->getFirstPoly();
    cornersDirty_ = false;
    cornerAge_ = 0;
  }
  // Nor does the distance to the goal change while the agent stands on the same corners.
  if (measured_) return;
  measured_ = true;
  const unsigned char* flags = cornerFlags_;
  remaining_ = 0.f;
  for (int i = 0; i < cornerCount_; ++i) {
    const Vector3 c = V(corners_ + i * 3);
    remaining_ += Vector3::Distance(at, c);
    at = c;
  }
  // Past the corners in sight, the rest is counted straight to the goal.
  if (cornerCount_ == 0 || !(flags[cornerCount_ - 1] & DT_STRAIGHTPATH_END)) {
    remaining_ += Vector3::Distance(at, V(corridor_->getTarget()));
  }
}

// Standing on the straight leg from the first corner to the second, the agent has passed the
// first: the way on runs along that leg. Detour still names it where the agent stands on the
// seam between two tiles and the corridor starts in the polygon before the seam; walking back to
// it, the agent crossed the seam again and rocked there for ever.
void PathAgent::DropPassedCorner(Vector3 at) {
  if (cornerCount_ < 2) return;
  const Vector3 a = V(corners_), b = V(corners_ + 3);
  const Vector3 leg{b.x - a.x, 0.f, b.z - a.z};
  const Vector3 along{at.x - a.x, 0.f, at.z - a.z};
  const float length = leg.magnitude();
  if (length < 1e-4f) return;
  const float ahead = Vector3::Dot(along, leg) / length;
  const float aside = std::abs(leg.x * along.z - leg.z * along.x) / length;
  if (ahead <= 0.f || ahead >= length || aside > kOnLeg) return;
  --cornerCount_;
  std::memmove(corners_, corners_ + 3, sizeof(float) * 3 * static_cast<size_t>(cornerCount_));
  std::memmove(cornerFlags_, cornerFlags_ + 1, static_cast<size_t>(cornerCount_));
}

void PathAgent::Update() {
  NavGraph& graph = Graph();
  const float dt = Time::deltaTime();
  const Vector3 position = transform().position();
  if (!position.IsFinite()) {
    if (!warnedPosition_) Warn("its position is not a finite number; it stands still");
    warnedPosition_ = true;
    velocity_ = Vector3::zero();
    return;
  }
  if (!graph.ready()) {
    velocity_ = Vector3::zero();
    return;
  }
  if (!placed_ || graphVersion_ != graph.version()) {
    // A new mesh: the old path means nothing on it.
    PlaceOnMesh(position);
    needPath_ = true;
  } else if ((position - written_).sqrMagnitude() > 1e-6f) {
    // Somebody else moved the object.
    if ((position - V(corridor_->getPos())).sqrMagnitude() > kTeleportSq) {
      PlaceOnMesh(position);
      needPath_ = true;
    } else {
      const float p[3] = {position.x, position.y, position.z};
      MoveCorridor(p);
      cornersDirty_ = true;
    }
  }
  written_ = position;
  repathTimer_ -= dt;
  // A destination that moved away is searched for soon, not only at the next repath.
  const bool destinationMoved = destination.IsFinite() && (destination - searchedDestination_).sqrMagnitude() > 0.25f &&
                                repathTimer_ <= std::max(repathRate, 0.02f) - 0.1f;
  // Code outside the agent (the search's listeners, the arrival report) may move the object;
  // until it runs, the position read above is still the object's.
  bool othersRan = false;
  if (needPath_ || repathTimer_ <= 0.f || destinationMoved) {
    SearchPath();
    othersRan = true;
  }
  if (!hasPath_) {
    velocity_ = Vector3::zero();
    reachedEndOfPath_ = false;
    return;
  }
  MeasureRemaining();
  // Pushed a little off its goal by others, a resting agent stays where it is.
  if (resting_ && remaining_ > endReachedDistance + 2.f * radius) resting_ = false;
  reachedEndOfPath_ = remaining_ <= endReachedDistance || resting_ ||
                      (remaining_ <= endReachedDistance + 6.f * radius && CrowdedAtGoal());
  if (reachedEndOfPath_) {
    resting_ = true;
    if (!reported_) {
      reported_ = true;
      OnTargetReached();
      othersRan = true;
      if (!isActiveAndEnabled() || !hasPath_) return;
    }
  }
  if (isStopped) {
    velocity_ = Vector3::zero();
    return;
  }
  Walk(othersRan ? transform().position() : position, dt);
}

void PathAgent::Walk(Vector3 from, float dt) {
  if (dt <= 0.f) return;
  const Vector3 start = V(corridor_->getPos());
  Vector3 next = start;
  if (!reachedEndOfPath_) {
    // Walk the corners, stopping a little inside the reach distance.
    float budget = std::min(maxSpeed * dt, std::max(0.f, remaining_ - endReachedDistance * 0.5f));
    for (int i = 0; i < cornerCount_ && budget > 0.f; ++i) {
      const Vector3 c = V(corners_ + i * 3);
      const float d = Vector3::Distance(next, c);
      if (d <= budget) {
        next = c;
        budget -= d;
      } else {
        next = next + (c - next) * (budget / d);
        budget = 0.f;
      }
    }
  }
  next = SteerAround(start, next, dt);
  // Hemmed in by a moving obstacle that stands in a narrow way (between the mesh's edge, or
  // others waiting there too), an agent squeezes past it after a while rather than waiting
  // there for ever.
  const bool near = NearAnObstacle(start, kLookAhead * 0.5f);
  const bool gaining = lastRemaining_ - remaining_ > kLeastProgress * maxSpeed * dt;
  lastRemaining_ = remaining_;
  if (reachedEndOfPath_ || !near) {
    blockedFor_ = 0.f;
  } else if (!gaining) {
    blockedFor_ += dt;
  } else {
    blockedFor_ = std::max(0.f, blockedFor_ - dt);
  }
  if (blockedFor_ > kSqueezeAfter) squeezing_ = true;
  if (squeezing_ && !NearAnObstacle(start, 0.f)) squeezing_ = false;
  next += Separation(next, dt);
  next = KeepClear(next, dt);
  const float p[3] = {next.x, next.y, next.z};
  // The corridor puts its position on the mesh's surface, height included.
  if (!StaysPut(p)) MoveCorridor(p);
  const Vector3 to = V(corridor_->getPos());

  velocity_ = (to - from) / dt;
  const Vector3 flat{velocity_.x, 0.f, velocity_.z};
  if (flat.sqrMagnitude() > 1e-4f) {
    const Quaternion current = transform().rotation();
    // Already facing its way (the usual case on a straight stretch): nothing to turn.
    if (Vector3::Dot(current * Vector3::forward(), flat.normalized()) < 0.99999f) {
      const Quaternion facing = Quaternion::LookRotation(flat);
      transform().SetRotation(Quaternion::RotateTowards(current, facing, rotationSpeed * dt));
    }
  }
  Rigidbody* body = body_.get();
  if (body && !body->isKinematic) {
    body->MovePosition(to);
  } else {
    transform().SetPosition(to);
  }
  written_ = transform().position();
}

// Others already resting at the same goal fill it: touching one of them is arriving too, so a
// group sent to one point stands around it instead of pushing into it for ever.
bool PathAgent::CrowdedAtGoal() const {
  const NavGraph& graph = Graph();
  const Vector3 position = V(corridor_->getPos());
  bool crowded = false;
  graph.ForEachNeighbour(position, (radius + graph.maxAgentRadius()) * 1.2f, [&](const NavGraph::Neighbour& n) {
    if (crowded || n.agent == this) return;
    const PathAgent& other = *n.agent;
    if (!other.resting_ || !other.hasPath_) return;
    if ((other.pathTarget_ - pathTarget_).sqrMagnitude() > 0.25f) return;
    const float reach = (radius + n.radius) * 1.2f;
    const Vector3 apart{position.x - n.position.x, 0.f, position.z - n.position.z};
    crowded = apart.sqrMagnitude() <= reach * reach;
  });
  if (crowded) return true;
  // A moving obstacle standing still on the goal fills it the same way.
  for (const NavGraph::Avoided& o : graph.avoided()) {
    if (Vector3(o.velocity.x, 0.f, o.velocity.z).sqrMagnitude() > 0.25f) continue;
    const float keep = radius + o.radius + kPassingGap;
    const Vector3 onGoal{pathTarget_.x - o.position.x, 0.f, pathTarget_.z - o.position.z};
    const Vector3 apart{position.x - o.position.x, 0.f, position.z - o.position.z};
    if (onGoal.sqrMagnitude() < keep * keep && apart.sqrMagnitude() <= keep * keep * 1.44f) return true;
  }
  return false;
}

// Overlapping neighbours push the agent apart; an agent that is stopped does not give way, so
// the other one takes the whole push.
Vector3 PathAgent::Separation(Vector3 position, float dt) const {
  const NavGraph& graph = Graph();
  Vector3 push;
  // Only neighbours closer than the two radii push: none lies beyond the widest radius.
  graph.ForEachNeighbour(position, radius + graph.maxAgentRadius(), [&](const NavGraph::Neighbour& n) {
    if (n.agent == this) return;
    const float reach = radius + n.radius;
    Vector3 away{position.x - n.position.x, 0.f, position.z - n.position.z};
    const float sq = away.sqrMagnitude();
    if (sq >= reach * reach) return;
    float d = std::sqrt(sq);
    if (d < 1e-4f) {
      // Exactly on top of each other: part along a direction of their own.
      const float a = static_cast<float>(agentId_) * 2.39996f;
      away = {std::cos(a), 0.f, std::sin(a)};
      d = 0.f;
    } else {
      away /= d;
    }
    const float share = n.agent->isStopped ? 1.f : 0.5f;
    push += away * ((reach - d) * share);
  });
  return Vector3::ClampMagnitude(push, std::max(maxSpeed, 1.f) * 2.f * dt);
}

// A moving obstacle or another agent that the agent would walk into is passed along the
// tangent of a circle round it: the agent turns, keeping its speed, until the two move past each
// other (their relative motion along the tangent). It keeps to the side it chose while it goes
// round; at first that is the side its way leans to (two meeting head-on each keep to their own
// left, so they part), unless the mesh closes that side and leaves the other open. One beyond
// the goal is not in the way, nor others resting at the same goal: touching those is arriving.
Vector3 PathAgent::SteerAround(Vector3 from, Vector3 next, float dt) {
  Vector3 velocity = Vector3{next.x - from.x, 0.f, next.z - from.z} / dt;
  const float speed = velocity.magnitude();
  if (speed < 1e-3f) return next;
  const Vector3 way = velocity / speed;
  bool passing = false;
  const auto passRound = [&](Vector3 position, Vector3 itsVelocity, float keep) {
    const Vector3 toIt{position.x - from.x, 0.f, position.z - from.z};
    const float distance = toIt.magnitude();
    if (distance < 1e-4f || distance > keep + kLookAhead) return;
    if (Vector3::Dot(toIt, way) > remaining_ + keep) return;
    const Vector3 its{itsVelocity.x, 0.f, itsVelocity.z};
    const Vector3 closing = velocity - its;
    const float closingSpeed = closing.magnitude();
    if (closingSpeed < 1e-3f) return;
    const Vector3 relative = closing / closingSpeed;
    if (Vector3::Dot(toIt, relative) <= 0.f) return;  // moving apart
    const float across = relative.x * toIt.z - relative.z * toIt.x;
    if (std::abs(across) >= keep) return;  // they pass clear already
    // Already within the circle (pushed there by the other): round it along its edge.
    const float turn = std::asin(std::min(1.f, keep / distance));
    const Vector3 at = toIt / distance;
    const float c = std::cos(turn), s = std::sin(turn);
    const Vector3 left{at.x * c - at.z * s, 0.f, at.x * s + at.z * c};
    const Vector3 right{at.x * c + at.z * s, 0.f, -at.x * s + at.z * c};
    int side = passSide_;
    if (side == 0) {
      side = Vector3::Dot(left, relative) >= Vector3::Dot(right, relative) ? 1 : -1;
      if (!OpenWay(side > 0 ? left : right, keep) && OpenWay(side > 0 ? right : left, keep)) side = -side;
    }
    passing = true;
    passSide_ = side;
    const Vector3 tangent = side > 0 ? left : right;
    // Its own velocity, of the same speed, that moves along the tangent relative to the other.
    const float b = Vector3::Dot(its, tangent);
    const float disc = b * b - its.sqrMagnitude() + speed * speed;
    // It cannot get past a faster one: it sidesteps.
    velocity = disc < 0.f ? tangent * speed : its + tangent * (-b + std::sqrt(disc));
  };
  if (!squeezing_) {
    for (const NavGraph::Avoided& o : Graph().avoided()) {
      passRound(o.position, o.velocity, radius + o.radius + kPassingGap);
    }
  }
  const NavGraph& graph = Graph();
  graph.ForEachNeighbour(from, radius + graph.maxAgentRadius() + kAgentGap + kLookAhead, [&](const NavGraph::Neighbour& n) {
    if (n.agent == this) return;
    // Most neighbours are too far to be in the way: passRound would turn them down after a
    // square root. The margin keeps every one it might take.
    const float reach = radius + n.radius + kAgentGap + kLookAhead;
    if (Vector3(n.position.x - from.x, 0.f, n.position.z - from.z).sqrMagnitude() > reach * reach * 1.01f) return;
    const PathAgent& other = *n.agent;
    if (other.resting_ && other.hasPath_ && (other.pathTarget_ - pathTarget_).sqrMagnitude() <= 0.25f) return;
    passRound(n.position, other.isStopped ? Vector3::zero() : other.velocity_, radius + n.radius + kAgentGap);
  });
  if (!passing) passSide_ = 0;
  const Vector3 step = Vector3::ClampMagnitude(velocity * dt, speed * dt);
  return {from.x + step.x, next.y, from.z + step.z};
}

// Within the distance kept from a moving obstacle, and that margin more.
bool PathAgent::NearAnObstacle(Vector3 position, float margin) const {
  for (const NavGraph::Avoided& o : Graph().avoided()) {
    const float keep = radius + o.radius + kPassingGap + margin;
    const Vector3 apart{position.x - o.position.x, 0.f, position.z - o.position.z};
    if (apart.sqrMagnitude() < keep * keep) return true;
  }
  return false;
}

// Whether the mesh lets the agent walk that far that way from where it stands.
bool PathAgent::OpenWay(Vector3 direction, float distance) const {
  NavGraph& graph = Graph();
  const float* from = corridor_->getPos();
  const float to[3] = {from[0] + direction.x * distance, from[1], from[2] + direction.z * distance};
  float t = 0.f;
  float normal[3];
  dtPolyRef visited[8];
  int count = 0;
  const dtStatus status = graph.query()->raycast(corridor_->getFirstPoly(), from, to, &graph.filter(), &t, normal,
                                                 visited, &count, 8);
  return dtStatusSucceed(status) && t >= 1.f;
}

// Never closer to a moving obstacle than the two radii and the gap. An agent it comes at steps
// across its way rather than being pushed on ahead of it.
Vector3 PathAgent::KeepClear(Vector3 position, float dt) const {
  if (squeezing_) return position;
  for (const NavGraph::Avoided& o : Graph().avoided()) {
    const float keep = radius + o.radius + kPassingGap;
    const Vector3 away{position.x - o.position.x, 0.f, position.z - o.position.z};
    const float sq = away.sqrMagnitude();
    if (sq >= keep * keep) continue;
    const float d = std::sqrt(sq);
    Vector3 out;
    if (d < 1e-4f) {
      const float a = static_cast<float>(agentId_) * 2.39996f;
      out = {std::cos(a), 0.f, std::sin(a)};
    } else {
      out = away / d;
    }
    const Vector3 going{o.velocity.x, 0.f, o.velocity.z};
    if (going.sqrMagnitude() > 0.25f) {
      const Vector3 ahead = going.normalized();
      Vector3 aside = out - ahead * Vector3::Dot(out, ahead);
      if (aside.sqrMagnitude() < 1e-4f) {
        aside = (agentId_ % 2 == 0) ? Vector3{ahead.z, 0.f, -ahead.x} : Vector3{-ahead.z, 0.f, ahead.x};
      }
      out = aside.normalized();
    }
    // The distance along `out` that reaches the circle of `keep` round the obstacle.
    const float b = Vector3::Dot(away, out);
    const float reach = -b + std::sqrt(std::max(0.f, b * b - (sq - keep * keep)));
    const float most = (maxSpeed + kMakeWaySpeed) * dt;
    position += out * std::min(reach, most);
  }
  return position;
}

}  // namespace engine
