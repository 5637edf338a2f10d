#pragma once

#include <memory>

#include "engine/core/bounds.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/mesh.h"

namespace engine {

// Draws a shared mesh with one tint colour. Only data here: the renderer reads it.
class MeshRenderer : public Component {
 public:
  using Registry = MeshRenderer;  // looked up every frame
  std::shared_ptr<Mesh> mesh;
  Color color = Color::white();
  bool enabled = true;

  // The world axis-aligned box around the mesh's local box seen through the object's
  // transform; without a mesh, a unit box at the object's position.
  Bounds bounds() const;
  // The mesh's own box, as drawn.
  virtual Bounds LocalBounds() const;
};

}  // namespace engine
