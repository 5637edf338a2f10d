#include "engine/render/face_lit_vertices.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "engine/core/color.h"
#include "engine/core/mesh.h"
#include "engine/core/vector3.h"

namespace lido {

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
  std::vector<bool> provoking(n, false);
  out.indices.reserve(mesh.indices.size());
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const std::array<uint32_t, 3> corners{mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
    // Turning the corners round keeps the winding; pick a turn whose last corner is still free.
    std::array<uint32_t, 3> turned = corners;
    bool found = false;
    for (int r = 0; r < 3 && !found; ++r) {
      turned = {corners[(r + 1) % 3], corners[(r + 2) % 3], corners[r]};
      found = !provoking[turned[2]];
    }
    uint32_t last = turned[2];
    if (found) {
      provoking[last] = true;
    } else {
      turned = corners;
      const size_t copy = out.vertexCount();
      out.vertices.insert(out.vertices.end(), out.vertices.begin() + static_cast<std::ptrdiff_t>(corners[2]) * kFloatsPerVertex,
                          out.vertices.begin() + static_cast<std::ptrdiff_t>(corners[2] + 1) * kFloatsPerVertex);
      last = static_cast<uint32_t>(copy);
    }
    const Vector3 rest = FaceNormal(mesh.positions[corners[0]], mesh.positions[corners[1]], mesh.positions[corners[2]],
                                    Vector3::up());
    float* d = &out.vertices[static_cast<size_t>(last) * kFloatsPerVertex];
    Put(d + kNormal, rest);
    for (int s = 0; s < shapes; ++s) {
      const Vector3 moved = FaceNormal(shaped(corners[0], s), shaped(corners[1], s), shaped(corners[2], s), rest);
      Put(d + kNormalOffsets + 3 * s, moved - rest);
    }
    out.indices.insert(out.indices.end(), {turned[0], turned[1], last});
  }
  return out;
}

}  // namespace lido
