/*
 * Uploads the interface atlas once as a mipmapped texture, then on each Draw has the batcher
 * rebuild the triangles on the CPU and streams them through one vertex buffer. Construction,
 * drawing and destruction all issue GL calls, so each needs a current context. Draw sets the
 * shared state (shader, atlas, vertex array, blending) before it hands the world list and then the
 * overlay list to DrawList, which relies on that state.
 */
#include "engine/render/ui_renderer.h"

#include <chrono>

#include "engine/core/engine.h"

namespace engine {

namespace {

const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  fragColor = texture(uAtlas, vUv) * vColor;
}
)";

}  // namespace

UiRenderer::UiRenderer(const RenderArt& art)
    : atlas_(art.sprites, art.spriteAliases, art.fontFolder), batcher_(atlas_), shader_("ui", kVertexShader, kFragmentShader) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, UiAtlas::kSize, UiAtlas::kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               atlas_.pixels().data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Keeps sampling off the smallest levels that glGenerateMipmap fills, where neighbouring
  // pictures of the atlas run into each other.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, UiAtlas::kMaxMipLevel);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  // The attribute pointers below record this buffer in the vertex array, so DrawList can refill it
  // without describing the layout again.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  // Position takes 3 floats, so uv starts at byte 12 and colour at byte 20; a change to UiVertex
  // must be followed here.
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
  glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (texture_) glDeleteTextures(1, &texture_);
}

int UiRenderer::DrawList(const std::vector<UiVertex>& vertices, const Matrix4& transform) {
  if (vertices.empty()) return 0;
  glUniformMatrix4fv(shader_.Uniform("uTransform"), 1, GL_FALSE, transform.m);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  return 1;
}

int UiRenderer::Draw(Engine& engine, const Matrix4& viewProjection, bool hasCamera, int width, int height) {
  // Leaving here skips the build too, so buildMs_ keeps its earlier value.
  if (!shader_.valid() || width <= 0 || height <= 0) return 0;
  const auto start = std::chrono::steady_clock::now();
  batcher_.Build(engine, batches_);
  buildMs_ = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
  shader_.Use();
  glUniform1i(shader_.Uniform("uAtlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  glEnable(GL_BLEND);
  // Alpha has its own factors: a half-transparent panel on an opaque target leaves 0.5 + 1 * 0.5 =
  // 1, where the colour factors would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  int draws = 0;
  if (hasCamera) {
    // World panels sit in the scene: hidden behind what stands in front, never hiding it.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    draws += DrawList(batches_.world, viewProjection);
  }
  glDisable(GL_DEPTH_TEST);
  draws += DrawList(batches_.overlay, Matrix4::Ortho(static_cast<float>(width), static_cast<float>(height)));
  // The mask also governs glClear, so depth writes left off would stop a later depth clear.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return draws;
}

}  // namespace engine
