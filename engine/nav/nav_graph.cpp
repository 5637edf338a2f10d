/*
 * Builds a Detour navigation mesh from flat rectangular areas less the footprints of obstacles,
 * answers nearest-point and path queries on it, and sorts the agents into a grid of neighbours. A
 * scan goes from bounds and grid settings through area cells and footprints to tiles, rebuilds the
 * tiles whose recorded input has changed, and joins them all into a new mesh and query. Until a
 * scan has succeeded, the queries return false. Before the updates of a frame, a pending scan runs
 * first, then the agents' grid and the moving obstacles are taken as snapshots.
 */
#include "engine/nav/nav_graph.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cstring>
#include <climits>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/std_compat.h"
#include "engine/core/time.h"
#include "engine/nav/moving_obstacle.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/path_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"

namespace engine {
namespace {

// The room for a path in polygons and in corners. A longer route is cut to its first 256 polygons,
// and FindPath then ends at the last of them.
constexpr int kMaxPathPolys = 256;
// BuildTile sets this flag on walkable polygons and the constructor's filter demands it; the two
// must agree or the queries find nothing.
constexpr unsigned short kWalkFlag = 1;

// Recast's objects must go back through their own rcFree function. Naming it as a template
// argument keeps the deleter empty, so these pointers carry no extra state.
template <class T, void (*Free)(T*)>
struct RcDeleter {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RcDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RcDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RcDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RcDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RcDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

void FreeMesh(dtNavMesh* mesh) { dtFreeNavMesh(mesh); }
void FreeQuery(dtNavMeshQuery* query) { dtFreeNavMeshQuery(query); }

// Shared by ScanBounds and FillAreas, so that an area left out of the bounds is not filled either.
// A height of zero is fine, since just the top face is used.
bool ValidArea(const NavArea& area) {
  return area.center.IsFinite() && area.size.IsFinite() && area.size.x > 0.f && area.size.z > 0.f && area.size.y >= 0.f;
}

// A collider's footprint on the ground (a convex polygon in x-z) and its height range.
struct Footprint {
  std::vector<float> verts;  // x, y, z per corner
  float bottom = 0.f;
  float top = 0.f;
};

// Writes a collider's padded rectangle and height range to `out`. False, with `out` untouched,
// means a collider of another shape or a position or size that is not finite; CutObstacles skips
// it.
bool FootprintOf(const Collider& c, float padding, Footprint& out) {
  const Transform& t = c.transform();
  const Vector3 scale = t.lossyScale();
  Vector3 half;
  if (const auto* box = ComponentCast<BoxCollider>(&c)) {
    half = Vector3::Scale(box->size, scale) * 0.5f;
  } else if (const auto* sphere = ComponentCast<SphereCollider>(&c)) {
    // The largest axis scales the sphere: radius 0.5 at scale (1, 3, 1) gives a half size of 1.5
    // on each axis.
    const float r = sphere->radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    half = {r, r, r};
  } else if (const auto* capsule = ComponentCast<CapsuleCollider>(&c)) {
    const float r = capsule->radius * std::max(std::abs(scale.x), std::abs(scale.z));
    // The half height is at least the radius, as a capsule cannot be shorter than its two round
    // ends.
    half = {r, std::max(capsule->height * 0.5f * std::abs(scale.y), r), r};
    // A capsule lying down gets a square, whether it lies along x or z: radius 0.5 and height 2 at
    // scale 1 give half sizes of 1, 0.5 and 1.
    if (capsule->direction != CapsuleCollider::Y)
      half = {std::max(r, capsule->height * 0.5f), r, std::max(r, capsule->height * 0.5f)};
  } else {
    return false;
  }
  // A mirrored object has a negative scale. The absolute value comes first, because padding added
  // to a negative half size would shrink the footprint. The height gets no padding.
  half = {std::abs(half.x) + padding, std::abs(half.y), std::abs(half.z) + padding};
  const Vector3 centre = t.TransformPoint(c.center);
  if (!centre.IsFinite() || !half.IsFinite()) return false;
  const Quaternion rotation = t.rotation();
  // The corners go round the rectangle in order, as Recast needs for a convex polygon. It ignores
  // their y when marking, so the height range is worked out separately below.
  const Vector3 corners[4] = {
      {-half.x, 0.f, -half.z}, {-half.x, 0.f, half.z}, {half.x, 0.f, half.z}, {half.x, 0.f, -half.z}};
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

NavGraph::NavGraph()
    : mesh_(nullptr, FreeMesh), query_(nullptr, FreeQuery), filter_(std::make_unique<dtQueryFilter>()) {
  filter_->setIncludeFlags(kWalkFlag);
  filter_->setExcludeFlags(0);
}

// Defined here, where dtQueryFilter is a complete type, as deleting filter_ requires.
NavGraph::~NavGraph() = default;

// Adds the graph to the engine on first use. Code that must not create one during shutdown asks
// GetModule directly, as MovingObstacle::OnDisable does.
NavGraph& NavGraph::Get(Engine& engine) {
  if (auto* graph = engine.GetModule<NavGraph>()) return *graph;
  return engine.AddModule<NavGraph>();
}

NavGraph& NavGraph::Current() { return Get(Engine::Current()); }

// Everything one scan builds its tiles from, found once per scan.
struct NavGraph::ScanInput {
  rcConfig cfg{};
  int tileCells = 0;
  int tilesX = 0, tilesZ = 0;
  // The walkable areas as cell rectangles of the whole grid, with their span heights.
  struct AreaCells {
    // x1 and z1 are inclusive. smin and smax count cell heights up from the bottom of the grid.
    int x0, z0, x1, z1;
    unsigned short smin, smax;
  };
  std::vector<AreaCells> areas;
  std::vector<Footprint> obstacles;
  // Parallel to `obstacles`: index i is the same obstacle in all three. Each pair is x, then z,
  // and lets a tile pass over obstacles that miss it without looking at their corners.
  std::vector<std::pair<float, float>> obstacleMinXZ, obstacleMaxXZ;
};

namespace {

// Stores the bits, so that inputs compare exactly. 0 and -0 count as different, which costs no
// more than a needless rebuild.
void Put(std::vector<uint32_t>& out, float value) { out.push_back(BitCast<uint32_t>(value)); }
void Put(std::vector<uint32_t>& out, int value) { out.push_back(static_cast<uint32_t>(value)); }

// Recast builds each tile with this many cells of its neighbours around it, so that regions and
// contours end exactly on the tile's edges and the tiles' polygons meet.
constexpr int kBorderCells = 3;
// A tile's side, in cells.
constexpr int kTileCells = 40;
// 4096 tiles take 12 of the 22 bits that tile and polygon numbers share in Scan, leaving 10, or
// 1024 polygons for each tile.
constexpr int kMaxTiles = 4096;

}  // namespace

// Scan clears scanError_ at its start, so after a scan it is empty or tells why that scan failed.
// Invalid areas that are merely left out are logged without being recorded here.
void NavGraph::Failed(const std::string& problem) const {
  scanError_ = problem;
  Log::Error("navigation: " + problem);
}

// The old mesh goes before anything can fail: after a false return the queries find no ground
// rather than outdated ground. version_ rises whether or not the scan succeeds.
bool NavGraph::Scan() {
  scanError_.clear();
  ++version_;
  scanPending_ = false;
  // The query holds a plain pointer to the mesh, so it is destroyed first.
  query_.reset();
  mesh_.reset();

  ScanInput in;
  if (!Prepare(in)) {
    tileCache_.clear();
    return false;
  }
  const int tileCount = in.tilesX * in.tilesZ;
  // Comparing the count alone is enough: grids of 2 x 6 and 3 x 4 both have 12 tiles, but each
  // tile's input holds its tx and tz, so a tile that ends up at another place is rebuilt.
  if (static_cast<int>(tileCache_.size()) != tileCount) tileCache_.assign(static_cast<size_t>(tileCount), CachedTile{});

  // Tiles whose inputs are what they were at the last scan keep what they became; the others
  // are built again. The mesh is put together from scratch either way, so it is the mesh a
  // scan of every tile would give.
  std::vector<uint32_t> input;
  size_t polygons = 0;
  for (int tz = 0; tz < in.tilesZ; ++tz) {
    for (int tx = 0; tx < in.tilesX; ++tx) {
      CachedTile& cached = tileCache_[static_cast<size_t>(tz * in.tilesX + tx)];
      TileInput(in, tx, tz, input);
      if (!cached.built || cached.input != input) {
        cached.built = false;
        if (!BuildTile(in, tx, tz, cached.data)) {
          tileCache_.clear();
          return false;
        }
        // The swap stores the new input and leaves the old vector's memory in `input` for the next
        // tile, where TileInput clears it.
        cached.input.swap(input);
        cached.built = true;
      }
      // Empty data is a valid result, a tile without ground. Other data starts with Detour's
      // header, which holds the polygon count.
      if (!cached.data.empty()) {
        polygons += reinterpret_cast<const dtMeshHeader*>(cached.data.data())->polyCount;
      }
    }
  }
  if (polygons == 0) {
    Failed("the scan left no walkable ground (obstacles cover it all)");
    return false;
  }

  dtNavMeshParams params{};
  rcVcopy(params.orig, in.cfg.bmin);
  params.tileWidth = static_cast<float>(in.tileCells) * in.cfg.cs;
  params.tileHeight = params.tileWidth;
  // Finds the fewest bits that can number the tiles and leaves the rest of 22 to polygons. 12
  // tiles need 4 bits, giving maxTiles 16 and maxPolys 1 << 18 = 262144.
  int tileBits = 0;
  while ((1 << tileBits) < tileCount) ++tileBits;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (22 - tileBits);
  std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh(dtAllocNavMesh(), FreeMesh);
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    Failed("could not set up the navigation mesh");
    return false;
  }
  for (const CachedTile& tile : tileCache_) {
    if (tile.data.empty()) continue;
    // A polygon's index must fit in the bits left over from the tile numbers, or a reference could
    // not tell polygons apart.
    if (reinterpret_cast<const dtMeshHeader*>(tile.data.data())->polyCount > params.maxPolys) {
      Failed("a tile of the navigation mesh has too many polygons; use a larger cell size");
      return false;
    }
    // The mesh gets its own copy, from Detour's allocator because DT_TILE_FREE_DATA makes the mesh
    // free it. Detour also writes links into a tile's data, so handing over the cached bytes would
    // spoil them for the next scan.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.data.size()), DT_ALLOC_PERM));
    if (!data) {
      Failed("could not set up the navigation mesh");
      return false;
    }
    std::memcpy(data, tile.data.data(), tile.data.size());
    if (dtStatusFailed(mesh->addTile(data, static_cast<int>(tile.data.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
      // The mesh takes ownership only when addTile succeeds; after a failure the copy is still
      // ours to free.
      dtFree(data);
      Failed("could not set up the navigation mesh");
      return false;
    }
  }
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query(dtAllocNavMeshQuery(), FreeQuery);
  // 4096 is the number of nodes a search may hold. One that runs out gives a path towards the
  // nearest point it reached.
  if (!query || dtStatusFailed(query->init(mesh.get(), 4096))) {
    Failed("could not set up the path search");
    return false;
  }
  // The members are set once everything has succeeded, so there is no mesh without a query. Moving
  // the pointer leaves the mesh at the address that the query was given.
  mesh_ = std::move(mesh);
  query_ = std::move(query);
  return true;
}

// The order matters: Configure lays the grid over the bounds found first, and FillAreas turns the
// areas into cells of that grid.
bool NavGraph::Prepare(ScanInput& in) const {
  float bmin[3], bmax[3];
  if (!ScanBounds(bmin, bmax)) return false;
  Configure(in, bmin, bmax);
  FillAreas(in);
  CutObstacles(in);
  return true;
}

// The bounds of the valid areas; false when there is none.
bool NavGraph::ScanBounds(float* bmin, float* bmax) const {
  bool any = false;
  // Starts inside out, so that the first valid area sets every bound.
  for (int k = 0; k < 3; ++k) {
    bmin[k] = 1e30f;
    bmax[k] = -1e30f;
  }
  for (size_t i = 0; i < walkableAreas.size(); ++i) {
    const NavArea& area = walkableAreas[i];
    if (!ValidArea(area)) {
      Log::Error("navigation: walkable area " + std::to_string(i) +
                 " needs a finite centre and a positive size; left out");
      continue;
    }
    any = true;
    // The ground is the area's top face: centre y 1 and height 2 put it at y = 2. FillAreas must
    // use the same formula, or the ground would not match the bounds.
    const float y = area.center.y + area.size.y * 0.5f;
    bmin[0] = std::min(bmin[0], area.center.x - area.size.x * 0.5f);
    bmin[1] = std::min(bmin[1], y);
    bmin[2] = std::min(bmin[2], area.center.z - area.size.z * 0.5f);
    bmax[0] = std::max(bmax[0], area.center.x + area.size.x * 0.5f);
    bmax[1] = std::max(bmax[1], y);
    bmax[2] = std::max(bmax[2], area.center.z + area.size.z * 0.5f);
  }
  if (!any) {
    Failed("there is no walkable area to scan");
    return false;
  }
  return true;
}

// Recast's settings for the agents and the grid over the bounds, and the tiles it is cut into.
void NavGraph::Configure(ScanInput& in, float* bmin, float* bmax) const {
  // The lower limits keep a zero or negative setting from being divided by below.
  const float cs = std::max(cellSize, 0.05f), ch = std::max(cellHeight, 0.01f);
  // Leaves a margin below the lowest ground, and room above the highest for an agent to stand.
  // This changes the caller's arrays.
  bmin[1] -= 1.f;
  bmax[1] += agentHeight + 1.f;

  rcConfig& cfg = in.cfg;
  cfg.cs = cs;
  cfg.ch = ch;
  cfg.walkableSlopeAngle = 45.f;
  // Both roundings go against the agent: with cells 0.25 high, a height of 1.8 is 7.2 cells and
  // becomes 8, and a climb of 0.4 is 1.6 cells and becomes 1.
  cfg.walkableHeight = static_cast<int>(std::ceil(agentHeight / ch));
  cfg.walkableClimb = static_cast<int>(std::floor(maxClimb / ch));
  cfg.maxEdgeLen = static_cast<int>(12.f / cs);
  // Under one cell: a sliver of obstacle cut off by a tile's edge is one cell deep, and a larger
  // error would smooth it away, letting agents graze the obstacle there.
  cfg.maxSimplificationError = 0.9f;
  cfg.minRegionArea = 4;
  cfg.mergeRegionArea = 400;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  // The ground is flat: few height samples inside the polygons are enough.
  cfg.detailSampleDist = cs * 24.f;
  cfg.detailSampleMaxError = ch;
  cfg.borderSize = kBorderCells;
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  in.tileCells = kTileCells;
  // A huge level gets larger tiles rather than more of them than a polygon reference can number.
  for (;;) {
    in.tilesX = (cfg.width + in.tileCells - 1) / in.tileCells;
    in.tilesZ = (cfg.height + in.tileCells - 1) / in.tileCells;
    if (static_cast<long>(in.tilesX) * in.tilesZ <= kMaxTiles) break;
    // For example, 5000 x 5000 cells make 125 x 125 = 15625 tiles of 40 cells, too many; with 80
    // cells they make 63 x 63 = 3969, which fits.
    in.tileCells *= 2;
  }
}

// The areas are flat rectangles: their cells are filled directly, without clipping triangles
// against every cell.
void NavGraph::FillAreas(ScanInput& in) const {
  const rcConfig& cfg = in.cfg;
  for (const NavArea& area : walkableAreas) {
    if (!ValidArea(area)) continue;
    const float y = area.center.y + area.size.y * 0.5f;
    const float h = (y - cfg.bmin[1]) / cfg.ch;
    const auto smin =
        static_cast<unsigned short>(std::clamp(std::floor(h), 0.f, static_cast<float>(RC_SPAN_MAX_HEIGHT)));
    // At least one cell thick, since a span needs a height: ground at exactly h = 5 has floor and
    // ceiling 5, so smax becomes 6.
    const auto smax = static_cast<unsigned short>(
        std::clamp(std::ceil(h), static_cast<float>(smin + 1), static_cast<float>(RC_SPAN_MAX_HEIGHT)));
    // Cells whose centre lies on the rectangle, less the agents' clearance at its edges.
    const float hx = area.size.x * 0.5f - agentRadius, hz = area.size.z * 0.5f - agentRadius;
    // An area no wider than the agent's diameter has no place for its centre, and adds no ground.
    if (hx <= 0.f || hz <= 0.f) continue;
    // Clamped to the grid before the conversion: an area far larger than the grid must not
    // overflow an int.
    auto cell = [](float v, int last) { return static_cast<int>(std::clamp(v, -1.f, static_cast<float>(last) + 1.f)); };
    // Cell i has its centre at (i + 0.5) * cs, hence the - 0.5, with the low edge rounded up and
    // the high edge down. With cs 0.5, edges at 1.2 and 3.2 from the grid's corner give 1.9 and
    // 5.9, so cells 2 to 5, with centres from 1.25 to 2.75.
    const int x0 = std::max(0, cell(std::ceil((area.center.x - hx - cfg.bmin[0]) / cfg.cs - 0.5f), cfg.width - 1));
    const int x1 =
        std::min(cfg.width - 1, cell(std::floor((area.center.x + hx - cfg.bmin[0]) / cfg.cs - 0.5f), cfg.width - 1));
    const int z0 = std::max(0, cell(std::ceil((area.center.z - hz - cfg.bmin[2]) / cfg.cs - 0.5f), cfg.height - 1));
    const int z1 =
        std::min(cfg.height - 1, cell(std::floor((area.center.z + hz - cfg.bmin[2]) / cfg.cs - 0.5f), cfg.height - 1));
    // Empty when the narrowed rectangle falls between two rows of cell centres or outside the
    // grid.
    if (x0 > x1 || z0 > z1) continue;
    in.areas.push_back({x0, z0, x1, z1, smin, smax});
  }
}

// Agents keep their radius off obstacles and off the edges of the ground: obstacles are cut
// wider and the areas filled narrower by it (cheaper than eroding the whole field).
void NavGraph::CutObstacles(ScanInput& in) const {
  const float clearance = std::max(agentRadius, 0.f);
  Footprint footprint;
  for (NavObstacle* obstacle : Engine::Current().FindObjectsOfType<NavObstacle>()) {
    if (!obstacle->isActiveAndEnabled()) continue;
    for (Collider* c : obstacle->gameObject().GetComponents<Collider>()) {
      // Triggers and disabled colliders do not block. An obstacle with several colliders adds a
      // footprint for each one that passes.
      if (!c->isActiveAndEnabled() || c->isTrigger) continue;
      if (!FootprintOf(*c, std::max(obstacle->padding, 0.f) + clearance, footprint)) continue;
      // Recast tests the height of the ground against this range, so lowering it by the agent's
      // height also blocks ground with too little headroom. Under a bottom at 1.5, an agent 2 tall
      // makes the range start at -0.5 and ground at 0 is cut; under a bottom at 3 it stays.
      footprint.bottom -= agentHeight;
      float lo[2] = {footprint.verts[0], footprint.verts[2]}, hi[2] = {lo[0], lo[1]};
      for (size_t k = 0; k < footprint.verts.size(); k += 3) {
        lo[0] = std::min(lo[0], footprint.verts[k]);
        hi[0] = std::max(hi[0], footprint.verts[k]);
        lo[1] = std::min(lo[1], footprint.verts[k + 2]);
        hi[1] = std::max(hi[1], footprint.verts[k + 2]);
      }
      in.obstacles.push_back(footprint);
      in.obstacleMinXZ.emplace_back(lo[0], lo[1]);
      in.obstacleMaxXZ.emplace_back(hi[0], hi[1]);
    }
  }
}

// The field of a tile: its cells and the border around them, in cells of the whole grid.
static void TileField(const rcConfig& cfg, int tileCells, int tx, int tz, int& cx0, int& cz0, int& size, float* bmin,
                      float* bmax) {
  // Tile 1 of 40 cells starts at 40 - 3 = 37 and is 46 cells wide, so it covers cells 37 to 82. At
  // the grid's edge the start is negative.
  cx0 = tx * tileCells - kBorderCells;
  cz0 = tz * tileCells - kBorderCells;
  size = tileCells + 2 * kBorderCells;
  bmin[0] = cfg.bmin[0] + static_cast<float>(cx0) * cfg.cs;
  bmin[1] = cfg.bmin[1];
  bmin[2] = cfg.bmin[2] + static_cast<float>(cz0) * cfg.cs;
  bmax[0] = bmin[0] + static_cast<float>(size) * cfg.cs;
  bmax[1] = cfg.bmax[1];
  bmax[2] = bmin[2] + static_cast<float>(size) * cfg.cs;
}

// Everything a tile is built from, in the order it is used: equal inputs build equal tiles.
void NavGraph::TileInput(const ScanInput& in, int tx, int tz, std::vector<uint32_t>& out) const {
  const rcConfig& cfg = in.cfg;
  int cx0, cz0, size;
  float bmin[3], bmax[3];
  TileField(cfg, in.tileCells, tx, tz, cx0, cz0, size, bmin, bmax);
  out.clear();
  // A setting that BuildTile reads and this list lacks would let a tile built with the old value
  // pass as current, so the two must be changed together.
  for (float f : {cfg.cs, cfg.ch, cfg.maxSimplificationError, cfg.detailSampleDist, cfg.detailSampleMaxError, bmin[0],
                  bmin[1], bmin[2], bmax[0], bmax[1], bmax[2], agentHeight, agentRadius, maxClimb}) {
    Put(out, f);
  }
  for (int i : {cfg.walkableHeight, cfg.walkableClimb, cfg.maxEdgeLen, cfg.minRegionArea, cfg.mergeRegionArea,
                cfg.maxVertsPerPoly, cfg.borderSize, in.tileCells, tx, tz}) {
    Put(out, i);
  }
  for (const ScanInput::AreaCells& a : in.areas) {
    // Clipped to the tile's field, as in BuildTile, so that a change to an area beyond this tile
    // does not rebuild it.
    const int x0 = std::max(a.x0 - cx0, 0), x1 = std::min(a.x1 - cx0, size - 1);
    const int z0 = std::max(a.z0 - cz0, 0), z1 = std::min(a.z1 - cz0, size - 1);
    if (x0 > x1 || z0 > z1) continue;
    for (int i : {x0, z0, x1, z1, static_cast<int>(a.smin), static_cast<int>(a.smax)}) Put(out, i);
  }
  // Marks the end of the areas. An area's first number is a clipped x0 of 0 or more, so -1 cannot
  // be taken for the start of another one.
  Put(out, -1);
  for (size_t i = 0; i < in.obstacles.size(); ++i) {
    const auto [loX, loZ] = in.obstacleMinXZ[i];
    const auto [hiX, hiZ] = in.obstacleMaxXZ[i];
    // The same test as in BuildTile. If they differed, an obstacle could shape a tile without
    // being part of its input.
    if (hiX < bmin[0] || loX > bmax[0] || hiZ < bmin[2] || loZ > bmax[2]) continue;
    for (float f : in.obstacles[i].verts) Put(out, f);
    Put(out, in.obstacles[i].bottom);
    Put(out, in.obstacles[i].top);
  }
}

// Makes the Detour data of one tile: height field, compact field, obstacles, regions, contours,
// polygons. True with `out` empty means a tile without ground, which Scan caches like any other;
// false means a step failed and has been reported.
bool NavGraph::BuildTile(const ScanInput& in, int tx, int tz, std::vector<unsigned char>& out) const {
  out.clear();
  rcConfig cfg = in.cfg;
  int cx0, cz0, size;
  TileField(in.cfg, in.tileCells, tx, tz, cx0, cz0, size, cfg.bmin, cfg.bmax);
  cfg.width = cfg.height = size;

  rcContext ctx(false);
  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    Failed("could not allocate the height field");
    return false;
  }
  bool any = false;
  for (const ScanInput::AreaCells& a : in.areas) {
    const int x0 = std::max(a.x0 - cx0, 0), x1 = std::min(a.x1 - cx0, size - 1);
    const int z0 = std::max(a.z0 - cz0, 0), z1 = std::min(a.z1 - cz0, size - 1);
    for (int z = z0; z <= z1; ++z) {
      // Where areas overlap, rcAddSpan merges spans that meet in height, so overlapping ground is
      // not doubled.
      for (int x = x0; x <= x1; ++x) rcAddSpan(&ctx, *solid, x, z, a.smin, a.smax, RC_WALKABLE_AREA, cfg.walkableClimb);
    }
    any = any || (x0 <= x1 && z0 <= z1);
  }
  // No ground here: an empty tile.
  if (!any) return true;
  CompactHeightfield compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
    Failed("could not build the compact height field");
    return false;
  }
  // The compact field holds what the later steps need, so the memory is given back early.
  solid.reset();

  // Must come before the regions are built: they cover only cells that are not RC_NULL_AREA, and
  // that is what makes the holes.
  for (size_t i = 0; i < in.obstacles.size(); ++i) {
    const auto [loX, loZ] = in.obstacleMinXZ[i];
    const auto [hiX, hiZ] = in.obstacleMaxXZ[i];
    if (hiX < cfg.bmin[0] || loX > cfg.bmax[0] || hiZ < cfg.bmin[2] || loZ > cfg.bmax[2]) continue;
    const Footprint& f = in.obstacles[i];
    rcMarkConvexPolyArea(&ctx, f.verts.data(), static_cast<int>(f.verts.size() / 3), f.bottom, f.top, RC_NULL_AREA,
                         *compact);
  }

  // Monotone regions have no holes: their contours triangulate quickly, where regions grown
  // around many small obstacles made triangulating most of the scan.
  if (!rcBuildRegionsMonotone(&ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    Failed("could not build the walkable regions");
    return false;
  }
  ContourSet contours(rcAllocContourSet());
  PolyMesh polys(rcAllocPolyMesh());
  PolyMeshDetail detail(rcAllocPolyMeshDetail());
  if (!contours || !polys || !detail ||
      !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
      !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys) ||
      !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
    Failed("could not build the polygon mesh");
    return false;
  }
  // There was ground, but obstacles or the minimum region size left none of it: an empty tile
  // again.
  if (polys->npolys == 0) return true;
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
  // Detour takes these three in world units, whereas cfg holds the height and climb in cells.
  params.walkableHeight = agentHeight;
  params.walkableRadius = agentRadius;
  params.walkableClimb = maxClimb;
  // Detour's tile y is our z. It finds the tiles to link by these coordinates, so they must match
  // the origin and tile width that Scan gives the mesh.
  params.tileX = tx;
  params.tileY = tz;
  params.tileLayer = 0;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    Failed("could not build the navigation mesh data");
    return false;
  }
  // Copied to a vector for the cache, as Detour's buffer has to go back through dtFree.
  out.assign(data, data + dataSize);
  dtFree(data);
  return true;
}

size_t NavGraph::polygonCount() const {
  if (!mesh_) return 0;
  const dtNavMesh* mesh = mesh_.get();
  size_t count = 0;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    // Scan rounds the number of slots up to a power of two, so some have no tile and a null
    // header.
    if (tile && tile->header) count += static_cast<size_t>(tile->header->polyCount);
  }
  return count;
}

bool NavGraph::NearestPoint(Vector3 p, Vector3& onMesh, float searchDistance) const {
  if (!query_ || !p.IsFinite()) return false;
  const float extents[3] = {searchDistance, searchDistance, searchDistance};
  const float centre[3] = {p.x, p.y, p.z};
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour reports success even when it finds no polygon, so the reference is tested as well. The
  // search covers a box reaching searchDistance each way along the axes, not a sphere, and onMesh
  // is left alone on failure.
  if (dtStatusFailed(query_->findNearestPoly(centre, extents, filter_.get(), &ref, nearest)) || !ref) return false;
  onMesh = {nearest[0], nearest[1], nearest[2]};
  return true;
}

// Finds a chain of polygons from start to end, then pulls it tight into corners. True does not
// promise that the end was reached: callers who need to know must compare the last corner with it.
bool NavGraph::FindPath(Vector3 start, Vector3 end, std::vector<Vector3>& corners) const {
  corners.clear();
  if (!query_ || !start.IsFinite() || !end.IsFinite()) return false;
  const float extents[3] = {2.f, 4.f, 2.f};
  const float wide[3] = {50.f, 50.f, 50.f};
  const float s[3] = {start.x, start.y, start.z}, e[3] = {end.x, end.y, end.z};
  dtPolyRef startRef = 0, endRef = 0;
  float startPos[3], endPos[3];
  query_->findNearestPoly(s, extents, filter_.get(), &startRef, startPos);
  // The small box usually answers quickly; the wide one is for a start far off the mesh. The end
  // goes straight to the wide box, as a target may well stand away from walkable ground.
  if (!startRef) query_->findNearestPoly(s, wide, filter_.get(), &startRef, startPos);
  query_->findNearestPoly(e, wide, filter_.get(), &endRef, endPos);
  if (!startRef || !endRef) return false;
  dtPolyRef path[kMaxPathPolys];
  int count = 0;
  if (dtStatusFailed(
          query_->findPath(startRef, endRef, startPos, endPos, filter_.get(), path, &count, kMaxPathPolys)) ||
      count == 0) {
    return false;
  }
  // The path stops short when the end is cut off or the buffer is full. The end then moves to the
  // nearest point of the last polygon reached, so that the corners stay on the path.
  if (path[count - 1] != endRef) query_->closestPointOnPoly(path[count - 1], endPos, endPos, nullptr);
  float straight[kMaxPathPolys * 3];
  int straightCount = 0;
  query_->findStraightPath(startPos, endPos, path, count, straight, nullptr, nullptr, &straightCount, kMaxPathPolys);
  for (int i = 0; i < straightCount; ++i)
    corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
  return !corners.empty();
}

float NavGraph::PathLength(const std::vector<Vector3>& corners) {
  float length = 0.f;
  // Starting at 1 makes an empty list or a single corner come out as 0.
  for (size_t i = 1; i < corners.size(); ++i) length += Vector3::Distance(corners[i - 1], corners[i]);
  return length;
}

uint32_t NavGraph::Register(PathAgent& agent) {
  // Registering twice keeps a single entry, but still hands out a new number.
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
  return ++nextAgentId_;
}

void NavGraph::Unregister(PathAgent& agent) {
  std::erase(agents_, &agent);
  // Agents later in this frame must not meet it in the grid any more.
  for (Neighbour& n : byCell_) {
    // Emptied rather than erased: cellStart_ holds positions in byCell_, and erasing would shift
    // every later cell. Whoever reads the grid must skip null agents.
    if (n.agent == &agent) n.agent = nullptr;
  }
}

void NavGraph::BeforeUpdate() {
  // Runs before the snapshots and the updates, so the mesh does not change between one agent's
  // update and the next. Scan clears the flag, so several requests cost one scan.
  if (scanPending_ && ready()) Scan();
  BuildGrid();
  TakeMovingObstacles();
}

void NavGraph::AddMovingObstacle(MovingObstacle& obstacle) {
  if (std::find(movingObstacles_.begin(), movingObstacles_.end(), &obstacle) != movingObstacles_.end()) return;
  movingObstacles_.push_back(&obstacle);
  // The three vectors share their indexes. The position is a placeholder until the first snapshot,
  // which the false below makes known.
  obstaclesWere_.push_back(Vector3::zero());
  obstaclesSeen_.push_back(false);
}

void NavGraph::RemoveMovingObstacle(MovingObstacle& obstacle) {
  const auto it = std::find(movingObstacles_.begin(), movingObstacles_.end(), &obstacle);
  if (it == movingObstacles_.end()) return;
  // The index is taken before the erase makes the iterator invalid; the same entry must leave all
  // three vectors.
  const auto i = it - movingObstacles_.begin();
  movingObstacles_.erase(it);
  obstaclesWere_.erase(obstaclesWere_.begin() + i);
  obstaclesSeen_.erase(obstaclesSeen_.begin() + i);
  // Agents later in this frame must not keep clear of it any more.
  std::erase_if(avoided_, [&](const Avoided& a) { return a.obstacle == &obstacle; });
}

// A snapshot for the frame: every agent sees the obstacles in the same place, whatever moves
// them during the updates.
void NavGraph::TakeMovingObstacles() {
  avoided_.clear();
  const float dt = Time::deltaTime();
  for (size_t i = 0; i < movingObstacles_.size(); ++i) {
    const MovingObstacle& o = *movingObstacles_[i];
    const Vector3 at = o.transform().position();
    if (!at.IsFinite()) continue;
    Vector3 velocity;
    // No velocity on the first sight, when there is no earlier position, nor while time stands
    // still, which would divide by zero. The limit below is squared: 400 stands for 20 units a
    // second.
    if (obstaclesSeen_[i] && dt > 0.f) velocity = (at - obstaclesWere_[i]) / dt;
    // A jump is not a walk: somebody put it there.
    if (velocity.sqrMagnitude() > 400.f) velocity = Vector3::zero();
    obstaclesWere_[i] = at;
    obstaclesSeen_[i] = true;
    avoided_.push_back({&o, at, velocity, o.radius});
  }
}

// A counting sort of the agents by cell, in vectors kept between frames: rebuilt every frame
// without allocating.
void NavGraph::BuildGrid() {
  byCell_.clear();
  cellStart_.clear();
  // Set to an empty grid first, so that each early return below leaves no cells rather than last
  // frame's size over cleared vectors.
  gridW_ = gridH_ = 0;
  if (agents_.empty()) return;
  std::vector<std::pair<int, int>>& cellOf = cellOf_;
  std::vector<Vector3>& at = agentPositions_;
  cellOf.resize(agents_.size());
  at.resize(agents_.size());
  int x0 = INT32_MAX, z0 = INT32_MAX, x1 = INT32_MIN, z1 = INT32_MIN;
  maxAgentRadius_ = 0.f;
  for (size_t i = 0; i < agents_.size(); ++i) {
    maxAgentRadius_ = std::max(maxAgentRadius_, agents_[i]->radius);
    at[i] = agents_[i]->transform().position();
    // The limit keeps the conversion to int in range. An agent beyond it is marked with INT32_MIN
    // and stays out of the grid, while keeping its index in the vectors.
    if (!at[i].IsFinite() || std::abs(at[i].x) > 1e5f || std::abs(at[i].z) > 1e5f) {
      cellOf[i] = {INT32_MIN, INT32_MIN};
      continue;
    }
    // Rounded down, as a plain cast would put both sides of zero into cell 0 and make it twice as
    // wide.
    cellOf[i] = {static_cast<int>(std::floor(at[i].x / kGridCell)), static_cast<int>(std::floor(at[i].z / kGridCell))};
    x0 = std::min(x0, cellOf[i].first);
    x1 = std::max(x1, cellOf[i].first);
    z0 = std::min(z0, cellOf[i].second);
    z1 = std::max(z1, cellOf[i].second);
  }
  // No agent had a usable position.
  if (x0 > x1) return;
  // Agents strewn over a huge area get no neighbours rather than a huge grid.
  const long cells = static_cast<long>(x1 - x0 + 1) * static_cast<long>(z1 - z0 + 1);
  // The limit is 1048576 cells, for example 1024 x 1024.
  if (cells > 1 << 20) return;
  gridX0_ = x0;
  gridZ0_ = z0;
  gridW_ = x1 - x0 + 1;
  gridH_ = z1 - z0 + 1;
  cellStart_.assign(static_cast<size_t>(cells) + 1, 0);
  // Cells that follow each other in z lie next to each other in byCell_; a step in x skips gridH_
  // cells.
  auto index = [&](std::pair<int, int> c) { return static_cast<size_t>((c.first - x0) * gridH_ + (c.second - z0)); };
  for (const auto& c : cellOf) {
    // Counts go one place to the right, so that the running sum below turns them into starts.
    // Cells with 2, 0 and 1 agents give 0, 2, 0, 1 and then 0, 2, 2, 3: cell c owns byCell_ from
    // cellStart_[c] up to, but not including, cellStart_[c + 1].
    if (c.first != INT32_MIN) ++cellStart_[index(c) + 1];
  }
  for (size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
  byCell_.resize(cellStart_.back());
  std::vector<uint32_t>& fill = fill_;
  // A copy of the starts that moves on as agents are placed; cellStart_ itself must stay as it is
  // for look-ups.
  fill.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t i = 0; i < agents_.size(); ++i) {
    if (cellOf[i].first == INT32_MIN) continue;
    byCell_[fill[index(cellOf[i])]++] = {agents_[i], at[i], agents_[i]->radius};
  }
}

}  // namespace engine
