/*
 * Keeps the blend shape weights of a mesh that can be swapped at any time, and derives deformed
 * positions and a bounding box from them. Reads and writes go through weights(), which first fits
 * the list to the current mesh, so an index that CheckIndex accepted is also valid in the list.
 */
#include "engine/core/skinned_mesh_renderer.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"

namespace engine {

const std::vector<float>& SkinnedMeshRenderer::weights() const {
  // The mesh may be swapped after weights were set: keep one weight per shape it has.
  weights_.resize(static_cast<size_t>(blendShapeCount()), 0.f);
  return weights_;
}

bool SkinnedMeshRenderer::CheckIndex(int index, const char* operation) const {
  if (index >= 0 && index < blendShapeCount()) return true;
  Log::Error(std::string(operation) + ": '" + gameObject().name + "' has no blend shape " + std::to_string(index) +
             " (it has " + std::to_string(blendShapeCount()) + ")");
  return false;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (!CheckIndex(index, "GetBlendShapeWeight")) return 0.f;
  return weights()[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (!CheckIndex(index, "SetBlendShapeWeight")) return;
  // Called for its resize: without it the list could still have the length of an earlier mesh, and
  // the write below could land past its end.
  weights();
  weights_[static_cast<size_t>(index)] = Mathf::Clamp(weight, 0.f, 100.f);
}

std::vector<Vector3> SkinnedMeshRenderer::DeformedPositions() const {
  if (!mesh) return {};
  return mesh->Deformed(weights());
}

Bounds SkinnedMeshRenderer::LocalBounds() const {
  const std::vector<float>& w = weights();
  if (boundsMesh_ == mesh.get() && boundsWeights_ == w) return bounds_;
  boundsMesh_ = mesh.get();
  boundsWeights_ = w;
  bool deformed = false;
  for (float weight : w) deformed = deformed || weight != 0.f;
  // With every weight at zero the mesh's own bounds serve, which saves deforming every point.
  if (!deformed) {
    bounds_ = mesh->bounds();
    return bounds_;
  }
  const std::vector<Vector3> points = mesh->Deformed(w);
  if (points.empty()) {
    bounds_ = mesh->bounds();
    return bounds_;
  }
  // Starts from a real point, so that the origin isn't drawn into the box.
  bounds_ = Bounds::FromMinMax(points.front(), points.front());
  for (const Vector3& p : points) bounds_.Encapsulate(p);
  return bounds_;
}

}  // namespace engine
