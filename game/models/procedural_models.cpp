/*
 * Builds the club's models in code, from the beach, sea and town to the characters, furniture and
 * signs. Each mesh function fills a local MeshBuilder with boxes, cylinders, spheres and grids and
 * returns what Build makes of it. Sizes are in metres, y is up, and on the beach +z leads to the
 * water. Variation comes from a hash of whole numbers instead of a random generator, so equal
 * arguments give equal geometry. Models that move register named shapes first, then wrap the
 * vertices a shape displaces between BeginPart and EndPart, which takes the motions for that part.
 */
#include "game/models/procedural_models.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/mesh_builder.h"
#include "game/engine_names.h"
#include "game/models/club_palette.h"

namespace lido {

namespace {

using palette::kDarkSteel;
using palette::kSand;
using palette::kSea;
using palette::kSteel;
using palette::kWhite;
using palette::kWood;
using palette::kWoodLight;

// A small, fixed hash so the same model comes out on every run.
float Noise(int x, int z) {
  // Unsigned arithmetic wraps around, so negative coordinates and large products are well defined
  // here, where signed overflow would not be.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // Keeps the low 16 bits, so the result runs from 0 to 1 with both ends possible.
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.f;
}

Quaternion Euler(float x, float y, float z) { return Quaternion::Euler(x, y, z); }

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A grid of cells lying along x and z with a colour and a height for every corner.
template <typename Shade, typename Height>
void Grid(MeshBuilder& b, Vector3 center, float width, float depth, int cellsX, int cellsZ, Shade shade,
          Height height) {
  // Holds the index the builder returned for each corner, since the builder may already contain
  // other vertices. Corners are stored row by row along x, and neighbouring cells share them. Both
  // cell counts must be at least 1, because the loop divides by them.
  std::vector<uint32_t> v;
  for (int z = 0; z <= cellsZ; ++z) {
    for (int x = 0; x <= cellsX; ++x) {
      const float px = center.x + (static_cast<float>(x) / static_cast<float>(cellsX) - 0.5f) * width;
      const float pz = center.z + (static_cast<float>(z) / static_cast<float>(cellsZ) - 0.5f) * depth;
      // The callbacks get the corner's position in the mesh, centre included, not its place within
      // the grid, so two grids that use the same function agree wherever they touch.
      v.push_back(b.Vertex({px, center.y + height(px, pz), pz}, shade(px, pz)));
    }
  }
  const int row = cellsX + 1;
  for (int z = 0; z < cellsZ; ++z) {
    for (int x = 0; x < cellsX; ++x) {
      // The cell's first corner. With 4 cells along x a row has 5 corners, so cell (2, 1) starts
      // at 7 and its neighbour in the next row is 12.
      const int i = z * row + x;
      b.Quad(v[i], v[i + 1], v[i + row + 1], v[i + row], Vector3::up());
    }
  }
}

// Smooth value noise over the ground, 0..1, in cells of `scale` metres.
float Smooth(float x, float z, float scale, int seed) {
  const float fx = x / scale, fz = z / scale;
  // Floor rather than a plain cast, which rounds towards zero and would make the cells on both
  // sides of the origin share one index.
  const int ix = static_cast<int>(std::floor(fx)), iz = static_cast<int>(std::floor(fz));
  const float tx = Mathf::SmoothStep(0.f, 1.f, fx - static_cast<float>(ix));
  const float tz = Mathf::SmoothStep(0.f, 1.f, fz - static_cast<float>(iz));
  // Neighbouring cells ask for the same corner values, so the noise is continuous across their
  // borders. The seed shifts the lattice to give each use its own pattern.
  auto n = [&](int a, int c) { return Noise(a * 7 + seed, c * 13 - seed); };
  const float top = n(ix, iz) + (n(ix + 1, iz) - n(ix, iz)) * tx;
  const float bottom = n(ix, iz + 1) + (n(ix + 1, iz + 1) - n(ix, iz + 1)) * tx;
  return top + (bottom - top) * tz;
}

// The sand's colour at a point: warm, with soft darker and lighter patches and a speckle, so
// the ground reads as sand and the things on it stand out from it.
Color SandAt(float x, float z) {
  // Broad 5 m patches carry 70 % of the blend and finer 1.7 m ones 30 %, so the sum stays within 0
  // to 1.
  const float patch = Smooth(x, z, 5.f, 3) * 0.7f + Smooth(x, z, 1.7f, 11) * 0.3f;
  // One value for each half-metre square; roughly one square in seven exceeds 0.85 and is
  // lightened.
  const float speckle = Noise(static_cast<int>(std::floor(x * 2.f)), static_cast<int>(std::floor(z * 2.f)));
  Color c = Mix(palette::kSandShade, kSand, patch);
  return Mix(c, Color{1.f, 0.86f, 0.6f}, speckle > 0.85f ? 0.35f : 0.f);
}

}  // namespace

// The mesh is centred on the origin, with its water side at +depth / 2. The grid comes first, then
// the beach's decorations, whose places are measured from the edges.
std::shared_ptr<Mesh> SandMesh(float width, float depth) {
  MeshBuilder b("sand");
  // Cells of about 1.5 m: fine enough for the patches' colours, which are worked out at their
  // corners.
  const int cx = std::max(1, static_cast<int>(width / 1.5f));
  const int cz = std::max(1, static_cast<int>(depth / 1.5f));
  // Small dunes, kept off the edges so neighbouring pieces meet, and low enough that the plates
  // lying on the sand (price tags, boardwalks) stay above them. Towards the water the sand turns
  // wet and dark.
  const float hw = width * 0.5f, hd = depth * 0.5f;
  Grid(
      b, {}, width, depth, cx, cz,
      [&](float x, float z) {
        // Wetness starts 2.5 m from the water's edge and is full at 0.5 m. Squaring it keeps the
        // start gentle: halfway through, the blend is 0.25.
        const float wet = Mathf::Clamp01((z - (hd - 2.5f)) / 2.f);
        return Mix(SandAt(x, z), palette::kWetSand, wet * wet);
      },
      [&](float x, float z) {
        // The tolerance absorbs rounding in the corner positions, which may miss the exact half
        // width by a tiny amount. The height must be 0 on all four sides, or a neighbouring piece
        // would show a gap.
        const bool edge = std::abs(std::abs(x) - hw) < 0.01f || std::abs(std::abs(z) - hd) < 0.01f;
        return edge ? 0.f : Smooth(x, z, 3.f, 5) * 0.025f;
      });
  // Shells and starfish along the water, and a sand castle with its bucket at the back of the
  // beach, clear of the club's ways: a beach that people use.
  for (int i = 0; i < 14; ++i) {
    // Positions come from the hash with i as input, 1.5 m clear of both sides and between 0.6 and
    // 2.4 m from the water's edge.
    const float x = -hw + 1.5f + (width - 3.f) * Noise(i, 41);
    const float z = hd - 0.6f - 1.8f * Noise(i, 43);
    const Color shell = (i % 3 == 0) ? palette::kCoral : Color{0.98f, 0.93f, 0.86f};
    // Every fourth piece, starting with the first, is a starfish and the others are shells, so the
    // 14 steps give 4 starfish and 10 shells.
    if (i % 4 == 0) {
      for (int arm = 0; arm < 5; ++arm) {
        const Quaternion turn = Euler(0.f, 72.f * static_cast<float>(arm) + 10.f * static_cast<float>(i), 0.f);
        // Each arm is 0.2 m long and its middle lies 0.1 m out, so the inner ends of the five meet
        // at the centre. The offset and the box both need the same turn.
        b.Box(Vector3{x, 0.03f, z} + turn * Vector3{0.f, 0.f, 0.1f}, {0.07f, 0.03f, 0.2f}, Color{0.98f, 0.55f, 0.25f},
              turn);
      }
    } else {
      b.Sphere({x, 0.02f, z}, {0.08f, 0.04f, 0.06f}, 6, 3, shell);
    }
  }
  // These pieces stand several metres in from the back corners, so a small piece of sand goes
  // without them.
  if (width > 20.f && depth > 20.f) {
    const Vector3 castle{hw - 6.f, 0.f, -hd + 5.5f};
    const Color wetSand = palette::kWetSand;
    b.Box(castle + Vector3{0.f, 0.15f, 0.f}, {0.9f, 0.3f, 0.9f}, wetSand);
    for (float x : {-0.38f, 0.38f}) {
      for (float z : {-0.38f, 0.38f}) b.Cylinder(castle + Vector3{x, 0.f, z}, 0.17f, 0.15f, 0.5f, 6, wetSand);
    }
    b.Cylinder(castle + Vector3{0.f, 0.3f, 0.f}, 0.22f, 0.0f, 0.35f, 6, wetSand);
    b.Box(castle + Vector3{0.f, 0.85f, 0.f}, {0.02f, 0.3f, 0.02f}, kWhite);
    b.Box(castle + Vector3{0.08f, 0.93f, 0.f}, {0.16f, 0.1f, 0.01f}, palette::kCoral);
    const Vector3 bucket = castle + Vector3{-1.1f, 0.f, 0.4f};
    b.Cylinder(bucket, 0.14f, 0.19f, 0.3f, 8, palette::kSun);
    b.Box(bucket + Vector3{0.35f, 0.02f, -0.1f}, {0.1f, 0.03f, 0.5f}, palette::kTeal, Euler(0.f, 30.f, 0.f));
    const Vector3 ball{-hw + 4.f, 0.f, -hd + 6.f};
    for (int k = 0; k < 4; ++k) {
      const Color c = (k % 2) ? kWhite : (k == 0 ? palette::kCoral : palette::kTeal);
      b.Sphere(ball + Vector3{0.f, 0.25f, 0.f}, {0.25f - 0.001f * static_cast<float>(k), 0.25f, 0.25f}, 8, 5, c);
    }
    b.Box(ball + Vector3{0.9f, 0.02f, 0.3f}, {0.9f, 0.03f, 1.7f}, Color{0.98f, 0.7f, 0.2f}, Euler(0.f, -20.f, 0.f));
    // The stripe has the towel's centre and turn, and its top lies 5 mm above the towel's so that
    // it shows.
    b.Box(ball + Vector3{0.9f, 0.035f, 0.3f}, {0.9f, 0.01f, 0.25f}, kWhite, Euler(0.f, -20.f, 0.f));
  }
  return b.Build();
}

// Depth places the near edge at -depth / 2, but not the far one: the water runs from there for
// kHorizonReach metres. That reach has to exceed 30, the length of the fine grid.
std::shared_ptr<Mesh> SeaMesh(float width, float depth) {
  MeshBuilder b("sea");
  // Turquoise in the shallows, deeper blue further out, and out to where the haze takes it.
  const float near = -depth * 0.5f;
  const float reach = kHorizonReach;
  const float wide = std::max(width, 2.f * kHorizonReach);
  auto shade = [&](float, float z) {
    // The first 4 m keep the shallow colour and from 22 m on the water is fully deep; at 13 m the
    // blend is one half.
    const float out = Mathf::Clamp01((z - near - 4.f) / 18.f);
    return Mix(kSea, palette::kSeaDeep, out);
  };
  // Slightly below the shore strip's resting height of -0.04, so the two surfaces don't coincide
  // where they overlap.
  auto flat = [](float, float) { return -0.06f; };
  // Fine cells near the beach (the fog is worked out per corner), coarse ones far out.
  Grid(b, {0.f, 0.f, near + 15.f}, wide, 30.f, 48, 8, shade, flat);
  // Starts exactly where the fine grid ends, at near + 30. The rows there have different corner
  // counts, which leaves no cracks because both grids are flat and lie at the same height.
  Grid(b, {0.f, 0.f, near + 30.f + (reach - 30.f) * 0.5f}, wide, reach - 30.f, 24, 10, shade, flat);
  return b.Build();
}

// Here z = 0 is the waterline, not the middle of the mesh. The water and the foam use the same
// four shapes, so one set of weights moves both together.
std::shared_ptr<Mesh> ShoreMesh(float width) {
  MeshBuilder b("shore");
  // The waves and the wash ride on four shapes, weighted by the swell's phase (see SeaSwell):
  // the lift of each point is a sine across the water that travels towards the beach.
  const int sinUp = b.AddShape("swell_sin");
  // Rising and falling are separate shapes because the foam's two movements are not mirror images
  // of each other, although the water's are.
  const int sinDown = b.AddShape("swell_sin_down");
  const int cosUp = b.AddShape("swell_cos");
  const int cosDown = b.AddShape("swell_cos_down");
  const float lift = 0.07f;
  // Every vertex is a part of its own, because its lift depends on where it lies. A sine and a
  // cosine part are enough for a travelling wave, since sin(p)·cos(t) + cos(p)·sin(t) = sin(p +
  // t).
  auto wavePoint = [&](Vector3 p, Color c) {
    // The small share of x slants the crests, so they don't run exactly parallel to the beach.
    const float phase = p.z * 0.9f + p.x * 0.25f;
    const float edge = Mathf::Clamp01(p.z / 0.8f);  // the waterline itself stays put
    const float s = std::sin(phase) * lift * edge, k = std::cos(phase) * lift * edge;
    b.BeginPart();
    const uint32_t v = b.Vertex(p, c);
    b.EndPart({{sinUp, {}, Quaternion::identity(), {0.f, s, 0.f}},
               {sinDown, {}, Quaternion::identity(), {0.f, -s, 0.f}},
               {cosUp, {}, Quaternion::identity(), {0.f, k, 0.f}},
               {cosDown, {}, Quaternion::identity(), {0.f, -k, 0.f}}});
    return v;
  };
  // A strip of shallow water from the waterline (z = 0) out to 7 m, lit by its own ripples.
  const int cx = std::max(1, static_cast<int>(width / 2.f)), cz = 6;
  std::vector<uint32_t> v;
  for (int z = 0; z <= cz; ++z) {
    for (int x = 0; x <= cx; ++x) {
      const float px = (static_cast<float>(x) / static_cast<float>(cx) - 0.5f) * width;
      // The rows are 7 / 6, about 1.17 m, apart. The first lies on the waterline and gets no lift;
      // the others are past the 0.8 m ramp and get the full 7 cm.
      const float pz = static_cast<float>(z) * 7.f / static_cast<float>(cz);
      const Color c = Mix(Color{0.45f, 0.88f, 0.84f}, kSea, Mathf::Clamp01(pz / 4.f));
      v.push_back(wavePoint({px, -0.04f, pz}, c));
    }
  }
  const int row = cx + 1;
  for (int z = 0; z < cz; ++z) {
    for (int x = 0; x < cx; ++x) {
      const int i = z * row + x;
      b.Quad(v[i], v[i + 1], v[i + row + 1], v[i + row], Vector3::up());
    }
  }
  // The foam of the breaking wave washes up the sand and back with the swell.
  const int crests = std::max(1, static_cast<int>(width / 2.5f));
  for (int i = 0; i < crests; ++i) {
    const float x = -width * 0.5f + (static_cast<float>(i) + 0.5f) * width / static_cast<float>(crests);
    // Sines of the index shift and turn the pieces unevenly without looking random from one build
    // to the next.
    const float wave = 0.15f * std::sin(static_cast<float>(i) * 1.7f);
    b.BeginPart();
    // Each piece is 2 % longer than its share of the width, so neighbours overlap a little at the
    // joints.
    b.Box({x, 0.f, 0.25f + wave}, {width / static_cast<float>(crests) * 1.02f, 0.05f, 0.4f}, palette::kFoam,
          Euler(0.f, 8.f * std::sin(static_cast<float>(i) * 2.3f), 0.f));
    // Up moves the foam 0.45 m towards the sand at the same height; down draws it 0.35 m out and 3
    // cm lower. The cosine shapes take half of each.
    const Vector3 up{0.f, 0.f, -0.45f}, down{0.f, -0.03f, 0.35f};
    b.EndPart({{sinUp, {}, Quaternion::identity(), up},
               {sinDown, {}, Quaternion::identity(), down},
               {cosUp, {}, Quaternion::identity(), up * 0.5f},
               {cosDown, {}, Quaternion::identity(), down * 0.5f}});
  }
  return b.Build();
}

// The club's sand is taken to span -width / 2 to width / 2 and -depth / 2 to depth / 2 around the
// origin, so the sizes given here must be the sand's own for the edges to meet.
std::shared_ptr<Mesh> SurroundingsMesh(float width, float depth) {
  MeshBuilder b("surroundings");
  const float hw = width * 0.5f, hd = depth * 0.5f;
  const float reach = kHorizonReach;
  // Dunes beyond the club's sides, as far as the haze, and a line of dune grass and posts that
  // marks where the club's sand ends.
  for (float side : {-1.f, 1.f}) {
    // The dunes start 10 cm inside the club and 2 cm below its edge height of 0, so the sand
    // covers the joint.
    const float inner = hw - 0.1f;  // under the club's edge: no seam between them
    const float mid = side * (inner + reach * 0.5f);
    Grid(
        b, {mid, 0.f, 0.f}, reach, depth, 16, std::max(1, static_cast<int>(depth / 4.f)),
        [&](float x, float z) { return SandAt(x, z); },
        [&](float x, float z) {
          // Measured outwards from the inner edge on either side. The dunes reach their full
          // height after 1 / 0.12, about 8.3 m, where the noise sets it between 0.28 and 1.48 m.
          const float out = std::abs(x) - inner;
          return std::clamp(out * 0.12f, 0.f, 1.f) * (0.3f + Smooth(x, z, 6.f, 9) * 1.2f) - 0.02f;
        });
    for (int i = 0; i < static_cast<int>(depth / 1.5f); ++i) {
      const float z = -hd + 0.75f + 1.5f * static_cast<float>(i);
      // A different hash column for each side, so the two rows of grass are not mirrored copies.
      const float x = side * (hw + 0.9f + 0.5f * Noise(i, side > 0.f ? 5 : 6));
      const Color grass = (i % 2) ? palette::kLeaf : palette::kLeafDark;
      // A tuft: two crossed blades, leaning.
      const Quaternion lean = Euler(0.f, 37.f * static_cast<float>(i), 14.f);
      b.Box({x, 0.26f, z}, {0.3f, 0.55f, 0.03f}, grass, lean);
      b.Box({x, 0.26f, z}, {0.03f, 0.55f, 0.3f}, grass, lean);
      // Every third tuft gets a post, which stands 4.5 m from the next and on the club's side of
      // the grass.
      if (i % 3 == 0) b.Cylinder({side * (hw + 0.45f), 0.f, z}, 0.06f, 0.05f, 0.6f, 6, kWood);
    }
  }
  // A lifeguard's tower on the dunes by the water.
  const Vector3 tower{hw + 4.f, 0.f, hd - 3.f};
  // The legs start at y = 0 and not on the dunes' surface, so the sand hides their feet where it
  // rises.
  for (float x : {-0.7f, 0.7f}) {
    for (float z : {-0.7f, 0.7f}) b.Box(tower + Vector3{x, 1.2f, z}, {0.12f, 2.4f, 0.12f}, kWhite);
  }
  b.Box(tower + Vector3{0.f, 2.45f, 0.f}, {1.8f, 0.1f, 1.8f}, kWood);
  b.Box(tower + Vector3{0.f, 2.95f, 0.f}, {1.6f, 0.9f, 1.6f}, palette::kCoral);
  b.Box(tower + Vector3{0.f, 3.5f, 0.f}, {2.f, 0.12f, 2.f}, kWhite);
  b.Box(tower + Vector3{-0.6f, 1.2f, 1.2f}, {0.5f, 0.06f, 2.6f}, kWood, Euler(-60.f, 0.f, 0.f));
  // Behind the promenade: the road, a verge of grass and the low, bright houses of the town.
  const float back = -hd;
  // The road covers the 6 m behind the club, and the grass starts at its far side, 1 cm lower.
  const float road = 6.f;
  Grid(
      b, {0.f, 0.f, back - road * 0.5f}, width + 2.f * reach, road, 16, 1,
      [](float, float) { return Color{0.42f, 0.43f, 0.46f}; }, [](float, float) { return 0.02f; });
  // Dashes of 2.4 m every 6 m leave gaps of 3.6 m. Their undersides are 1 cm above the road, which
  // keeps the two surfaces apart.
  for (int i = -12; i <= 12; ++i) b.Box({static_cast<float>(i) * 6.f, 0.035f, back - road * 0.5f}, {2.4f, 0.01f, 0.18f}, kWhite);
  Grid(
      b, {0.f, 0.f, back - road - reach * 0.5f}, width + 2.f * reach, reach, 16, 6,
      [](float x, float z) { return Mix(palette::kLeafDark, palette::kLeaf, Smooth(x, z, 6.f, 21)); },
      [](float, float) { return 0.01f; });
  const Color walls[4] = {kWhite, Color{0.99f, 0.9f, 0.7f}, Color{0.75f, 0.9f, 0.95f}, Color{0.98f, 0.8f, 0.78f}};
  for (int i = 0; i < 14; ++i) {
    const float x = -hw - 20.f + static_cast<float>(i) * 6.f + 2.f * Noise(i, 77);
    // The houses are 4 m deep and their middles lie 4 to 7 m beyond the road, so at least 2 m of
    // grass stays in front of them.
    const float z = back - road - 4.f - 3.f * Noise(i, 78);
    const float h = 3.f + 2.f * Noise(i, 79);
    b.Box({x, h * 0.5f, z}, {4.4f, h, 4.f}, walls[i % 4]);
    // The roof's middle is half its own height above the walls, so it rests on them whatever h
    // turns out to be, and it overhangs by 0.2 m on each side.
    b.Box({x, h + 0.4f, z}, {4.8f, 0.8f, 4.4f}, (i % 2) ? palette::kCoral : Color{0.85f, 0.45f, 0.3f});
  }
  // Out at sea: a line of buoys, a sailing boat and an island on the haze.
  const float sea = hd;
  for (int i = 0; i < 12; ++i) {
    // Dividing by 11 puts the first and last of the 12 buoys exactly 2 m in from the club's sides:
    // with a width of 40 they lie at -18 and 18.
    const float x = -hw + 2.f + (width - 4.f) * static_cast<float>(i) / 11.f;
    b.Sphere({x, 0.05f, sea + 14.f}, {0.22f, 0.22f, 0.22f}, 6, 4, (i % 2) ? kWhite : palette::kCoral);
  }
  const Vector3 boat{hw * 0.4f, 0.f, sea + 30.f};
  b.Box(boat + Vector3{0.f, 0.25f, 0.f}, {1.2f, 0.5f, 3.6f}, kWhite);
  b.Box(boat + Vector3{0.f, 0.52f, 0.f}, {1.0f, 0.06f, 3.2f}, palette::kNavy);
  b.Cylinder(boat + Vector3{0.f, 0.5f, 0.3f}, 0.05f, 0.04f, 4.f, 6, kWood);
  b.Box(boat + Vector3{0.f, 2.5f, -0.5f}, {0.03f, 3.2f, 1.6f}, kWhite, Euler(0.f, 0.f, 0.f));
  const Vector3 island{-hw - 12.f, 0.f, sea + 70.f};
  // The sand's foot is below the water and its top at 1.1 m, the height at which the green hill
  // starts.
  b.Cylinder(island + Vector3{0.f, -0.3f, 0.f}, 14.f, 9.f, 1.4f, 12, palette::kSand);
  b.Cylinder(island + Vector3{2.f, 1.1f, 0.f}, 8.f, 3.f, 4.f, 10, palette::kLeafDark);
  return b.Build();
}

// Runs along z and is centred on the origin, with its top 6 cm above the ground.
std::shared_ptr<Mesh> PathMesh(float length, float width) {
  MeshBuilder b("path");
  const int planks = std::max(1, static_cast<int>(length / 0.35f));
  // The plank count is rounded down and the planks are stretched to fill the length: 5 m gives 14
  // planks, each with 0.357 m, a tenth of which is left as the gap.
  const float step = length / static_cast<float>(planks);
  for (int i = 0; i < planks; ++i) {
    const float z = -length * 0.5f + step * (static_cast<float>(i) + 0.5f);
    const Color c = (i % 2) ? kWood : kWoodLight;
    b.Box({0.f, 0.03f, z}, {width, 0.06f, step * 0.9f}, c);
  }
  return b.Build();
}

// Runs along x, unlike the path, with its tiles stretched in the same way to fill the length.
std::shared_ptr<Mesh> PromenadeMesh(float length, float width) {
  MeshBuilder b("promenade");
  const int tiles = std::max(1, static_cast<int>(length / 1.5f));
  const float step = length / static_cast<float>(tiles);
  for (int i = 0; i < tiles; ++i) {
    const float x = -length * 0.5f + step * (static_cast<float>(i) + 0.5f);
    const Color c = (i % 2) ? Color{0.86f, 0.84f, 0.8f} : Color{0.8f, 0.78f, 0.74f};
    b.Box({x, 0.05f, 0.f}, {step * 0.97f, 0.1f, width}, c);
  }
  // The kerb lies outside the given width, so on the -z side the mesh reaches 0.2 m further than
  // width / 2.
  b.Box({0.f, 0.12f, -width * 0.5f - 0.1f}, {length, 0.24f, 0.2f}, Color{0.7f, 0.68f, 0.64f});
  return b.Build();
}

CharacterLook GuestLook(int index) {
  static constexpr CharacterLook looks[kCharacterGuestLooks] = {CharacterLook::GuestSwimsuit,
                                                                CharacterLook::GuestSunhat, CharacterLook::GuestShirt};
  // The remainder keeps the sign of the index in C++, so a full count is added and the remainder
  // taken again. With three looks, -1 becomes 2 and 4 becomes 1.
  const int i = ((index % kCharacterGuestLooks) + kCharacterGuestLooks) % kCharacterGuestLooks;
  return looks[i];
}

// One body serves every look; the outfit chosen first sets the colours and the hats. The figure
// stands with its soles near y = 0 and faces +z. Legs, arms and trunk are separate parts because
// each follows a different set of shapes, but all of them take the lying motion, or the body would
// come apart when it lies down.
std::shared_ptr<Mesh> CharacterMesh(CharacterLook look) {
  struct Outfit {
    Color skin, shirt, shorts, hair;
    bool cap, sunhat, longSleeves;
  };
  // Zero-initialised, so each field has a defined value before the switch fills it in.
  Outfit o{};
  switch (look) {
    case CharacterLook::Player:
      o = {{0.96f, 0.76f, 0.6f}, {0.93f, 0.25f, 0.22f}, {0.2f, 0.33f, 0.7f}, {0.3f, 0.2f, 0.12f}, true, false, false};
      break;
    case CharacterLook::GuestSwimsuit:
      o = {
          {0.98f, 0.8f, 0.66f}, {0.98f, 0.78f, 0.1f}, {0.98f, 0.78f, 0.1f}, {0.85f, 0.65f, 0.25f}, false, false, false};
      break;
    case CharacterLook::GuestSunhat:
      o = {{0.86f, 0.64f, 0.48f},
           {0.95f, 0.45f, 0.68f},
           {0.98f, 0.98f, 0.98f},
           {0.2f, 0.12f, 0.08f},
           false,
           true,
           false};
      break;
    case CharacterLook::GuestShirt:
      o = {{0.55f, 0.38f, 0.26f},
           {0.25f, 0.72f, 0.4f},
           {0.85f, 0.75f, 0.55f},
           {0.08f, 0.06f, 0.05f},
           false,
           false,
           false};
      break;
    case CharacterLook::Helper:
      o = {{0.92f, 0.72f, 0.56f}, {0.1f, 0.62f, 0.64f}, {0.95f, 0.95f, 0.95f}, {0.25f, 0.16f, 0.1f}, true, false, true};
      break;
  }
  MeshBuilder b(look == CharacterLook::Player ? "player" : look == CharacterLook::Helper ? "helper" : "guest");
  const int walk = b.AddShape(kWalkShape);
  const int carry = b.AddShape(kCarryShape);
  // The lying motion below turns the body about the origin between its feet: a point at height h
  // goes to z = 0.85 - h. The head at 1.6 ends at -0.75 and the soles at about 0.85, face up, with
  // the head towards -z as on the lounger.
  const int lie = b.AddShape(kLieShape);
  // Lying: turned onto the back about the hips, then slid so the body's middle is at the origin.
  const MeshBuilder::Motion lieDown{lie, {0.f, 0.f, 0.f}, Euler(-90.f, 0.f, 0.f), {0.f, 0.2f, 0.85f}};
  const Vector3 hip{0.f, 0.8f, 0.f};
  const Vector3 shoulder{0.f, 1.38f, 0.f};
  // Side is -1 or 1 and mirrors the leg in x. The walk turns the whole leg about the hip, so
  // thigh, shin and foot stay joined. A weight of -1 gives the opposite swing, so one shape covers
  // both halves of the stride.
  auto leg = [&](float side, float swing) {
    b.BeginPart();
    b.Box({0.11f * side, 0.6f, 0.f}, {0.16f, 0.42f, 0.18f}, o.shorts);
    b.Box({0.11f * side, 0.22f, 0.f}, {0.13f, 0.42f, 0.14f}, o.skin);
    b.Box({0.11f * side, 0.03f, 0.05f}, {0.14f, 0.06f, 0.24f}, Color{0.25f, 0.2f, 0.18f});
    b.EndPart({{walk, {0.11f * side, hip.y, 0.f}, Euler(swing, 0.f, 0.f)}, lieDown});
  };
  if (look == CharacterLook::Player) {
    // A bright ring on the sand around the player's feet: at phone size it says "you" among
    // the guests and helpers at a glance.
    b.BeginPart();
    b.FlatRing({0.f, 0.025f, 0.f}, 0.4f, 0.58f, 20, kWhite);
    // With no motions the ring stays flat on the ground while the body walks, carries or lies
    // down.
    b.EndPart({});
  }
  // The legs get opposite angles, so one goes forward as the other goes back.
  leg(-1.f, -32.f);
  leg(1.f, 32.f);
  // Trunk, head, hair and hats form one part that takes no walk or carry motion, so an item worn
  // on the head moves with it.
  b.BeginPart();
  b.Box({0.f, 1.1f, 0.f}, {0.42f, 0.6f, 0.24f}, o.shirt);
  b.Sphere({0.f, 1.6f, 0.f}, {0.17f, 0.19f, 0.17f}, 8, 5, o.skin);
  b.Sphere({0.f, 1.68f, -0.02f}, {0.18f, 0.14f, 0.18f}, 8, 4, o.hair);
  b.Box({0.06f, 1.62f, 0.16f}, {0.035f, 0.035f, 0.03f}, Color{0.1f, 0.1f, 0.1f});
  b.Box({-0.06f, 1.62f, 0.16f}, {0.035f, 0.035f, 0.03f}, Color{0.1f, 0.1f, 0.1f});
  if (o.cap) {
    b.Cylinder({0.f, 1.72f, 0.f}, 0.19f, 0.17f, 0.1f, 8, o.shirt);
    b.Box({0.f, 1.74f, 0.2f}, {0.26f, 0.03f, 0.18f}, o.shirt);
  }
  if (o.sunhat) {
    b.Cylinder({0.f, 1.72f, 0.f}, 0.36f, 0.34f, 0.03f, 10, Color{0.95f, 0.85f, 0.55f});
    b.Cylinder({0.f, 1.74f, 0.f}, 0.17f, 0.14f, 0.14f, 8, Color{0.95f, 0.85f, 0.55f});
  }
  b.EndPart({lieDown});
  // Walking and carrying both turn the arm about the shoulder. The carry's -80 degrees brings the
  // hanging arm forward until it is nearly level, and as separate shapes the two can be weighted
  // independently.
  auto arm = [&](float side, float swing) {
    b.BeginPart();
    const Color upper = o.longSleeves ? o.shirt : o.skin;
    b.Box({0.28f * side, 1.16f, 0.f}, {0.12f, 0.46f, 0.13f}, upper);
    b.Box({0.28f * side, 0.9f, 0.f}, {0.11f, 0.12f, 0.12f}, o.skin);
    b.EndPart({{walk, {0.28f * side, shoulder.y, 0.f}, Euler(swing, 0.f, 0.f)},
               {carry, {0.28f * side, shoulder.y, 0.f}, Euler(-80.f, 0.f, 0.f)},
               lieDown});
  };
  // Each arm swings against the leg on its own side: at weight 1 the leg at -x goes forward and
  // this arm goes back.
  arm(-1.f, 28.f);
  arm(1.f, -28.f);
  return b.Build();
}

// Stands on y = 0 and is centred on x. The cushion's top is at 0.44 m.
std::shared_ptr<Mesh> LoungerMesh() {
  MeshBuilder b("lounger");
  const Color cushion = palette::kTeal;
  // Legs, frame, the flat bed and the raised back rest at the head end (-z).
  for (float x : {-0.32f, 0.32f}) {
    for (float z : {-0.85f, 0.85f}) b.Box({x, 0.17f, z}, {0.07f, 0.34f, 0.07f}, kWhite);
  }
  // The frame's underside is 1 cm below the tops of the legs, and the cushion sinks 1 cm into the
  // frame, so no gap shows between them.
  b.Box({0.f, 0.36f, 0.15f}, {0.76f, 0.06f, 1.5f}, kWhite);
  b.Box({0.f, 0.41f, 0.15f}, {0.68f, 0.06f, 1.44f}, cushion);
  // The turn about x lifts the -z end of the rest. Frame and cushion need the same angle to stay
  // parallel.
  b.Box({0.f, 0.58f, -0.78f}, {0.76f, 0.06f, 0.6f}, kWhite, Euler(35.f, 0.f, 0.f));
  b.Box({0.f, 0.62f, -0.76f}, {0.68f, 0.06f, 0.56f}, cushion, Euler(35.f, 0.f, 0.f));
  return b.Build();
}

// One shape closes the canopy; the pole and foot lie outside the moving parts and stay as they
// are.
std::shared_ptr<Mesh> ParasolMesh() {
  MeshBuilder b("parasol");
  const int fold = b.AddShape("fold");
  b.Cylinder({0.f, 0.f, 0.f}, 0.05f, 0.04f, 2.3f, 6, kWhite);
  b.Cylinder({0.f, 0.f, 0.f}, 0.16f, 0.16f, 0.06f, 8, kDarkSteel);
  // The canopy in alternating panels; folding draws every rim point in to the pole and down.
  const int panels = 8;
  const float radius = 1.3f, rimY = 2.05f, topY = 2.4f;
  for (int i = 0; i < panels; ++i) {
    const Color c = (i % 2) ? kWhite : palette::kCoral;
    const float a0 = Mathf::PI * 2.f * static_cast<float>(i) / panels;
    const float a1 = Mathf::PI * 2.f * static_cast<float>(i + 1) / panels;
    // Each panel has its own three vertices, which keeps the colours sharp at the seams.
    // Neighbouring panels compute the same rim points and get the same motion, so they stay
    // together while folding.
    b.BeginPart();
    const uint32_t apex = b.Vertex({0.f, topY, 0.f}, c);
    const uint32_t r0 = b.Vertex({std::cos(a0) * radius, rimY, std::sin(a0) * radius}, c);
    const uint32_t r1 = b.Vertex({std::cos(a1) * radius, rimY, std::sin(a1) * radius}, c);
    b.Triangle(apex, r0, r1, Vector3::up());
    b.Triangle(apex, r0, r1, Vector3::down());  // seen from below as well
    // Scales about the apex, which therefore stays in place. The rim's radius shrinks from 1.3 to
    // about 0.1 m, and its drop below the apex grows from 0.35 to 1.225 m.
    b.EndPart({{fold, {0.f, topY, 0.f}, Quaternion::identity(), {0.f, 0.f, 0.f}, {0.08f, 3.5f, 0.08f}}});
  }
  return b.Build();
}

// Clean and dirty towels are built separately and carry different mesh names. Both lie centred on
// the origin with their undersides at y = 0.
std::shared_ptr<Mesh> TowelMesh(bool dirty) {
  MeshBuilder b(dirty ? "towel_dirty" : "towel_clean");
  if (!dirty) {
    // A neat fold with three stripes across it.
    const Color base{0.2f, 0.62f, 0.95f};
    b.Box({0.f, 0.055f, 0.f}, {0.7f, 0.11f, 0.48f}, base);
    // The stripes are centred 1 mm above the fold's top, so they stand out 4 mm from the blue.
    for (float z : {-0.14f, 0.f, 0.14f}) b.Box({0.f, 0.111f, z}, {0.7f, 0.006f, 0.06f}, kWhite);
    return b.Build();
  }
  // A lumpy heap with stains, lower and wider than a clean fold.
  const Color grime{0.55f, 0.52f, 0.47f};
  b.Plane({0.f, 0.06f, 0.f}, 0.7f, 0.48f, 5, 4, grime);
  // Gives access to every position added so far. The bumps have to be made before the boxes are
  // added, or the stains' corners would be moved as well.
  auto& p = b.positions();
  for (size_t i = 0; i < p.size(); ++i) {
    // The distance to the nearest side of the sheet. Points on the border stay at 0.06, level with
    // the box below, and inner points rise to between 0.07 and 0.13.
    const float edge = std::min(0.35f - std::abs(p[i].x), 0.24f - std::abs(p[i].z));
    if (edge > 0.01f) p[i].y = 0.07f + Noise(static_cast<int>(i), 7) * 0.06f;
  }
  b.Box({0.f, 0.03f, 0.f}, {0.72f, 0.06f, 0.5f}, grime);
  b.Box({-0.12f, 0.12f, 0.06f}, {0.16f, 0.03f, 0.13f}, Color{0.36f, 0.27f, 0.18f}, Euler(0.f, 20.f, 6.f));
  b.Box({0.15f, 0.11f, -0.08f}, {0.12f, 0.03f, 0.1f}, Color{0.42f, 0.38f, 0.16f}, Euler(0.f, -30.f, -5.f));
  return b.Build();
}

std::shared_ptr<Mesh> LaidTowelMesh(bool dirty) {
  MeshBuilder b(dirty ? "laid_towel_dirty" : "laid_towel_clean");
  if (!dirty) {
    b.Box({0.f, 0.01f, 0.f}, {0.7f, 0.02f, 1.6f}, Color{0.3f, 0.7f, 0.95f});
    for (float z : {-0.6f, -0.3f, 0.f, 0.3f, 0.6f}) b.Box({0.f, 0.021f, z}, {0.7f, 0.003f, 0.08f}, kWhite);
    return b.Build();
  }
  b.Plane({}, 0.72f, 1.5f, 4, 8, Color{0.62f, 0.55f, 0.42f});
  auto& p = b.positions();
  // Here all points are moved, the border included, to between 1 and 7 cm. The stains follow
  // afterwards and so keep their own shape.
  for (size_t i = 0; i < p.size(); ++i) p[i].y = 0.01f + Noise(static_cast<int>(i), 3) * 0.06f;
  b.Box({0.12f, 0.05f, 0.3f}, {0.2f, 0.02f, 0.16f}, Color{0.42f, 0.32f, 0.2f}, Euler(0.f, 25.f, 0.f));
  b.Box({-0.14f, 0.05f, -0.35f}, {0.16f, 0.02f, 0.2f}, Color{0.4f, 0.35f, 0.22f}, Euler(0.f, -15.f, 0.f));
  return b.Build();
}

std::shared_ptr<Mesh> TowelTableMesh(int places) {
  MeshBuilder b("towel_table");
  // A table with no places, or a negative number, is built with one.
  places = std::max(1, places);
  const float step = 0.6f;
  const float length = step * static_cast<float>(places) + 0.2f;
  for (float x : {-length * 0.5f + 0.08f, length * 0.5f - 0.08f}) {
    for (float z : {-0.3f, 0.3f}) b.Box({x, 0.4f, z}, {0.08f, 0.8f, 0.08f}, kWood);
  }
  b.Box({0.f, 0.83f, 0.f}, {length, 0.06f, 0.75f}, kWoodLight);
  for (int i = 0; i < places; ++i) {
    // Each place is 0.6 m wide, with a margin of 0.1 m at either end. Three places make a 2 m
    // table with mats at -0.6, 0 and 0.6.
    const float x = -length * 0.5f + 0.1f + step * (static_cast<float>(i) + 0.5f);
    b.Box({x, 0.865f, 0.f}, {0.5f, 0.01f, 0.38f}, Color{0.95f, 0.92f, 0.8f});
  }
  return b.Build();
}

// The body alone, with its front at z = 0.55. The door and the drum are separate meshes, so each
// can be moved on its own.
std::shared_ptr<Mesh> WashingMachineMesh() {
  MeshBuilder b("washing_machine");
  b.Box({0.f, 0.6f, 0.f}, {1.2f, 1.2f, 1.1f}, kWhite);
  b.Box({0.f, 1.14f, 0.56f}, {1.1f, 0.1f, 0.04f}, kSteel);
  b.Box({0.35f, 1.14f, 0.585f}, {0.14f, 0.06f, 0.02f}, Color{0.2f, 0.8f, 0.4f});
  // The turn points the cylinder's axis along +z, so it lies on the front as a flat dark disc.
  b.Cylinder({0.f, 0.55f, 0.55f}, 0.42f, 0.42f, 0.02f, 16, kDarkSteel, Euler(90.f, 0.f, 0.f));
  return b.Build();
}

// The origin lies on the ring's left edge and its centre at x = 0.38, so turning the mesh about
// its own y axis swings it like a door.
std::shared_ptr<Mesh> WashingMachineDoorMesh() {
  MeshBuilder b("washing_machine_door");
  const Quaternion facing = Euler(90.f, 0.f, 0.f);
  const int segments = 16;
  // A chrome ring around a tinted glass disc, hinged on its left edge.
  for (int i = 0; i < segments; ++i) {
    // The pieces sit about 0.15 m apart around the ring and are 0.16 m long, so they overlap and
    // the ring looks closed.
    const float a = Mathf::PI * 2.f * static_cast<float>(i) / segments;
    b.Box(Vector3{std::cos(a) * 0.38f + 0.38f, std::sin(a) * 0.38f, 0.f}, {0.16f, 0.16f, 0.06f}, kSteel,
          Quaternion::AngleAxis(a * Mathf::Rad2Deg, Vector3::forward()));
  }
  b.Cylinder({0.38f, 0.f, 0.f}, 0.32f, 0.32f, 0.02f, segments, Color{0.45f, 0.6f, 0.75f}, facing);
  return b.Build();
}

std::shared_ptr<Mesh> WashingMachineDrumMesh() {
  MeshBuilder b("washing_machine_drum");
  const int wobble = b.AddShape("wobble");
  // Drum and towels share one part, so the wobble squashes and tips them together. At full weight
  // it makes them 15 % wider and 12 % lower.
  b.BeginPart();
  b.Cylinder({0.f, 0.f, -0.3f}, 0.36f, 0.36f, 0.3f, 12, kSteel, Euler(90.f, 0.f, 0.f));
  b.Box({0.f, 0.2f, 0.f}, {0.3f, 0.1f, 0.04f}, Color{0.3f, 0.7f, 0.95f});
  b.Box({0.05f, -0.15f, 0.f}, {0.26f, 0.1f, 0.04f}, Color{0.95f, 0.95f, 0.6f});
  // The wobble squashes the drum sideways and tips it a little, as a full load shakes it.
  b.EndPart({{wobble, {}, Euler(0.f, 0.f, 12.f), {0.f, 0.04f, 0.f}, {1.15f, 0.88f, 1.f}}});
  return b.Build();
}

std::shared_ptr<Mesh> MoneyMesh() {
  MeshBuilder b("money");
  const Color note{0.45f, 0.78f, 0.4f};
  b.Box({0.f, 0.03f, 0.f}, {0.3f, 0.06f, 0.16f}, note);
  // The band is slightly higher and deeper than the note, so it shows on top and along both long
  // sides. The seal after it is higher still.
  b.Box({0.f, 0.061f, 0.f}, {0.08f, 0.003f, 0.165f}, Color{0.95f, 0.85f, 0.3f});
  b.Cylinder({0.f, 0.061f, 0.f}, 0.035f, 0.035f, 0.004f, 8, Color{0.3f, 0.6f, 0.3f});
  return b.Build();
}

// Both kinds have the same shape and differ in the plate's colour and the mesh's name.
std::shared_ptr<Mesh> PriceTagMesh(bool forSale) {
  MeshBuilder b(forSale ? "price_tag" : "price_tag_locked");
  const Color rim{0.98f, 0.98f, 0.98f};
  b.Box({0.f, 0.04f, 0.f}, {1.6f, 0.08f, 1.6f}, forSale ? palette::kTagPlate : palette::kTagLocked);
  for (int side = 0; side < 4; ++side) {
    // Turns both the strip's offset and the strip itself by a quarter for each side, which places
    // its outer face flush with the plate's edge at 0.8 m.
    const Quaternion turn = Euler(0.f, 90.f * static_cast<float>(side), 0.f);
    b.Box(turn * Vector3{0.f, 0.1f, 0.74f}, {1.6f, 0.06f, 0.12f}, rim, turn);
  }
  return b.Build();
}

std::shared_ptr<Mesh> PadlockMesh() {
  MeshBuilder b("padlock");
  const Color ink{0.12f, 0.13f, 0.16f};
  // Lying flat: the body, and the shackle's arch above it as the camera looks down.
  b.Box({0.f, 0.03f, 0.f}, {0.34f, 0.06f, 0.26f}, ink);
  for (float x : {-0.11f, 0.11f}) b.Box({x, 0.03f, 0.19f}, {0.06f, 0.04f, 0.14f}, ink);
  b.Box({0.f, 0.03f, 0.27f}, {0.28f, 0.04f, 0.06f}, ink);
  b.Box({0.f, 0.065f, -0.02f}, {0.06f, 0.01f, 0.1f}, Color{0.85f, 0.85f, 0.85f});  // the keyhole
  return b.Build();
}

std::shared_ptr<Mesh> UpgradeStandMesh() {
  MeshBuilder b("upgrade_stand");
  const Color counter{0.3f, 0.45f, 0.85f};
  b.Box({0.f, 0.55f, 0.f}, {1.8f, 1.1f, 0.8f}, counter);
  b.Box({0.f, 1.13f, 0.05f}, {1.9f, 0.06f, 0.9f}, kWoodLight);
  for (float x : {-0.85f, 0.85f}) b.Box({x, 1.7f, -0.3f}, {0.08f, 1.2f, 0.08f}, kWhite);
  // A striped awning.
  for (int i = 0; i < 6; ++i) {
    const Color c = (i % 2) ? kWhite : Color{0.98f, 0.75f, 0.15f};
    // Six strips of 0.3 m side by side fill the 1.8 m from -0.9 to 0.9.
    const float x = -0.9f + 0.3f * (static_cast<float>(i) + 0.5f);
    b.Box({x, 2.32f, 0.05f}, {0.3f, 0.06f, 1.1f}, c, Euler(12.f, 0.f, 0.f));
  }
  // With four sides and a top radius of 0 the cylinder becomes a small pyramid.
  b.Cylinder({0.f, 1.16f, 0.1f}, 0.12f, 0.0f, 0.3f, 4, Color{0.98f, 0.8f, 0.2f});
  return b.Build();
}

std::shared_ptr<Mesh> ZoneBoundaryMesh(float width, float depth) {
  MeshBuilder b("zone_boundary");
  const Color rope{0.95f, 0.85f, 0.6f};
  const Color post{0.62f, 0.44f, 0.26f};
  const float hw = width * 0.5f, hd = depth * 0.5f;
  // Builds the posts and the rope from one corner to the next. The four calls below go round the
  // rectangle in order, each starting where the last one ended.
  auto side = [&](Vector3 from, Vector3 to) {
    const Vector3 d = to - from;
    const float len = d.magnitude();
    const int posts = std::max(1, static_cast<int>(len / 2.f));
    for (int i = 0; i < posts; ++i) {
      // The end point gets no post, because the next side begins there, so each corner has one. A
      // side of 6 m has posts at 0, 2 and 4 m.
      const Vector3 p = from + d * (static_cast<float>(i) / static_cast<float>(posts));
      b.Cylinder(p, 0.06f, 0.05f, 0.5f, 6, post);
    }
    const Vector3 mid = (from + to) * 0.5f + Vector3{0.f, 0.42f, 0.f};
    // The rope's box is long in z, so the angle is measured from the z axis: a side running along
    // +x gives 90 degrees.
    const float yaw = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
    b.Box(mid, {0.04f, 0.04f, len}, rope, Euler(0.f, yaw, 0.f));
  };
  side({-hw, 0.f, -hd}, {hw, 0.f, -hd});
  side({hw, 0.f, -hd}, {hw, 0.f, hd});
  side({hw, 0.f, hd}, {-hw, 0.f, hd});
  side({-hw, 0.f, hd}, {-hw, 0.f, -hd});
  return b.Build();
}

std::shared_ptr<Mesh> PalmMesh(float height) {
  MeshBuilder b("palm");
  // A trunk of leaning rings, then a crown of long leaves and a few coconuts.
  const int rings = 6;
  const float ring = height / static_cast<float>(rings);
  Vector3 at{};
  for (int i = 0; i < rings; ++i) {
    const Color c = (i % 2) ? kWood : kWoodLight;
    const float r = 0.2f - 0.015f * static_cast<float>(i);
    b.Cylinder(at, r + 0.02f, r, ring, 7, c);
    // Each ring starts at the top of the one below and 5 cm further along x. After six rings this
    // is the leaning trunk's top, where the crown goes.
    at += Vector3{0.05f, ring, 0.f};
  }
  for (int k = 0; k < 7; ++k) {
    const float yaw = 360.f / 7.f * static_cast<float>(k) + 10.f;
    // The leaf is first tilted so its tip points upwards, then turned to its place around the
    // trunk. The other order would tilt every leaf about the same axis.
    const Quaternion turn = Euler(0.f, yaw, 0.f) * Euler(-22.f, 0.f, 0.f);
    const Color leaf = (k % 2) ? palette::kLeaf : palette::kLeafDark;
    // The middle is half a leaf's length out from the trunk, so the inner end stays attached to
    // it.
    b.Box(at + turn * Vector3{0.f, 0.f, 0.85f}, {0.5f, 0.05f, 1.7f}, leaf, turn);
  }
  for (float x : {-0.12f, 0.12f}) b.Sphere(at + Vector3{x, -0.15f, 0.08f}, {0.11f, 0.11f, 0.11f}, 6, 4, kWood);
  return b.Build();
}

std::shared_ptr<Mesh> ShowerMesh(float height) {
  MeshBuilder b("shower");
  b.Box({0.f, 0.04f, 0.f}, {0.9f, 0.08f, 0.9f}, palette::kStone);
  // The pole starts on the base at 0.08 and ends at height - 0.12, the middle of the arm. The
  // height must be above 0.2 for the pole to have any length.
  b.Cylinder({0.f, 0.08f, 0.f}, 0.06f, 0.06f, height - 0.2f, 8, kSteel);
  b.Box({0.f, height - 0.12f, 0.2f}, {0.08f, 0.08f, 0.45f}, kSteel);
  b.Cylinder({0.f, height - 0.2f, 0.4f}, 0.16f, 0.12f, 0.08f, 10, kDarkSteel);
  b.Box({0.f, 0.9f, 0.07f}, {0.14f, 0.14f, 0.05f}, palette::kCoral);
  return b.Build();
}

std::shared_ptr<Mesh> BeachBarMesh(Vector3 size) {
  MeshBuilder b("beach_bar");
  // Keeps the roof clear of the counter, whose height is fixed at 1 m and does not follow size.y.
  const float h = std::max(1.2f, size.y);
  // A wooden counter with a bright front, posts and a straw roof.
  b.Box({0.f, 0.5f, 0.f}, {size.x, 1.f, size.z}, kWood);
  b.Box({0.f, 0.5f, -size.z * 0.5f - 0.01f}, {size.x * 0.9f, 0.7f, 0.02f}, palette::kSun);
  b.Box({0.f, 1.04f, 0.f}, {size.x + 0.2f, 0.08f, size.z + 0.2f}, kWoodLight);
  for (float x : {-size.x * 0.45f, size.x * 0.45f}) {
    for (float z : {-size.z * 0.45f, size.z * 0.45f})
      b.Box({x, (h + 0.9f) * 0.5f, z}, {0.1f, h + 0.9f - 1.f, 0.1f}, kWood);
  }
  b.Cylinder({0.f, h + 0.85f, 0.f}, std::max(size.x, size.z) * 0.75f, 0.05f, 0.7f, 8, Color{0.93f, 0.8f, 0.45f});
  for (float x : {-0.5f, 0.f, 0.5f}) b.Cylinder({x, 1.08f, -0.2f}, 0.07f, 0.06f, 0.22f, 6, palette::kCoral);
  return b.Build();
}

std::shared_ptr<Mesh> CrateMesh(Vector3 size) {
  MeshBuilder b("crate");
  b.Box({0.f, size.y * 0.5f, 0.f}, size, kWoodLight);
  // Two bands, 0.15 m from the bottom and the top, stand out 1 cm on each side.
  for (float y : {0.15f, size.y - 0.15f}) b.Box({0.f, y, 0.f}, {size.x + 0.02f, 0.08f, size.z + 0.02f}, kWood);
  return b.Build();
}

// The kind is compared exactly, capitals included, and anything else, an empty name too, becomes a
// crate. Palms and showers take just the height, with a minimum; the crate uses the size as given.
std::shared_ptr<Mesh> ObstacleMesh(const std::string& kind, Vector3 size) {
  if (kind == "Palm") return PalmMesh(std::max(2.f, size.y));
  if (kind == "Shower") return ShowerMesh(std::max(1.5f, size.y));
  if (kind == "Bar") return BeachBarMesh(size);
  return CrateMesh(size);
}

// The lower cylinder starts with radius 0, so the arrow points down and its tip is the origin:
// placed at a spot, it touches that spot and rises 1.2 m above it.
std::shared_ptr<Mesh> TutorialArrowMesh() {
  MeshBuilder b("tutorial_arrow");
  const Color c{1.f, 0.82f, 0.1f};
  b.Cylinder({0.f, 0.f, 0.f}, 0.f, 0.36f, 0.5f, 8, c);
  b.Cylinder({0.f, 0.5f, 0.f}, 0.13f, 0.13f, 0.7f, 8, c);
  return b.Build();
}

}  // namespace lido
