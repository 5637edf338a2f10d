/*
 * Turns the mesh's local box into a world box by enclosing its eight transformed corners.
 */
#include "engine/core/mesh_renderer.h"

#include "engine/core/transform.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
  const Transform& t = transform();
  if (!mesh) return Bounds(t.position(), Vector3::one());
  const Bounds local = LocalBounds();
  const Vector3 lo = local.min();
  const Vector3 hi = local.max();
  // Starts from corner 0, so the loop begins at 1; under rotation any corner can become the
  // extreme one.
  Bounds world = Bounds::FromMinMax(t.TransformPoint(lo), t.TransformPoint(lo));
  for (int corner = 1; corner < 8; ++corner) {
    const Vector3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
    world.Encapsulate(t.TransformPoint(p));
  }
  return world;
}

Bounds MeshRenderer::LocalBounds() const { return mesh->bounds(); }

}  // namespace engine
