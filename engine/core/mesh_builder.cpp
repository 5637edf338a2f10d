/*
 * Gathers the vertices, colours and triangles of simple solids in growing arrays and copies them
 * into a Mesh at the end. The solids go through Vertex, which keeps each shape's delta list as
 * long as the position list, and through Triangle, which settles the winding from an outward hint,
 * so corners may run either way round. A part is the run of vertices from partStart_ onwards;
 * EndPart turns motions into deltas for that run, so the shapes they name must have been declared
 * with AddShape by then.
 */
#include "engine/core/mesh_builder.h"

#include <cassert>
#include <cmath>

#include "engine/core/mathf.h"

namespace engine {

// Vertices that already exist get a zero delta, so a shape may also be declared after geometry has
// been added.
int MeshBuilder::AddShape(const std::string& shapeName) {
  shapeNames_.push_back(shapeName);
  shapeDeltas_.emplace_back(positions_.size(), Vector3::zero());
  return static_cast<int>(shapeNames_.size()) - 1;
}

void MeshBuilder::BeginPart() { partStart_ = positions_.size(); }

void MeshBuilder::EndPart(const std::vector<Motion>& motions) {
  for (const Motion& m : motions) {
    assert(m.shape >= 0 && m.shape < static_cast<int>(shapeDeltas_.size()));
    auto& deltas = shapeDeltas_[static_cast<size_t>(m.shape)];
    for (size_t v = partStart_; v < positions_.size(); ++v) {
      const Vector3 local = Vector3::Scale(positions_[v] - m.pivot, m.scale);
      const Vector3 moved = m.pivot + m.rotation * local + m.shift;
      // Each motion is measured from the built position, not from the result of the motion before
      // it, and the offsets add up: two motions of one shape that each shift by (0, 1, 0) give a
      // delta of (0, 2, 0).
      deltas[v] += moved - positions_[v];
    }
  }
  // Closes the part, so another EndPart without a BeginPart covers only vertices added after this
  // point.
  partStart_ = positions_.size();
}

uint32_t MeshBuilder::Vertex(Vector3 position, Color color) {
  positions_.push_back(position);
  colors_.push_back(color);
  for (auto& deltas : shapeDeltas_) deltas.push_back(Vector3::zero());
  return static_cast<uint32_t>(positions_.size() - 1);
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
  // Clockwise seen from outside means Cross(b - a, c - a) points outward.
  const Vector3 n = Vector3::Cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
  // Swapping two corners reverses the winding. The hint needs no unit length, only to lie on the
  // outer side; a dot product of zero, as for a triangle without area, keeps the given order.
  if (Vector3::Dot(n, outward) < 0.f) std::swap(b, c);
  indices_.insert(indices_.end(), {a, b, c});
}

// Splits along the a-c diagonal, so the four corners must follow the outline, in either direction.
void MeshBuilder::Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vector3 outward) {
  Triangle(a, b, c, outward);
  Triangle(a, c, d, outward);
}

void MeshBuilder::Box(Vector3 center, Vector3 size, Color color, Quaternion rotation) {
  const Vector3 h = size * 0.5f;
  uint32_t v[8];
  // The bits of i choose the side on each axis: i = 5 (binary 101) is +x, -y, +z. The face table
  // relies on this numbering; its +x face 1, 3, 7, 5 is the four corners with bit 0 set.
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    v[i] = Vertex(center + rotation * corner, color);
  }
  struct Face {
    int a, b, c, d;
    Vector3 n;
  };
  const Face faces[6] = {{0, 2, 6, 4, {-1, 0, 0}}, {1, 3, 7, 5, {1, 0, 0}},  {0, 1, 5, 4, {0, -1, 0}},
                         {2, 3, 7, 6, {0, 1, 0}},  {0, 1, 3, 2, {0, 0, -1}}, {4, 5, 7, 6, {0, 0, 1}}};
  for (const Face& f : faces) Quad(v[f.a], v[f.b], v[f.c], v[f.d], rotation * f.n);
}

void MeshBuilder::Cylinder(Vector3 base, float radiusBottom, float radiusTop, float height, int segments, Color color,
                           Quaternion rotation) {
  assert(segments >= 3);
  std::vector<uint32_t> bottom, top;
  const Vector3 up = rotation * Vector3::up();
  for (int i = 0; i < segments; ++i) {
    const float a = Mathf::PI * 2.f * static_cast<float>(i) / static_cast<float>(segments);
    const Vector3 dir{std::cos(a), 0.f, std::sin(a)};
    bottom.push_back(Vertex(base + rotation * (dir * radiusBottom), color));
    top.push_back(Vertex(base + rotation * (dir * radiusTop + Vector3{0.f, height, 0.f}), color));
  }
  const uint32_t bottomCentre = Vertex(base, color);
  const uint32_t topCentre = Vertex(base + up * height, color);
  for (int i = 0; i < segments; ++i) {
    const int j = (i + 1) % segments;
    // The hint is taken at the middle of the side, half a step past corner i: with 4 segments,
    // side 0 spans 0 to 90 degrees and faces 45.
    const float a = Mathf::PI * 2.f * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
    const Vector3 side = rotation * Vector3{std::cos(a), 0.f, std::sin(a)};
    // With a zero top radius the top ring falls together at the apex, so one triangle per side is
    // enough; the second half of a quad would have no area.
    if (radiusTop > 0.f) {
      Quad(bottom[i], bottom[j], top[j], top[i], side);
      Triangle(topCentre, top[i], top[j], up);
    } else {
      // The slight upward tilt keeps the dot product positive even for a cone so flat that its
      // sides face straight up.
      Triangle(bottom[i], bottom[j], topCentre, side + up * 0.1f);
    }
    if (radiusBottom > 0.f) Triangle(bottomCentre, bottom[i], bottom[j], -up);
  }
}

void MeshBuilder::Sphere(Vector3 center, Vector3 radii, int segments, int rings, Color color) {
  std::vector<std::vector<uint32_t>> grid;
  for (int r = 0; r <= rings; ++r) {
    const float phi = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
    std::vector<uint32_t> row;
    for (int s = 0; s < segments; ++s) {
      const float theta = Mathf::PI * 2.f * static_cast<float>(s) / static_cast<float>(segments);
      // phi climbs from the bottom pole (y = -1) to the top pole (y = +1); with 4 rings, row 2 is
      // the equator.
      const Vector3 unit{std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
      row.push_back(Vertex(center + Vector3::Scale(unit, radii), color));
      if (r == 0 || r == rings) break;  // one pole vertex
    }
    grid.push_back(row);
  }
  // Any column of a pole row gives its single vertex, and column `segments` wraps to column 0,
  // which closes the seam without duplicate vertices.
  auto at = [&](int r, int s) { return grid[r].size() == 1 ? grid[r][0] : grid[r][s % segments]; };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const uint32_t a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
      const Vector3 mid = (positions_[a] + positions_[c]) * 0.5f - center;
      // At a pole two corners of the cell are the same vertex, so that half is skipped. 8 segments
      // and 4 rings give 26 vertices and 48 triangles.
      if (a != b) Triangle(a, b, c, mid);
      if (c != d) Triangle(a, c, d, mid);
    }
  }
}

void MeshBuilder::Plane(Vector3 center, float width, float depth, int cellsX, int cellsZ, Color color) {
  std::vector<uint32_t> v;
  for (int z = 0; z <= cellsZ; ++z) {
    for (int x = 0; x <= cellsX; ++x) {
      // Runs from -0.5 to 0.5, so the grid is centred; both cell counts must be at least 1 because
      // they are divisors here.
      const float fx = static_cast<float>(x) / static_cast<float>(cellsX) - 0.5f;
      const float fz = static_cast<float>(z) / static_cast<float>(cellsZ) - 0.5f;
      v.push_back(Vertex(center + Vector3{fx * width, 0.f, fz * depth}, color));
    }
  }
  const int row = cellsX + 1;
  for (int z = 0; z < cellsZ; ++z) {
    for (int x = 0; x < cellsX; ++x) {
      // A row has one vertex more than it has cells: with cellsX = 2, cell x = 1, z = 1 uses
      // vertices 4, 5, 8 and 7.
      const int i = z * row + x;
      Quad(v[i], v[i + 1], v[i + row + 1], v[i + row], Vector3::up());
    }
  }
}

void MeshBuilder::FlatRing(Vector3 center, float innerRadius, float outerRadius, int segments, Color color) {
  std::vector<uint32_t> inner, outer;
  for (int i = 0; i < segments; ++i) {
    const float a = Mathf::PI * 2.f * static_cast<float>(i) / static_cast<float>(segments);
    const Vector3 dir{std::cos(a), 0.f, std::sin(a)};
    inner.push_back(Vertex(center + dir * innerRadius, color));
    outer.push_back(Vertex(center + dir * outerRadius, color));
  }
  for (int i = 0; i < segments; ++i) {
    const int j = (i + 1) % segments;
    Quad(inner[i], outer[i], outer[j], inner[j], Vector3::up());
  }
}

// Copies the arrays instead of moving them, so the builder can go on and build again. Positions
// are set before the shapes are added because delta lists are checked against the vertex count.
std::shared_ptr<Mesh> MeshBuilder::Build() {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = name_;
  mesh->positions = positions_;
  mesh->colors = colors_;
  mesh->indices = indices_;
  for (size_t s = 0; s < shapeNames_.size(); ++s) mesh->AddBlendShape(shapeNames_[s], shapeDeltas_[s]);
  mesh->RecalculateNormals();
  return mesh;
}

}  // namespace engine
