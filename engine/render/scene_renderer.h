#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/matrix4.h"
#include "engine/render/particle_simulation.h"
#include "engine/render/render_stats.h"
#include "engine/render/shader_program.h"
#include "engine/render/shape_poser.h"

namespace engine {

class Camera;
class Engine;
class GameObject;
class Mesh;
class MeshRenderer;
class ParticleEffect;
class RenderSettings;
class Transform;

// Draws the 3D scene from a camera: every active MeshRenderer, instanced by mesh, blend shapes
// blended on the GPU, a sun, linear fog, blob shadows under standing objects and the
// particles of the playing effects.
class SceneRenderer {
 public:
  // `poser` bends the blend shapes it names in every mesh that has them; none poses nothing.
  explicit SceneRenderer(std::shared_ptr<ShapePoser> poser = nullptr);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool valid() const { return shader_.valid(); }
  // Clears the frame to the camera's background and draws the scene; without a camera only
  // clears to a sky colour. Adds what it took to `stats`.
  void Draw(Engine& engine, const Camera* camera, int width, int height, RenderStats& stats);
  const Matrix4& viewProjection() const { return viewProjection_; }
  Vector3 cameraPosition() const { return cameraPosition_; }

  // Things that stand between the camera and the object of this tag are drawn faint, so that it
  // never disappears under a roof or behind a counter; empty fades nothing.
  std::string seeThroughTag;
  float seeThroughAlpha = 0.25f;

  // The sun: the direction towards it and its colour.
  Vector3 sunDirection = Vector3{0.35f, 0.85f, -0.4f}.normalized();
  Color sunColor{0.78f, 0.74f, 0.66f};

 private:
  struct Batch {
    GpuMesh* gpu = nullptr;
    std::vector<int> posedShapes;  // the mesh's index of each of the poser's shapes, or -1
    bool posed = false;            // the mesh has one of them
    std::vector<InstanceData> opaque;
    std::vector<InstanceData> translucent;
    Bounds localBounds;  // of the undeformed mesh, read once: a drawn mesh does not change
  };
  // A stretch of the instance buffer drawn with one mesh.
  struct Span {
    GpuMesh* gpu;
    size_t first;
    size_t count;
  };
  void Collect(Engine& engine);
  // Adds the renderer's instance to its batch, and its blob shadow.
  void Gather(MeshRenderer& renderer, float dt);
  void DrawInstances(GpuMesh& gpu, size_t first, size_t count, RenderStats& stats);
  void Upload();
  // The parts of a frame's drawing, in their order.
  void LookThrough(const Camera& camera, int width, int height);
  GLint SetUpShading(const RenderSettings& settings);
  size_t DrawOpaque(RenderStats& stats);
  void DrawBlended(size_t offset, GLint unlit, RenderStats& stats);
  void ForgetUnusedBatches();
  // Where the lines of sight to the see-through object run this frame, if it is in the scene.
  void FindSightLines(Engine& engine);
  bool BlocksSight(const MeshRenderer& renderer, const Bounds& bounds) const;

  ShaderProgram shader_;
  GLuint instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;
  GpuMeshCache meshes_;
  std::shared_ptr<Mesh> blob_;
  std::shared_ptr<Mesh> puff_;
  std::unordered_map<const GpuMesh*, Batch> batches_;
  std::vector<InstanceData> shadows_;
  // The frame in which each object last cast a blob, so that its parts cast none of their own.
  std::unordered_map<const GameObject*, int> casterFrame_;
  std::vector<Span> translucentSpans_;
  std::vector<ParticleEffect*> effects_;
  std::vector<InstanceData> particleInstances_;
  std::vector<InstanceData> all_;
  std::vector<ParticleSimulation::Particle> particleScratch_;
  std::shared_ptr<ShapePoser> poser_;
  std::vector<float> poseWeights_;
  ParticleSimulation particles_;
  Matrix4 viewProjection_;
  Vector3 cameraPosition_;
  Quaternion cameraRotation_;
  const Transform* sightTarget_ = nullptr;
  std::vector<Vector3> sightEnds_;  // the points on the object the camera must see
  int frames_ = 0;
  size_t trianglesSent_ = 0;
  size_t trianglesLastFrame_ = 0;
  bool flushedThisFrame_ = true;
};

}  // namespace engine
