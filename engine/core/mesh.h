#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/color.h"
#include "engine/core/vector3.h"

namespace engine {

// A named per-vertex position offset; a weight of 100 moves each vertex by its whole delta.
struct BlendShape {
  std::string name;
  std::vector<Vector3> deltas;  // one per vertex
};

// Geometry shared by the renderers that draw it (hold it in a std::shared_ptr). Pure data: the
// renderer uploads it later, the game reads its bounds.
class Mesh {
 public:
  std::string name;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;   // empty or one per vertex
  std::vector<Color> colors;      // empty or one per vertex
  std::vector<uint32_t> indices;  // three per triangle
  std::vector<BlendShape> blendShapes;

  int vertexCount() const { return static_cast<int>(positions.size()); }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  int blendShapeCount() const { return static_cast<int>(blendShapes.size()); }
  // -1 when the mesh has no shape of that name.
  int GetBlendShapeIndex(std::string_view shapeName) const;
  // Adds a shape; a delta list of the wrong length is refused with a log line (result -1).
  int AddBlendShape(std::string shapeName, std::vector<Vector3> deltas);

  // The local box around every position (an empty box at the origin without vertices).
  Bounds bounds() const;
  // Smooth normals from the triangles, for generated meshes.
  void RecalculateNormals();
  // Positions with the blend shapes applied at weights 0..100 (missing weights count as 0).
  std::vector<Vector3> Deformed(const std::vector<float>& weights) const;
  // False, with a log line naming the problem, when indices or per-vertex lists do not fit.
  bool Validate() const;
};

}  // namespace engine
