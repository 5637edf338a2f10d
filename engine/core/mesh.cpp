/*
 * Computes bounds, normals and blended vertex positions from a mesh's arrays, and checks that
 * those arrays agree. Normals, colours and blend shape deltas are matched to positions by index,
 * so a change in the vertex count must be carried through to all of them.
 */
#include "engine/core/mesh.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

int Mesh::GetBlendShapeIndex(std::string_view shapeName) const {
  // The first match wins when names repeat; no match gives -1.
  for (size_t i = 0; i < blendShapes.size(); ++i) {
    if (blendShapes[i].name == shapeName) return static_cast<int>(i);
  }
  return -1;
}

int Mesh::AddBlendShape(std::string shapeName, std::vector<Vector3> deltas) {
  if (deltas.size() != positions.size()) {
    Log::Error("blend shape '" + shapeName + "' of mesh '" + name + "' has " + std::to_string(deltas.size()) +
               " deltas for " + std::to_string(positions.size()) + " vertices");
    return -1;
  }
  blendShapes.push_back({std::move(shapeName), std::move(deltas)});
  return blendShapeCount() - 1;
}

Bounds Mesh::bounds() const {
  if (positions.empty()) return {};
  // Starts from the first vertex, since a default box could draw in points that the mesh doesn't
  // reach.
  Bounds b = Bounds::FromMinMax(positions.front(), positions.front());
  for (const Vector3& p : positions) b.Encapsulate(p);
  return b;
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vector3::zero());
  // Leftover indices that don't fill a triangle are ignored, and triangles with an index out of
  // range are skipped.
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Clockwise triangles face the viewer in this left-handed frame.
    const Vector3 n = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
    // The cross product's length is twice the triangle's area, so larger triangles weigh more in a
    // shared vertex's normal. It is left unnormalised until the sum is complete.
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) n = n.normalized();
}

std::vector<Vector3> Mesh::Deformed(const std::vector<float>& weights) const {
  std::vector<Vector3> out = positions;
  // Shapes without a weight stay at rest, and surplus weights are ignored.
  const size_t shapes = std::min(weights.size(), blendShapes.size());
  for (size_t s = 0; s < shapes; ++s) {
    // Weights are percentages and aren't clamped: 50 turns a delta of 2 into 1, and 150 turns it
    // into 3.
    const float f = weights[s] / 100.f;
    if (f == 0.f) continue;
    const auto& deltas = blendShapes[s].deltas;
    const size_t n = std::min(deltas.size(), out.size());
    for (size_t v = 0; v < n; ++v) out[v] += deltas[v] * f;
  }
  return out;
}

// Stops at the first failure and logs only that one. Empty normals or colours pass, as both are
// optional.
bool Mesh::Validate() const {
  const size_t n = positions.size();
  auto fail = [&](const std::string& what) {
    Log::Error("mesh '" + name + "': " + what);
    return false;
  };
  if (indices.size() % 3 != 0) return fail("index count is not a multiple of three");
  if (std::any_of(indices.begin(), indices.end(), [n](uint32_t i) { return i >= n; })) {
    return fail("an index points past the last vertex");
  }
  if (!normals.empty() && normals.size() != n) return fail("normals do not match the vertices");
  if (!colors.empty() && colors.size() != n) return fail("colours do not match the vertices");
  for (const BlendShape& s : blendShapes) {
    if (s.deltas.size() != n) return fail("blend shape '" + s.name + "' does not match the vertices");
  }
  return true;
}

}  // namespace engine
