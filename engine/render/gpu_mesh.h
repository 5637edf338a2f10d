#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/render/gl.h"

namespace engine {

class Mesh;

// A mesh uploaded for drawing in the FaceLitVertices layout: positions, colours, face normals
// and up to four blend-shape offsets per vertex, so that the shapes are blended on the GPU with
// per-instance weights.
struct GpuMesh {
  static constexpr int kMaxShapes = 4;
  GLuint vao = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;

  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;
};

// The uploaded meshes, freed when their Mesh is gone. Meshes with the same data share one
// upload, so that forty copies of a model built by forty calls still draw as one instanced batch. A mesh
// is uploaded once: generated meshes do not change after they are attached.
class GpuMeshCache {
 public:
  // Null for a mesh that cannot be drawn (no triangles, or invalid data: logged once).
  GpuMesh* Get(const std::shared_ptr<Mesh>& mesh, GLuint instanceBuffer);
  // Frees the uploads of meshes nobody holds any more.
  void Prune();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Mesh> mesh;
    std::shared_ptr<GpuMesh> gpu;  // null when refused
  };
  std::unordered_map<const Mesh*, Entry> entries_;
  std::unordered_map<uint64_t, std::weak_ptr<GpuMesh>> byContent_;
};

// A fingerprint of everything a mesh draws with.
uint64_t MeshContentHash(const Mesh& mesh);

// The per-instance data every mesh draw reads: placement, tint and blend weights (0..1).
struct InstanceData {
  float model[16];
  float color[4];
  float weights[4];
};

// Points the mesh's instance attributes at `offset` bytes into the bound instance buffer.
void BindInstanceAttributes(size_t offset);

}  // namespace engine
