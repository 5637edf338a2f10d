#include "engine/render/scene_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/camera/camera.h"
#include "engine/core/animator.h"
#include "engine/core/engine.h"
#include "engine/core/mesh_renderer.h"
#include "engine/core/particle_effect.h"
#include "engine/core/render_settings.h"
#include "engine/core/skinned_mesh_renderer.h"
#include "engine/core/mesh_builder.h"

namespace engine {

namespace {

// The sun is worked out per face in the vertex shader: the provoking vertex of every triangle
// carries the face's normal (see FaceLitVertices), and `flat` hands its light to the whole
// face. Fog is worked out per vertex; the ground is cut into cells small enough for that to
// look the same as per pixel. The pixels then cost a multiply and a mix, which is what keeps a
// software rasterizer inside its frame.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec3 aNormal;
layout(location = 3) in vec4 aShapes0;  // four vec3 position offsets, one after another
layout(location = 4) in vec4 aShapes1;
layout(location = 5) in vec4 aShapes2;
layout(location = 6) in vec4 aModel0;
layout(location = 7) in vec4 aModel1;
layout(location = 8) in vec4 aModel2;
layout(location = 9) in vec4 aModel3;
layout(location = 10) in vec4 aTint;
layout(location = 11) in vec4 aWeights;
layout(location = 12) in vec4 aNormals0;  // four vec3 face-normal offsets, likewise
layout(location = 13) in vec4 aNormals1;
layout(location = 14) in vec4 aNormals2;
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uFog;  // start, end, on
uniform float uUnlit;
out vec4 vColor;
flat out vec3 vLight;
out float vFog;
mat4x3 Offsets(vec4 a, vec4 b, vec4 c) {
  return mat4x3(a.xyz, vec3(a.w, b.xy), vec3(b.zw, c.x), c.yzw);
}
void main() {
  vec3 p = aPosition + Offsets(aShapes0, aShapes1, aShapes2) * aWeights;
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(p, 1.0);
  vColor = aColor * aTint;
  gl_Position = uViewProjection * world;

  // Normals go through the cofactor of the model's turn and scale, so that a squashed mesh
  // keeps them at right angles to its faces.
  vec3 n = aNormal + Offsets(aNormals0, aNormals1, aNormals2) * aWeights;
  vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
  n = cross(c1, c2) * n.x + cross(c2, c0) * n.y + cross(c0, c1) * n.z;
  vec3 toCamera = uCamera - world.xyz;
  n = normalize(n);
  if (dot(n, toCamera) < 0.0) n = -n;
  float sun = max(dot(n, uSunDirection), 0.0);
  vLight = mix(uAmbient + uSunColor * sun, vec3(1.0), uUnlit);
  float range = max(uFog.y - uFog.x, 0.001);
  vFog = uFog.z * clamp((length(toCamera) - uFog.x) / range, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(
in vec4 vColor;
flat in vec3 vLight;
in float vFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  fragColor = vec4(mix(vColor.rgb * vLight, uFogColor, vFog), vColor.a);
}
)";

// A soft disc, opaque in the middle and clear at the rim: black for shadows, white for
// particles (tinted by their colour).
std::shared_ptr<Mesh> SoftDiscMesh(float shade) {
  MeshBuilder b(shade > 0.5f ? "puff" : "blob");
  const int segments = 16;
  const uint32_t centre = b.Vertex({}, Color{shade, shade, shade, 1.f});
  std::vector<uint32_t> rim;
  for (int i = 0; i < segments; ++i) {
    const float a = Mathf::PI * 2.f * static_cast<float>(i) / segments;
    rim.push_back(b.Vertex({std::cos(a) * 0.5f, 0.f, std::sin(a) * 0.5f}, Color{shade, shade, shade, 0.f}));
  }
  for (int i = 0; i < segments; ++i) b.Triangle(centre, rim[i], rim[(i + 1) % segments], Vector3::up());
  return b.Build();
}

void Fill(InstanceData& d, const Matrix4& model, Color tint) {
  std::memcpy(d.model, model.m, sizeof(d.model));
  d.color[0] = tint.r;
  d.color[1] = tint.g;
  d.color[2] = tint.b;
  d.color[3] = tint.a;
  std::fill(std::begin(d.weights), std::end(d.weights), 0.f);
}

// The widest thing that stands on the ground; wider ones are the ground, the sea, the landscape.
constexpr float kLargestStanding = 8.f;

// Standing things cast a blob; flat ground pieces and water do not.
bool CastsBlob(const Bounds& b) {
  const Vector3 s = b.size();
  return s.y > 0.25f && std::max(s.x, s.z) < 4.5f && std::max(s.x, s.z) > 0.05f;
}

// The world box around a local box placed by the model matrix: the centre moves with the
// matrix, the half size is spread over the axes by the matrix's absolute turn and scale.
Bounds WorldBounds(const Bounds& local, const Matrix4& model) {
  const Vector3 centre = model.MultiplyPoint(local.center);
  Vector3 extents;
  for (int row = 0; row < 3; ++row) {
    const float e = std::abs(model.at(row, 0)) * local.extents.x + std::abs(model.at(row, 1)) * local.extents.y +
                    std::abs(model.at(row, 2)) * local.extents.z;
    (row == 0 ? extents.x : row == 1 ? extents.y : extents.z) = e;
  }
  Bounds world;
  world.center = centre;
  world.extents = extents;
  return world;
}

// Whether the segment from `a` to `b` passes through the box (the slab test).
bool SegmentCrossesBox(Vector3 a, Vector3 b, const Bounds& box) {
  const float from[3] = {a.x, a.y, a.z};
  const float along[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
  const Vector3 lo = box.min(), hi = box.max();
  const float low[3] = {lo.x, lo.y, lo.z};
  const float high[3] = {hi.x, hi.y, hi.z};
  float enter = 0.f, leave = 1.f;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(along[axis]) < 1e-6f) {
      if (from[axis] < low[axis] || from[axis] > high[axis]) return false;
      continue;
    }
    float t0 = (low[axis] - from[axis]) / along[axis];
    float t1 = (high[axis] - from[axis]) / along[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

}  // namespace

SceneRenderer::SceneRenderer(std::shared_ptr<ShapePoser> poser)
    : shader_("scene", kVertexShader, kFragmentShader),
      blob_(SoftDiscMesh(0.f)),
      puff_(SoftDiscMesh(1.f)),
      poser_(std::move(poser)) {
  if (poser_) poseWeights_.resize(poser_->shapeNames().size());
  glGenBuffers(1, &instanceBuffer_);
}

SceneRenderer::~SceneRenderer() {
  batches_.clear();
  meshes_ = GpuMeshCache();
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

void SceneRenderer::Gather(MeshRenderer& r, float dt) {
  if (!r.enabled || !r.mesh || r.mesh->indices.empty()) return;
  GpuMesh* gpu = meshes_.Get(r.mesh, instanceBuffer_);
  if (!gpu) return;
  auto [it, added] = batches_.try_emplace(gpu);
  Batch& batch = it->second;
  if (added) {
    batch.gpu = gpu;
    if (poser_) {
      for (const std::string& name : poser_->shapeNames()) {
        const int index = name.empty() ? -1 : r.mesh->GetBlendShapeIndex(name);
        batch.posedShapes.push_back(index);
        batch.posed = batch.posed || index >= 0;
      }
    }
    // Meshes with the same content share the batch, so they share the undeformed box as well.
    batch.localBounds = r.mesh->bounds();
  }
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
  r.transform().GetWorldPose(position, rotation, scale);
  const Matrix4 placed = Matrix4::TRS(position, rotation, scale);
  InstanceData d;
  float* w = d.weights;
  std::fill(w, w + 4, 0.f);
  auto* skinned = ComponentCast<SkinnedMeshRenderer>(&r);
  if (skinned) {
    const auto& weights = skinned->weights();
    for (size_t s = 0; s < std::min<size_t>(4, weights.size()); ++s) w[s] = weights[s] / 100.f;
  }
  float bob = 0.f;
  if (batch.posed) {
    if (const Animator* animator = r.GetComponentInParent<Animator>(); animator && animator->enabled) {
      std::fill(poseWeights_.begin(), poseWeights_.end(), 0.f);
      bob = poser_->Update(r.gameObject(), *animator, dt, poseWeights_);
      for (size_t s = 0; s < batch.posedShapes.size(); ++s) {
        const int index = batch.posedShapes[s];
        if (index >= 0 && index < 4) w[index] = poseWeights_[s];
      }
    }
  }
  // A deformed mesh has the box of its shape as drawn (a folded umbrella is narrow). A ground
  // piece wider than anything that casts a blob (the shore's waves) keeps its undeformed box:
  // its shape changes neither shadow nor sight, and working the box out again every frame
  // would deform the whole mesh on this thread.
  const Vector3 undeformed = batch.localBounds.size();
  const bool standing = std::max(undeformed.x, undeformed.z) <= kLargestStanding;
  const Bounds bounds = WorldBounds(skinned && standing ? skinned->LocalBounds() : batch.localBounds, placed);
  Color tint = r.color;
  if (BlocksSight(r, bounds)) tint.a *= seeThroughAlpha;
  std::memcpy(d.model, placed.m, sizeof(d.model));
  d.model[13] += bob;  // the pose's rise lifts the drawing, not the shadow
  d.color[0] = tint.r;
  d.color[1] = tint.g;
  d.color[2] = tint.b;
  d.color[3] = tint.a;
  (tint.a < 0.999f ? batch.translucent : batch.opaque).push_back(d);

  // One blob per object tree: a part standing over its parent object adds none of its own.
  if (!CastsBlob(bounds)) return;
  const Transform* up = r.transform().parent();
  bool covered = false;
  for (int i = 0; up && i < 3 && !covered; ++i, up = up->parent()) {
    const auto caster = casterFrame_.find(&up->gameObject());
    covered = caster != casterFrame_.end() && caster->second == frames_;
  }
  casterFrame_[&r.gameObject()] = frames_;
  if (covered) return;
  const Vector3 s = bounds.size();
  InstanceData shadow;
  Fill(shadow,
       Matrix4::TRS({bounds.center.x, bounds.min().y + 0.02f, bounds.center.z}, Quaternion::identity(),
                    {s.x * 0.9f + 0.3f, 1.f, s.z * 0.9f + 0.3f}),
       Color{1.f, 1.f, 1.f, 0.45f});
  shadows_.push_back(shadow);
}

void SceneRenderer::FindSightLines(Engine& engine) {
  sightTarget_ = nullptr;
  sightEnds_.clear();
  if (seeThroughTag.empty()) return;
  const GameObject* target = engine.FindWithTag(seeThroughTag);
  if (!target || !target->activeInHierarchy()) return;
  sightTarget_ = &target->transform();
  // The feet, the middle and the head of a standing figure.
  const Vector3 at = sightTarget_->position();
  for (float up : {0.35f, 0.9f, 1.6f}) sightEnds_.push_back(at + Vector3{0.f, up, 0.f});
}

bool SceneRenderer::BlocksSight(const MeshRenderer& r, const Bounds& bounds) const {
  // Flat things hide nobody; the ground and the landscape stay as they are.
  const Vector3 size = bounds.size();
  if (!sightTarget_ || size.y < 0.4f || std::max(size.x, size.z) > kLargestStanding) return false;
  for (const Transform* t = &r.transform(); t; t = t->parent()) {
    if (t == sightTarget_) return false;  // the object itself and what it carries
  }
  // Roofs and crowns are round: the corners of their box hide nothing.
  Bounds padded = bounds;
  padded.extents = Vector3{bounds.extents.x * 0.8f, bounds.extents.y + 0.1f, bounds.extents.z * 0.8f};
  for (const Vector3& end : sightEnds_) {
    if (SegmentCrossesBox(cameraPosition_, end, padded)) return true;
  }
  return false;
}

void SceneRenderer::Collect(Engine& engine) {
  for (auto& [key, batch] : batches_) {
    batch.opaque.clear();
    batch.translucent.clear();
  }
  shadows_.clear();
  FindSightLines(engine);
  const float dt = engine.time().deltaTime;
  engine.ForEachObjectOfType<MeshRenderer>([&](MeshRenderer& r) {
    Gather(r, dt);
    return true;
  });
  if (frames_ % 300 == 0) {
    if (poser_) poser_->Prune();
    // Forget the objects that cast no blob lately (gone, or hidden).
    std::erase_if(casterFrame_, [&](const auto& entry) { return entry.second != frames_; });
  }

  // Particles face the camera.
  engine.FindObjectsOfType(effects_);
  particles_.Update(effects_, engine.time().time, dt);
  particleInstances_.clear();
  particleScratch_.clear();
  particles_.Collect(particleScratch_);
  const Vector3 right = cameraRotation_ * Vector3::right();
  const Vector3 upward = cameraRotation_ * Vector3::up();
  const Vector3 toward = cameraRotation_ * Vector3::back();
  for (const auto& p : particleScratch_) {
    Matrix4 m;
    m.SetColumn(0, right * p.size * 2.f, 0.f);
    m.SetColumn(1, toward, 0.f);
    m.SetColumn(2, upward * p.size * 2.f, 0.f);
    m.SetColumn(3, p.position, 1.f);
    InstanceData d;
    Fill(d, m, p.color);
    particleInstances_.push_back(d);
  }
}

void SceneRenderer::Upload() {
  all_.clear();
  for (auto& [key, batch] : batches_) {
    all_.insert(all_.end(), batch.opaque.begin(), batch.opaque.end());
    all_.insert(all_.end(), batch.translucent.begin(), batch.translucent.end());
  }
  all_.insert(all_.end(), shadows_.begin(), shadows_.end());
  all_.insert(all_.end(), particleInstances_.begin(), particleInstances_.end());
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const size_t bytes = all_.size() * sizeof(InstanceData);
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  } else {
    // Orphan the old storage so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  }
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), all_.data());
}

void SceneRenderer::DrawInstances(GpuMesh& gpu, size_t first, size_t count, RenderStats& stats) {
  if (count == 0) return;
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  BindInstanceAttributes(first * sizeof(InstanceData));
  glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  stats.drawCalls++;
  stats.instances += static_cast<int>(count);
  // Half way through the frame's triangles, hand what is queued to the GPU: a software
  // rasterizer then fills the first half on its threads while the rest is still being set up
  // on this one, instead of starting only at the swap.
  trianglesSent_ += static_cast<size_t>(gpu.indexCount / 3) * count;
  if (!flushedThisFrame_ && trianglesSent_ * 2 >= trianglesLastFrame_) {
    glFlush();
    flushedThisFrame_ = true;
  }
}

void SceneRenderer::Draw(Engine& engine, const Camera* camera, int width, int height, RenderStats& stats) {
  ++frames_;
  glViewport(0, 0, width, height);
  const Color sky = camera ? camera->backgroundColor : Color{0.55f, 0.8f, 0.95f, 1.f};
  glClearColor(sky.r, sky.g, sky.b, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera || !shader_.valid() || width <= 0 || height <= 0) return;

  LookThrough(*camera, width, height);
  trianglesLastFrame_ = std::exchange(trianglesSent_, 0);
  flushedThisFrame_ = trianglesLastFrame_ == 0;
  const auto buildStart = std::chrono::steady_clock::now();
  Collect(engine);
  stats.buildMs += std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - buildStart).count();
  Upload();

  const GLint unlit = SetUpShading(engine.renderSettings());
  const size_t offset = DrawOpaque(stats);
  DrawBlended(offset, unlit, stats);
  glBindVertexArray(0);
  if (frames_ % 600 == 0) ForgetUnusedBatches();
}

void SceneRenderer::LookThrough(const Camera& camera, int width, int height) {
  cameraPosition_ = camera.transform().position();
  cameraRotation_ = camera.transform().rotation();
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const float nearPlane = std::max(0.01f, camera.nearClipPlane);
  const float farPlane = std::max(nearPlane + 0.1f, camera.farClipPlane);
  viewProjection_ = Matrix4::Perspective(camera.fieldOfView, aspect, nearPlane, farPlane) *
                    Matrix4::View(cameraPosition_, cameraRotation_);
}

// The camera, the sun, the ambient light and the fog, and the state of opaque drawing; returns
// the shader's switch for unlit drawing, off.
GLint SceneRenderer::SetUpShading(const RenderSettings& settings) {
  shader_.Use();
  glUniformMatrix4fv(shader_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection_.m);
  glUniform3f(shader_.Uniform("uCamera"), cameraPosition_.x, cameraPosition_.y, cameraPosition_.z);
  glUniform3f(shader_.Uniform("uSunDirection"), sunDirection.x, sunDirection.y, sunDirection.z);
  glUniform3f(shader_.Uniform("uSunColor"), sunColor.r, sunColor.g, sunColor.b);
  glUniform3f(shader_.Uniform("uAmbient"), settings.ambientLight.r, settings.ambientLight.g, settings.ambientLight.b);
  glUniform3f(shader_.Uniform("uFogColor"), settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
  glUniform3f(shader_.Uniform("uFog"), settings.fogStartDistance, settings.fogEndDistance, settings.fog ? 1.f : 0.f);
  const GLint unlit = shader_.Uniform("uUnlit");
  glUniform1f(unlit, 0.f);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  return unlit;
}

// The instance buffer holds, in order: every batch's opaque then translucent instances, the
// shadows, the particles. Draws the opaque ones, notes where the translucent ones lie, and
// returns where the shadows begin.
size_t SceneRenderer::DrawOpaque(RenderStats& stats) {
  std::vector<Span>& translucent = translucentSpans_;
  translucent.clear();
  size_t offset = 0;
  for (auto& [key, batch] : batches_) {
    GpuMesh* gpu = batch.gpu;
    DrawInstances(*gpu, offset, batch.opaque.size(), stats);
    offset += batch.opaque.size();
    if (gpu && !batch.translucent.empty()) translucent.push_back({gpu, offset, batch.translucent.size()});
    offset += batch.translucent.size();
  }
  return offset;
}

// Blended over the opaque scene, without writing depth: the shadows, the translucent
// instances, the particles.
void SceneRenderer::DrawBlended(size_t offset, GLint unlit, RenderStats& stats) {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  GpuMesh* blob = meshes_.Get(blob_, instanceBuffer_);
  if (blob && !shadows_.empty()) {
    glUniform1f(unlit, 1.f);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -1.f);
    DrawInstances(*blob, offset, shadows_.size(), stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glUniform1f(unlit, 0.f);
  }
  offset += shadows_.size();
  for (const Span& s : translucentSpans_) DrawInstances(*s.gpu, s.first, s.count, stats);
  GpuMesh* puff = meshes_.Get(puff_, instanceBuffer_);
  if (puff && !particleInstances_.empty()) {
    glUniform1f(unlit, 1.f);
    glDisable(GL_CULL_FACE);
    DrawInstances(*puff, offset, particleInstances_.size(), stats);
    glUniform1f(unlit, 0.f);
  }
  stats.particles = static_cast<int>(particleInstances_.size());
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
}

// Batches point at uploads: forget the unused ones before their uploads may go. A batch drawn
// this frame holds a mesh somebody still draws, so its upload stays.
void SceneRenderer::ForgetUnusedBatches() {
  std::erase_if(batches_,
                [](const auto& entry) { return entry.second.opaque.empty() && entry.second.translucent.empty(); });
  meshes_.Prune();
}

}  // namespace engine
