#pragma once

#include <vector>

#include "engine/render/gl.h"
#include "engine/render/matrix4.h"
#include "engine/render/render_art.h"
#include "engine/render/shader_program.h"
#include "engine/render/ui_atlas.h"
#include "engine/render/ui_batcher.h"

namespace engine {

// Draws the interface's triangles over the atlas texture: one draw for the world-space
// canvases (with the scene's depth) and one for the overlays.
class UiRenderer {
 public:
  explicit UiRenderer(const RenderArt& art = {});
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Returns the number of draw calls made.
  int Draw(Engine& engine, const Matrix4& viewProjection, bool hasCamera, int width, int height);
  const UiAtlas& atlas() const { return atlas_; }
  float lastBuildMs() const { return buildMs_; }

 private:
  int DrawList(const std::vector<UiVertex>& vertices, const Matrix4& transform);

  UiAtlas atlas_;
  UiBatcher batcher_;
  UiBatcher::Batches batches_;
  ShaderProgram shader_;
  GLuint texture_ = 0;
  GLuint vao_ = 0;
  GLuint buffer_ = 0;
  float buildMs_ = 0.f;
};

}  // namespace engine
