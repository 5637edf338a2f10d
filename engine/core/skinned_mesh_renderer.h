#pragma once

#include <vector>

#include "engine/core/mesh_renderer.h"

namespace engine {

// The game's deformable mesh: one weight from 0 to 100 per blend shape of its mesh.
class SkinnedMeshRenderer : public MeshRenderer {
 public:
  // 0 for an index the mesh has no shape for (with a log line).
  float GetBlendShapeWeight(int index) const;
  // Clamps the weight to 0..100; an index the mesh has no shape for is ignored with a log line.
  void SetBlendShapeWeight(int index, float weight);
  int blendShapeCount() const { return mesh ? mesh->blendShapeCount() : 0; }
  // One weight per blend shape of the current mesh, for the renderer.
  const std::vector<float>& weights() const;
  // The mesh's positions with the current weights applied.
  std::vector<Vector3> DeformedPositions() const;
  // The box of the mesh as its weights deform it (a shape folded by a blend shape is smaller), worked out again
  // only when the weights or the mesh changed.
  Bounds LocalBounds() const override;

 private:
  bool CheckIndex(int index, const char* operation) const;
  mutable std::vector<float> weights_;
  mutable std::vector<float> boundsWeights_;
  mutable const Mesh* boundsMesh_ = nullptr;
  mutable Bounds bounds_;
};

}  // namespace engine
