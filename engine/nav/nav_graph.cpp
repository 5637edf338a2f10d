#include "engine/nav/nav_graph.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/path_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"

namespace lido {
namespace {

constexpr int kMaxPathPolys = 256;
constexpr unsigned short kWalkFlag = 1;

template <class T, void (*Free)(T*)>
struct RcDeleter {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RcDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, RcDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RcDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RcDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RcDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

void FreeMesh(dtNavMesh* mesh) { dtFreeNavMesh(mesh); }
void FreeQuery(dtNavMeshQuery* query) { dtFreeNavMeshQuery(query); }

bool ValidArea(const NavArea& area) {
  return area.center.IsFinite() && area.size.IsFinite() && area.size.x > 0.f && area.size.z > 0.f && area.size.y >= 0.f;
}

// A collider's footprint on the ground (a convex polygon in x-z) and its height range.
struct Footprint {
  std::vector<float> verts;  // x, y, z per corner
  float bottom = 0.f;
  float top = 0.f;
};

bool FootprintOf(const Collider& c, float padding, Footprint& out) {
  const Transform& t = c.transform();
  const Vector3 scale = t.lossyScale();
  Vector3 half;
  if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    half = Vector3::Scale(box->size, scale) * 0.5f;
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
    const float r = sphere->radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    half = {r, r, r};
  } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
    const float r = capsule->radius * std::max(std::abs(scale.x), std::abs(scale.z));
    half = {r, std::max(capsule->height * 0.5f * std::abs(scale.y), r), r};
    if (capsule->direction != CapsuleCollider::Y) half = {std::max(r, capsule->height * 0.5f), r, std::max(r, capsule->height * 0.5f)};
  } else {
    return false;
  }
  half = {std::abs(half.x) + padding, std::abs(half.y), std::abs(half.z) + padding};
  const Vector3 centre = t.TransformPoint(c.center);
  if (!centre.IsFinite() || !half.IsFinite()) return false;
  const Quaternion rotation = t.rotation();
  const Vector3 corners[4] = {{-half.x, 0.f, -half.z}, {-half.x, 0.f, half.z}, {half.x, 0.f, half.z}, {half.x, 0.f, -half.z}};
  out.verts.clear();
  float lowest = centre.y, highest = centre.y;
  for (const Vector3& corner : corners) {
    const Vector3 w = centre + rotation * corner;
    out.verts.insert(out.verts.end(), {w.x, w.y, w.z});
  }
  // The vertical extent of the rotated box.
  for (int sx = -1; sx <= 1; sx += 2) {
    for (int sy = -1; sy <= 1; sy += 2) {
      for (int sz = -1; sz <= 1; sz += 2) {
        const float y = (centre + rotation * Vector3{half.x * sx, half.y * sy, half.z * sz}).y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
      }
    }
  }
  out.bottom = lowest;
  out.top = highest;
  return true;
}

}  // namespace

NavGraph::NavGraph() : mesh_(nullptr, FreeMesh), query_(nullptr, FreeQuery), filter_(std::make_unique<dtQueryFilter>()) {
  filter_->setIncludeFlags(kWalkFlag);
  filter_->setExcludeFlags(0);
}

NavGraph::~NavGraph() = default;

NavGraph& NavGraph::Get(Engine& engine) {
  if (auto* graph = engine.GetModule<NavGraph>()) return *graph;
  return engine.AddModule<NavGraph>();
}

NavGraph& NavGraph::Current() { return Get(Engine::Current()); }

bool NavGraph::Scan() {
  ++version_;
  query_.reset();
  mesh_.reset();

  // The bounds of the valid areas.
  bool any = false;
  float bmin[3] = {1e30f, 1e30f, 1e30f}, bmax[3] = {-1e30f, -1e30f, -1e30f};
  for (size_t i = 0; i < walkableAreas.size(); ++i) {
    const NavArea& area = walkableAreas[i];
    if (!ValidArea(area)) {
      Log::Error("navigation: walkable area " + std::to_string(i) + " needs a finite centre and a positive size; left out");
      continue;
    }
    any = true;
    const float y = area.center.y + area.size.y * 0.5f;
    bmin[0] = std::min(bmin[0], area.center.x - area.size.x * 0.5f);
    bmin[1] = std::min(bmin[1], y);
    bmin[2] = std::min(bmin[2], area.center.z - area.size.z * 0.5f);
    bmax[0] = std::max(bmax[0], area.center.x + area.size.x * 0.5f);
    bmax[1] = std::max(bmax[1], y);
    bmax[2] = std::max(bmax[2], area.center.z + area.size.z * 0.5f);
  }
  if (!any) {
    Log::Error("navigation: there is no walkable area to scan");
    return false;
  }
  const float cs = std::max(cellSize, 0.05f), ch = std::max(cellHeight, 0.01f);
  bmin[1] -= 1.f;
  bmax[1] += agentHeight + 1.f;

  rcConfig cfg{};
  cfg.cs = cs;
  cfg.ch = ch;
  cfg.walkableSlopeAngle = 45.f;
  cfg.walkableHeight = static_cast<int>(std::ceil(agentHeight / ch));
  cfg.walkableClimb = static_cast<int>(std::floor(maxClimb / ch));
  cfg.maxEdgeLen = static_cast<int>(12.f / cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 4;
  cfg.mergeRegionArea = 400;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  // The ground is flat: few height samples inside the polygons are enough.
  cfg.detailSampleDist = cs * 24.f;
  cfg.detailSampleMaxError = ch;
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    Log::Error("navigation: could not allocate the height field");
    return false;
  }
  // The areas are flat rectangles: their cells are filled directly, without clipping
  // triangles against every cell.
  for (const NavArea& area : walkableAreas) {
    if (!ValidArea(area)) continue;
    const float y = area.center.y + area.size.y * 0.5f;
    const float h = (y - cfg.bmin[1]) / cfg.ch;
    const auto smin = static_cast<unsigned short>(std::clamp(std::floor(h), 0.f, static_cast<float>(RC_SPAN_MAX_HEIGHT)));
    const auto smax = static_cast<unsigned short>(std::clamp(std::ceil(h), static_cast<float>(smin + 1), static_cast<float>(RC_SPAN_MAX_HEIGHT)));
    // Cells whose centre lies on the rectangle, less the agents' clearance at its edges.
    const float hx = area.size.x * 0.5f - agentRadius, hz = area.size.z * 0.5f - agentRadius;
    if (hx <= 0.f || hz <= 0.f) continue;
    const int x0 = std::max(0, static_cast<int>(std::ceil((area.center.x - hx - cfg.bmin[0]) / cfg.cs - 0.5f)));
    const int x1 = std::min(cfg.width - 1, static_cast<int>(std::floor((area.center.x + hx - cfg.bmin[0]) / cfg.cs - 0.5f)));
    const int z0 = std::max(0, static_cast<int>(std::ceil((area.center.z - hz - cfg.bmin[2]) / cfg.cs - 0.5f)));
    const int z1 = std::min(cfg.height - 1, static_cast<int>(std::floor((area.center.z + hz - cfg.bmin[2]) / cfg.cs - 0.5f)));
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) rcAddSpan(&ctx, *solid, x, z, smin, smax, RC_WALKABLE_AREA, cfg.walkableClimb);
    }
  }
CompactHeightfield compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
    Log::Error("navigation: could not build the compact height field");
    return false;
  }
  solid.reset();


  // Agents keep their radius off obstacles and off the edges of the ground: obstacles are cut
  // wider and the areas filled narrower by it (cheaper than eroding the whole field).
  const float clearance = std::max(agentRadius, 0.f);
  Footprint footprint;
  for (NavObstacle* obstacle : Engine::Current().FindObjectsOfType<NavObstacle>()) {
    if (!obstacle->isActiveAndEnabled()) continue;
    for (Collider* c : obstacle->gameObject().GetComponents<Collider>()) {
      if (!c->isActiveAndEnabled() || c->isTrigger) continue;
      if (!FootprintOf(*c, std::max(obstacle->padding, 0.f) + clearance, footprint)) continue;
      rcMarkConvexPolyArea(&ctx, footprint.verts.data(), 4, footprint.bottom - agentHeight, footprint.top, RC_NULL_AREA,
                           *compact);
    }
  }

  if (!rcBuildDistanceField(&ctx, *compact) ||
      !rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    Log::Error("navigation: could not build the walkable regions");
    return false;
  }
  ContourSet contours(rcAllocContourSet());
  PolyMesh polys(rcAllocPolyMesh());
  PolyMeshDetail detail(rcAllocPolyMeshDetail());
  if (!contours || !polys || !detail ||
      !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
      !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys) ||
      !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
    Log::Error("navigation: could not build the polygon mesh");
    return false;
  }
if (polys->npolys == 0) {
    Log::Error("navigation: the scan left no walkable ground (obstacles cover it all)");
    return false;
  }
  for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = agentHeight;
  params.walkableRadius = agentRadius;
  params.walkableClimb = maxClimb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    Log::Error("navigation: could not build the navigation mesh data");
    return false;
  }
  std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh(dtAllocNavMesh(), FreeMesh);
  if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    Log::Error("navigation: could not set up the navigation mesh");
    return false;
  }
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query(dtAllocNavMeshQuery(), FreeQuery);
  if (!query || dtStatusFailed(query->init(mesh.get(), 4096))) {
    Log::Error("navigation: could not set up the path search");
    return false;
  }
mesh_ = std::move(mesh);
  query_ = std::move(query);
  return true;
}

size_t NavGraph::polygonCount() const {
  if (!mesh_) return 0;
  const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_.get())->getTile(0);
  return tile && tile->header ? static_cast<size_t>(tile->header->polyCount) : 0;
}

bool NavGraph::NearestPoint(Vector3 p, Vector3& onMesh, float searchDistance) const {
  if (!query_ || !p.IsFinite()) return false;
  const float extents[3] = {searchDistance, searchDistance, searchDistance};
  const float centre[3] = {p.x, p.y, p.z};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(query_->findNearestPoly(centre, extents, filter_.get(), &ref, nearest)) || !ref) return false;
  onMesh = {nearest[0], nearest[1], nearest[2]};
  return true;
}

bool NavGraph::FindPath(Vector3 start, Vector3 end, std::vector<Vector3>& corners) const {
  corners.clear();
  if (!query_ || !start.IsFinite() || !end.IsFinite()) return false;
  const float extents[3] = {2.f, 4.f, 2.f};
  const float wide[3] = {50.f, 50.f, 50.f};
  const float s[3] = {start.x, start.y, start.z}, e[3] = {end.x, end.y, end.z};
  dtPolyRef startRef = 0, endRef = 0;
  float startPos[3], endPos[3];
  query_->findNearestPoly(s, extents, filter_.get(), &startRef, startPos);
  if (!startRef) query_->findNearestPoly(s, wide, filter_.get(), &startRef, startPos);
  query_->findNearestPoly(e, wide, filter_.get(), &endRef, endPos);
  if (!startRef || !endRef) return false;
  dtPolyRef path[kMaxPathPolys];
  int count = 0;
  if (dtStatusFailed(query_->findPath(startRef, endRef, startPos, endPos, filter_.get(), path, &count, kMaxPathPolys)) ||
      count == 0) {
    return false;
  }
  if (path[count - 1] != endRef) query_->closestPointOnPoly(path[count - 1], endPos, endPos, nullptr);
  float straight[kMaxPathPolys * 3];
  int straightCount = 0;
  query_->findStraightPath(startPos, endPos, path, count, straight, nullptr, nullptr, &straightCount, kMaxPathPolys);
  for (int i = 0; i < straightCount; ++i) corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
  return !corners.empty();
}

float NavGraph::PathLength(const std::vector<Vector3>& corners) {
  float length = 0.f;
  for (size_t i = 1; i < corners.size(); ++i) length += Vector3::Distance(corners[i - 1], corners[i]);
  return length;
}

uint32_t NavGraph::Register(PathAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
  return ++nextAgentId_;
}

void NavGraph::Unregister(PathAgent& agent) {
  std::erase(agents_, &agent);
  std::replace(byCell_.begin(), byCell_.end(), &agent, static_cast<PathAgent*>(nullptr));
}

void NavGraph::BeforeUpdate() { BuildGrid(); }

void NavGraph::BuildGrid() {
  byCell_.clear();
  cellPositions_.clear();
  cellStart_.clear();
  gridW_ = gridH_ = 0;
  if (agents_.empty()) return;
  // Kept between frames: the grid is rebuilt every frame without allocating.
  std::vector<std::pair<int, int>>& cellOf = cellOf_;
  std::vector<Vector3>& at = agentPositions_;
  cellOf.resize(agents_.size());
  at.resize(agents_.size());
  int x0 = INT32_MAX, z0 = INT32_MAX, x1 = INT32_MIN, z1 = INT32_MIN;
  maxAgentRadius_ = 0.f;
  for (size_t i = 0; i < agents_.size(); ++i) {
    maxAgentRadius_ = std::max(maxAgentRadius_, agents_[i]->radius);
    at[i] = agents_[i]->transform().position();
    if (!at[i].IsFinite() || std::abs(at[i].x) > 1e5f || std::abs(at[i].z) > 1e5f) {
      cellOf[i] = {INT32_MIN, INT32_MIN};
      continue;
    }
    cellOf[i] = {static_cast<int>(std::floor(at[i].x / kGridCell)), static_cast<int>(std::floor(at[i].z / kGridCell))};
    x0 = std::min(x0, cellOf[i].first);
    x1 = std::max(x1, cellOf[i].first);
    z0 = std::min(z0, cellOf[i].second);
    z1 = std::max(z1, cellOf[i].second);
  }
  if (x0 > x1) return;
  // Agents strewn over a huge area get no neighbours rather than a huge grid.
  const long cells = static_cast<long>(x1 - x0 + 1) * static_cast<long>(z1 - z0 + 1);
  if (cells > 1 << 20) return;
  gridX0_ = x0;
  gridZ0_ = z0;
  gridW_ = x1 - x0 + 1;
  gridH_ = z1 - z0 + 1;
  cellStart_.assign(static_cast<size_t>(cells) + 1, 0);
  auto index = [&](std::pair<int, int> c) { return static_cast<size_t>((c.first - x0) * gridH_ + (c.second - z0)); };
  for (const auto& c : cellOf) {
    if (c.first != INT32_MIN) ++cellStart_[index(c) + 1];
  }
  for (size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
  byCell_.assign(cellStart_.back(), nullptr);
  cellPositions_.assign(cellStart_.back(), Vector3{});
  std::vector<uint32_t>& fill = fill_;
  fill.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t i = 0; i < agents_.size(); ++i) {
    if (cellOf[i].first == INT32_MIN) continue;
    const uint32_t slot = fill[index(cellOf[i])]++;
    byCell_[slot] = agents_[i];
    cellPositions_[slot] = at[i];
  }
}

std::pair<size_t, size_t> NavGraph::CellRange(int x, int z) const {
  if (x < gridX0_ || z < gridZ0_ || x >= gridX0_ + gridW_ || z >= gridZ0_ + gridH_) return {0, 0};
  const size_t i = static_cast<size_t>((x - gridX0_) * gridH_ + (z - gridZ0_));
  return {cellStart_[i], cellStart_[i + 1]};
}

}  // namespace lido
