#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine_module.h"
#include "engine/core/vector3.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace lido {

class Engine;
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

  // Runs a pending scan, then rebuilds the grid through which agents find their neighbours.
  void BeforeUpdate() override;
  // Returns a new number for agents that have none yet.
  uint32_t Register(PathAgent& agent);
  void Unregister(PathAgent& agent);
  template <class Fn>
  void ForEachNeighbour(Vector3 p, float range, Fn&& fn) const;
  float maxAgentRadius() const { return maxAgentRadius_; }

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
  bool Prepare(ScanInput& in) const;
  void TileInput(const ScanInput& in, int tx, int tz, std::vector<uint32_t>& out) const;
  bool BuildTile(const ScanInput& in, int tx, int tz, std::vector<unsigned char>& out) const;

  void BuildGrid();
  // Index range of the agents in one grid cell, or an empty range.
  std::pair<size_t, size_t> CellRange(int x, int z) const;

  std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh_;
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
  std::unique_ptr<dtQueryFilter> filter_;
  std::vector<CachedTile> tileCache_;
  uint32_t version_ = 0;
  bool scanPending_ = false;
  std::vector<PathAgent*> agents_;
  uint32_t nextAgentId_ = 0;
  // Agents sorted by grid cell over the box the agents cover: cellStart_ has one entry per
  // cell (and one more), each the first index into byCell_.
  std::vector<PathAgent*> byCell_;
  std::vector<Vector3> cellPositions_;
  std::vector<uint32_t> cellStart_;
  std::vector<std::pair<int, int>> cellOf_;
  std::vector<Vector3> agentPositions_;
  std::vector<uint32_t> fill_;
  float maxAgentRadius_ = 0.f;
  int gridX0_ = 0, gridZ0_ = 0, gridW_ = 0, gridH_ = 0;
  static constexpr float kGridCell = 2.f;
};

template <class Fn>
void NavGraph::ForEachNeighbour(Vector3 p, float range, Fn&& fn) const {
  const int x0 = static_cast<int>(std::floor((p.x - range) / kGridCell));
  const int x1 = static_cast<int>(std::floor((p.x + range) / kGridCell));
  const int z0 = static_cast<int>(std::floor((p.z - range) / kGridCell));
  const int z1 = static_cast<int>(std::floor((p.z + range) / kGridCell));
  for (int x = x0; x <= x1; ++x) {
    for (int z = z0; z <= z1; ++z) {
      const auto [first, last] = CellRange(x, z);
      for (size_t i = first; i < last; ++i) {
        if (byCell_[i]) fn(*byCell_[i], cellPositions_[i]);
      }
    }
  }
}

}  // namespace lido
