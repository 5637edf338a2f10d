/*
 * Turns a Mesh into OpenGL buffers and caches the result for drawing. GpuMeshCache::Get looks
 * first by the mesh's address, then by a hash of its content, and only then uploads. Entries own
 * the uploads through shared pointers, while the content table merely watches them. Uploading,
 * deleting and binding attributes all need the OpenGL context to be current.
 */
#include "engine/render/gpu_mesh.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/mesh.h"
#include "engine/render/face_lit_vertices.h"

namespace engine {

namespace {

static_assert(GpuMesh::kMaxShapes == FaceLitVertices::kMaxShapes);

constexpr GLuint kInstanceFirstAttribute = 6;
// The blend-shape and face-normal offsets go in as vec4s, three for each four vec3s, to stay
// within the sixteen attributes every GL 3.3 and ES 3.0 driver offers.
constexpr GLuint kNormalAttribute = 2;
// Shape offsets take locations 3 to 5, instance data 6 to 11 and normal offsets 12 to 14, so a
// change to one range must not run into the next.
constexpr GLuint kShapeOffsetsAttribute = 3;
constexpr GLuint kNormalOffsetsAttribute = 12;

std::unique_ptr<GpuMesh> Upload(const Mesh& mesh, GLuint instanceBuffer) {
  if (!mesh.Validate()) {
    Log::Error("Mesh " + mesh.name + " has invalid data and is not drawn");
    return nullptr;
  }
  if (mesh.indices.empty()) return nullptr;
  if (mesh.blendShapeCount() > GpuMesh::kMaxShapes) {
    Log::Info("Mesh " + mesh.name + " has more than 4 blend shapes; only the first 4 are drawn");
  }
  const FaceLitVertices laid = FaceLitVertices::Of(mesh);
  auto gpu = std::make_unique<GpuMesh>();
  glGenVertexArrays(1, &gpu->vao);
  glGenBuffers(1, &gpu->vertexBuffer);
  glGenBuffers(1, &gpu->indexBuffer);
  glBindVertexArray(gpu->vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu->vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(laid.vertices.size() * sizeof(float)), laid.vertices.data(),
               GL_STATIC_DRAW);
  constexpr GLsizei stride = FaceLitVertices::kFloatsPerVertex * sizeof(float);
  auto attribute = [](GLuint location, GLint size, int firstFloat) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(static_cast<size_t>(firstFloat) * sizeof(float)));
  };
  attribute(0, 3, FaceLitVertices::kPosition);
  attribute(1, 4, FaceLitVertices::kColor);
  attribute(kNormalAttribute, 3, FaceLitVertices::kNormal);
  // The vec4s cut across the shapes: the first holds shape 0's x, y, z and shape 1's x, the second
  // shape 1's y, z and shape 2's x, y. The shader has to unpack them the same way.
  for (GLuint i = 0; i < 3; ++i) {
    attribute(kShapeOffsetsAttribute + i, 4, FaceLitVertices::kShapeOffsets + 4 * static_cast<int>(i));
    attribute(kNormalOffsetsAttribute + i, 4, FaceLitVertices::kNormalOffsets + 4 * static_cast<int>(i));
  }
  // The vertex array records this binding, so it must be made while gpu->vao is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(laid.indices.size() * sizeof(uint32_t)),
               laid.indices.data(), GL_STATIC_DRAW);
  gpu->indexCount = static_cast<GLsizei>(laid.indices.size());
  // glVertexAttribPointer captures the buffer bound at the time, so the instance buffer has to
  // replace the vertex buffer before BindInstanceAttributes runs.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  for (GLuint a = 0; a < 6; ++a) {
    glEnableVertexAttribArray(kInstanceFirstAttribute + a);
    // A divisor of 1 advances these attributes once per instance instead of once per vertex.
    glVertexAttribDivisor(kInstanceFirstAttribute + a, 1);
  }
  BindInstanceAttributes(0);
  glBindVertexArray(0);
  return gpu;
}

}  // namespace

GpuMesh::~GpuMesh() {
  if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
  if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
  if (vao) glDeleteVertexArrays(1, &vao);
}

// Needs the mesh's vertex array and the instance buffer bound. InstanceData is 24 floats, or 96
// bytes, so a batch starting at instance 10 passes offset 960. The six vec4s are the four matrix
// columns, the colour and the weights.
void BindInstanceAttributes(size_t offset) {
  const GLsizei stride = sizeof(InstanceData);
  for (GLuint a = 0; a < 6; ++a) {
    const size_t at = offset + a * 4 * sizeof(float);
    glVertexAttribPointer(kInstanceFirstAttribute + a, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(at));
  }
}

uint64_t MeshContentHash(const Mesh& mesh) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  // Mixing each length in first keeps arrays apart, so values moved from the end of one to the
  // start of the next change the input.
  auto mixCount = [&](size_t n) { mix(&n, sizeof(n)); };
  mixCount(mesh.positions.size());
  mix(mesh.positions.data(), mesh.positions.size() * sizeof(Vector3));
  mixCount(mesh.colors.size());
  mix(mesh.colors.data(), mesh.colors.size() * sizeof(Color));
  mixCount(mesh.indices.size());
  mix(mesh.indices.data(), mesh.indices.size() * sizeof(uint32_t));
  mixCount(mesh.blendShapes.size());
  for (const BlendShape& shape : mesh.blendShapes) {
    mixCount(shape.deltas.size());
    mix(shape.deltas.data(), shape.deltas.size() * sizeof(Vector3));
  }
  return h;
}

GpuMesh* GpuMeshCache::Get(const std::shared_ptr<Mesh>& mesh, GLuint instanceBuffer) {
  auto it = entries_.find(mesh.get());
  // A new Mesh can be allocated at a freed one's address; the expired test stops it from getting
  // the old upload. A refused mesh returns its stored null here, without another attempt or log
  // line.
  if (it != entries_.end() && !it->second.mesh.expired()) return it->second.gpu.get();
  const uint64_t content = MeshContentHash(*mesh);
  std::shared_ptr<GpuMesh> gpu = byContent_[content].lock();
  if (!gpu) {
    gpu = Upload(*mesh, instanceBuffer);
    byContent_[content] = gpu;
  }
  entries_[mesh.get()] = Entry{mesh, gpu};
  return gpu.get();
}

// Entries go first because they hold the owning pointers; only then can the content table's weak
// pointers be seen as expired in the same pass.
void GpuMeshCache::Prune() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    it = it->second.mesh.expired() ? entries_.erase(it) : std::next(it);
  }
  for (auto it = byContent_.begin(); it != byContent_.end();) {
    it = it->second.expired() ? byContent_.erase(it) : std::next(it);
  }
}

}  // namespace engine
