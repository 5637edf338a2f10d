#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine_module.h"
#include "engine/core/vector3.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class Engine;
class MovingObstacle;
class PathAgent;

// A box whose top face is walkable ground (a flat rectangle when its height is 0).
struct NavArea {
  Vector3 center;
  Vector3 size;
};

// The scene's navigation mesh (Recast/Detour): the walkable ground areas minus the footprints
// of the colliders marked with NavObstacle, in square tiles. Scan() rebuilds the tiles whose
// ground or obstacles changed since the last scan and keeps the others, which gives the mesh a
// scan of every tile would; agents that were walking re-plan on the new mesh at their next
// update.
class NavGraph : public EngineModule {
 public:
  // Size of the agents the mesh is built for: obstacles and edges keep this clearance.
  float agentRadius = 0.3f;
  float agentHeight = 1.8f;
  float maxClimb = 0.3f;
  // Size of a voxel side; smaller is finer and slower to scan.
  float cellSize = 0.4f;
  float cellHeight = 0.1f;
  std::vector<NavArea> walkableAreas;

  NavGraph();
  ~NavGraph() override;

  // The engine's graph, added on first use.
  static NavGraph& Get(Engine& engine);
  // The running engine's graph.
  static NavGraph& Current();

  // Rebuilds the mesh from the walkable areas and every active obstacle. False (with a log
  // line) when nothing walkable is left; the old mesh is then dropped.
  bool Scan();
  bool ready() const { return mesh_ != nullptr; }
  // Why the last scan failed, or empty after one that made a mesh.
  const std::string& scanError() const { return scanError_; }
  // An obstacle appeared or went away: a graph that has a mesh scans again before the next
  // frame's updates (once, however many changed).
  void ObstaclesChanged() { scanPending_ = true; }
  bool scanPending() const { return scanPending_; }
  // Goes up by one with every scan, so agents can tell their path belongs to an old mesh.
  uint32_t version() const { return version_; }

  // The point on the mesh closest to p within searchDistance, horizontally and vertically.
  bool NearestPoint(Vector3 p, Vector3& onMesh, float searchDistance = 50.f) const;
  // The corners of the shortest path from start to end (the end taken to the nearest point
  // on the mesh). False when either end is off the mesh or nothing connects them.
  bool FindPath(Vector3 start, Vector3 end, std::vector<Vector3>& corners) const;
  static float PathLength(const std::vector<Vector3>& corners);

  // An agent as the grid saw it at the start of the frame.
  struct Neighbour {
    PathAgent* agent;  // null once the agent has gone
    Vector3 position;
    float radius;
  };

  // Runs a pending scan, then rebuilds the grid through which agents find their neighbours.
  void BeforeUpdate() override;
  // Returns a new number for agents that have none yet.
  uint32_t Register(PathAgent& agent);
  void Unregister(PathAgent& agent);
  // Calls fn(const Neighbour&) for every agent in the grid cells that the square of half-side
  // range around p touches: cell by cell along x, then z, and within a cell in the order the
  // agents registered. Callers that sum over neighbours rely on this order being stable.
  template <class Fn>
  void ForEachNeighbour(Vector3 p, float range, Fn&& fn) const;
  float maxAgentRadius() const { return maxAgentRadius_; }

  // A moving obstacle as it stood at the start of the frame, and how fast it went there.
  struct Avoided {
    const MovingObstacle* obstacle;
    Vector3 position;
    Vector3 velocity;
    float radius;
  };
  void AddMovingObstacle(MovingObstacle& obstacle);
  void RemoveMovingObstacle(MovingObstacle& obstacle);
  const std::vector<Avoided>& avoided() const { return avoided_; }
  // Side of a cell of the neighbour grid, in metres.
  static constexpr float kGridCell = 2.f;

  dtNavMeshQuery* query() const { return query_.get(); }
  const dtQueryFilter& filter() const { return *filter_; }
  size_t polygonCount() const;

 private:
  struct ScanInput;
  // What a tile was last built from, and what it became (Detour tile data; empty for a tile
  // without ground).
  struct CachedTile {
    bool built = false;
    std::vector<uint32_t> input;
    std::vector<unsigned char> data;
  };
  void Failed(const std::string& problem) const;
  // The scan's settings, the walkable areas' cells and the obstacles' footprints.
  bool Prepare(ScanInput& in) const;
  bool ScanBounds(float* bmin, float* bmax) const;
  void Configure(ScanInput& in, float* bmin, float* bmax) const;
  void FillAreas(ScanInput& in) const;
  void CutObstacles(ScanInput& in) const;
  void TileInput(const ScanInput& in, int tx, int tz, std::vector<uint32_t>& out) const;
  bool BuildTile(const ScanInput& in, int tx, int tz, std::vector<unsigned char>& out) const;

  void BuildGrid();
  void TakeMovingObstacles();

  std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh_;
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
  std::unique_ptr<dtQueryFilter> filter_;
  std::vector<CachedTile> tileCache_;
  uint32_t version_ = 0;
  bool scanPending_ = false;
  mutable std::string scanError_;
  std::vector<PathAgent*> agents_;
  uint32_t nextAgentId_ = 0;
  // Agents sorted by grid cell over the box the agents cover, column by column (x), each
  // column's cells along z: cellStart_ has one entry per cell (and one more), each the first
  // index into byCell_, so the cells of one column from z0 to z1 are one run of byCell_.
  std::vector<Neighbour> byCell_;
  std::vector<uint32_t> cellStart_;
  std::vector<std::pair<int, int>> cellOf_;
  std::vector<Vector3> agentPositions_;
  std::vector<uint32_t> fill_;
  float maxAgentRadius_ = 0.f;
  int gridX0_ = 0, gridZ0_ = 0, gridW_ = 0, gridH_ = 0;
  std::vector<MovingObstacle*> movingObstacles_;
  std::vector<Vector3> obstaclesWere_;  // where each stood the frame before
  std::vector<bool> obstaclesSeen_;
  std::vector<Avoided> avoided_;
};

template <class Fn>
void NavGraph::ForEachNeighbour(Vector3 p, float range, Fn&& fn) const {
  if (gridW_ == 0) return;
  const float x0 = std::floor((p.x - range) / kGridCell), x1 = std::floor((p.x + range) / kGridCell);
  const float z0 = std::floor((p.z - range) / kGridCell), z1 = std::floor((p.z + range) / kGridCell);
  const float firstX = static_cast<float>(gridX0_), lastX = static_cast<float>(gridX0_ + gridW_ - 1);
  const float firstZ = static_cast<float>(gridZ0_), lastZ = static_cast<float>(gridZ0_ + gridH_ - 1);
  // Also false for a position that is not a number.
  if (!(x1 >= firstX && x0 <= lastX && z1 >= firstZ && z0 <= lastZ)) return;
  // The cells the square touches, cut to the grid: the cells outside hold nobody.
  const int fromX = static_cast<int>(std::max(x0, firstX)) - gridX0_,
            toX = static_cast<int>(std::min(x1, lastX)) - gridX0_;
  const int fromZ = static_cast<int>(std::max(z0, firstZ)) - gridZ0_,
            toZ = static_cast<int>(std::min(z1, lastZ)) - gridZ0_;
  for (int x = fromX; x <= toX; ++x) {
    const size_t column = static_cast<size_t>(x) * static_cast<size_t>(gridH_);
    const size_t last = cellStart_[column + static_cast<size_t>(toZ) + 1];
    for (size_t i = cellStart_[column + static_cast<size_t>(fromZ)]; i < last; ++i) {
      if (byCell_[i].agent) fn(byCell_[i]);
    }
  }
}

}  // namespace engine
