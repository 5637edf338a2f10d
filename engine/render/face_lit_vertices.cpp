#include "engine/render/face_lit_vertices.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "engine/core/color.h"
#include "engine/core/mesh.h"
#include "engine/core/vector3.h"

namespace engine {

namespace {

// The unit normal of a triangle; `fallback` for one without area.
Vector3 FaceNormal(Vector3 a, Vector3 b, Vector3 c, Vector3 fallback) {
  const Vector3 n = Vector3::Cross(b - a, c - a);
  const float length = n.magnitude();
  return length > 1e-12f ? n / length : fallback;
}

void Put(float* at, Vector3 v) {
  at[0] = v.x;
  at[1] = v.y;
  at[2] = v.z;
}

}  // namespace

FaceLitVertices FaceLitVertices::Of(const Mesh& mesh) {
  assert(mesh.indices.size() % 3 == 0);
  FaceLitVertices out;
  const size_t n = mesh.positions.size();
  const int shapes = std::min(mesh.blendShapeCount(), kMaxShapes);
  out.vertices.assign(n * kFloatsPerVertex, 0.f);
  for (size_t v = 0; v < n; ++v) {
    float* d = &out.vertices[v * kFloatsPerVertex];
    Put(d + kPosition, mesh.positions[v]);
    const Color c = mesh.colors.empty() ? Color::white() : mesh.colors[v];
    d[kColor + 0] = c.r;
    d[kColor + 1] = c.g;
    d[kColor + 2] = c.b;
    d[kColor + 3] = c.a;
    for (int s = 0; s < shapes; ++s) {
      const auto& deltas = mesh.blendShapes[static_cast<size_t>(s)].deltas;
      if (v < deltas.size()) Put(d + kShapeOffsets + 3 * s, deltas[v]);
    }
  }

  auto shaped = [&](uint32_t v, int s) {
    const auto& deltas = mesh.blendShapes[static_cast<size_t>(s)].deltas;
    return mesh.positions[v] + (v < deltas.size() ? deltas[v] : Vector3::zero());
  };
  // Per corner of the mesh, the vertices made from it that already provoke a face: the corner
  // itself and its copies. Faces that lie in one plane under every shape (the two halves of a
  // box side) can share one.
  std::vector<std::vector<uint32_t>> provokers(n);
  std::array<float, 3 + 3 * kMaxShapes> light{};
  const size_t lightFloats = 3 + 3 * static_cast<size_t>(shapes);
  auto sameLight = [&](uint32_t v) {
    const float* d = &out.vertices[static_cast<size_t>(v) * kFloatsPerVertex];
    for (size_t i = 0; i < lightFloats; ++i) {
      const float stored = i < 3 ? d[kNormal + i] : d[kNormalOffsets + i - 3];
      if (std::abs(stored - light[i]) > 1e-5f) return false;
    }
    return true;
  };
  out.indices.reserve(mesh.indices.size());
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const std::array<uint32_t, 3> corners{mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
    const Vector3 rest =
        FaceNormal(mesh.positions[corners[0]], mesh.positions[corners[1]], mesh.positions[corners[2]], Vector3::up());
    Put(light.data(), rest);
    for (int s = 0; s < shapes; ++s) {
      const Vector3 moved = FaceNormal(shaped(corners[0], s), shaped(corners[1], s), shaped(corners[2], s), rest);
      Put(light.data() + 3 + 3 * s, moved - rest);
    }

    // Turning the corners round keeps the winding. The last corner is, by preference, one
    // that already provokes with this face's light, else one still free, else a new copy.
    auto turn = [&](int r) { return std::array<uint32_t, 3>{corners[(r + 1) % 3], corners[(r + 2) % 3], corners[r]}; };
    uint32_t last = 0;
    std::array<uint32_t, 3> turned{};
    bool placed = false;
    for (int r = 0; r < 3 && !placed; ++r) {
      turned = turn(r);
      for (uint32_t v : provokers[turned[2]]) {
        if (sameLight(v)) {
          last = v;
          placed = true;
          break;
        }
      }
    }
    bool fresh = false;
    for (int r = 0; r < 3 && !placed; ++r) {
      turned = turn(r);
      if (provokers[turned[2]].empty()) {
        last = turned[2];
        placed = fresh = true;
      }
    }
    if (!placed) {
      turned = corners;
      last = static_cast<uint32_t>(out.vertexCount());
      const auto from = out.vertices.begin() + static_cast<std::ptrdiff_t>(corners[2]) * kFloatsPerVertex;
      out.vertices.insert(out.vertices.end(), from, from + kFloatsPerVertex);
      fresh = true;
    }
    if (fresh) {
      provokers[turned[2]].push_back(last);
      float* d = &out.vertices[static_cast<size_t>(last) * kFloatsPerVertex];
      std::copy(light.begin(), light.begin() + 3, d + kNormal);
      std::copy(light.begin() + 3, light.begin() + static_cast<std::ptrdiff_t>(lightFloats), d + kNormalOffsets);
    }
    out.indices.insert(out.indices.end(), {turned[0], turned[1], last});
  }
  return out;
}

}  // namespace engine
