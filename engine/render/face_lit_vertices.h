#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Mesh;

// The vertex stream a mesh is drawn from, laid out so that the sun can be worked out once per
// face in the vertex shader instead of once per pixel (a software rasterizer spends most of
// its frame on pixels). Every triangle's last corner, the one whose `flat` outputs the whole
// triangle takes, carries its face normal together with the normal's offset under each blend
// shape. Faces in one plane may share that corner; where faces that differ would need the
// same one, it is copied. Triangles keep their corners and winding.
//
// Per vertex, in floats: position (3), colour (4), face normal (3), the four blend-shape
// position offsets (4 × 3, one after another), the four face-normal offsets (4 × 3).
struct FaceLitVertices {
  static constexpr int kMaxShapes = 4;
  static constexpr int kPosition = 0;
  static constexpr int kColor = 3;
  static constexpr int kNormal = 7;
  static constexpr int kShapeOffsets = 10;
  static constexpr int kNormalOffsets = kShapeOffsets + 3 * kMaxShapes;
  static constexpr int kFloatsPerVertex = kNormalOffsets + 3 * kMaxShapes;

  std::vector<float> vertices;
  std::vector<uint32_t> indices;

  size_t vertexCount() const { return vertices.size() / kFloatsPerVertex; }
  const float* vertex(size_t index) const { return &vertices[index * kFloatsPerVertex]; }

  // Lays out a valid mesh (Mesh::Validate); shapes past the fourth are left out.
  static FaceLitVertices Of(const Mesh& mesh);
};

}  // namespace engine
