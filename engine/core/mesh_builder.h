#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/mesh.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

namespace engine {

// Builds low-poly meshes out of simple solids. Each solid has one colour; triangles are wound
// clockwise seen from outside. Blend shapes are made by moving whole parts: every vertex added
// between BeginPart and EndPart gets, for each motion, the offset that the motion gives it.
class MeshBuilder {
 public:
  // A rigid move of a part for one blend shape at weight 100: turn about the pivot, then shift.
  struct Motion {
    int shape = 0;
    Vector3 pivot;
    Quaternion rotation;
    Vector3 shift;
    Vector3 scale = Vector3::one();  // about the pivot, before the turn
  };

  explicit MeshBuilder(std::string meshName) : name_(std::move(meshName)) {}

  // Declares the shapes in index order; returns the new shape's index.
  int AddShape(const std::string& shapeName);

  void BeginPart();
  void EndPart(const std::vector<Motion>& motions);

  // An axis-aligned box (turned by rotation about its centre).
  void Box(Vector3 center, Vector3 size, Color color, Quaternion rotation = Quaternion::identity());
  // A ring of `segments` sides from base radius to top radius (0 makes a cone), capped.
  void Cylinder(Vector3 base, float radiusBottom, float radiusTop, float height, int segments, Color color,
                Quaternion rotation = Quaternion::identity());
  // A sphere of `rings` bands, squashed by scale.
  void Sphere(Vector3 center, Vector3 radii, int segments, int rings, Color color);
  // A flat rectangle facing up, corners at centre ± half size, subdivided into cells.
  void Plane(Vector3 center, float width, float depth, int cellsX, int cellsZ, Color color);
  // A flat ring lying on the ground.
  void FlatRing(Vector3 center, float innerRadius, float outerRadius, int segments, Color color);

  // Raw geometry: a vertex and a triangle (the winding is fixed to face `outward`).
  uint32_t Vertex(Vector3 position, Color color);
  void Triangle(uint32_t a, uint32_t b, uint32_t c, Vector3 outward);
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vector3 outward);
  // Lets a caller reshape what was built (waves, crumples) before the mesh is made.
  std::vector<Vector3>& positions() { return positions_; }

  std::shared_ptr<Mesh> Build();

 private:
  std::string name_;
  std::vector<Vector3> positions_;
  std::vector<Color> colors_;
  std::vector<uint32_t> indices_;
  std::vector<std::string> shapeNames_;
  std::vector<std::vector<Vector3>> shapeDeltas_;
  size_t partStart_ = 0;
};

}  // namespace engine
