#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/engine_module.h"
#include "engine/render/png_file.h"
#include "engine/render/render_art.h"
#include "engine/render/render_stats.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/ui_renderer.h"

namespace engine {

class Engine;

// The whole picture of a frame: the main camera's view of the scene, then the interface on
// top. Needs a current OpenGL 3.3 (or ES 3.0) context for its whole life.
class Renderer {
 public:
  // `art` is what the game paints and how its characters pose.
  explicit Renderer(const RenderArt& art = {});
  bool valid() const { return scene_.valid(); }

  // Draws into the current framebuffer of width × height pixels.
  void Draw(Engine& engine, int width, int height);
  const RenderStats& lastStats() const { return stats_; }
  SceneRenderer& scene() { return scene_; }

  // The framebuffer's pixels, top row first, RGB.
  static std::vector<unsigned char> ReadPixels(int width, int height);
  // Writes them as a PNG; false (with a log line) when the file cannot be written.
  static bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<unsigned char>& rgb,
                       PngFile how);

 private:
  SceneRenderer scene_;
  UiRenderer ui_;
  RenderStats stats_;
};

// Lets the engine's frame loop call a renderer at its rendering step. The renderer belongs to
// whoever owns the GL context; Detach before it goes, and the module draws nothing after.
class RenderModule : public EngineModule {
 public:
  RenderModule(Engine& engine, Renderer* renderer) : engine_(engine), renderer_(renderer) {}
  void Attach(Renderer* renderer, int width, int height) {
    renderer_ = renderer;
    width_ = width;
    height_ = height;
  }
  void Resize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  void Detach() { renderer_ = nullptr; }
  void Render() override {
    if (renderer_) renderer_->Draw(engine_, width_, height_);
  }
  void Shutdown() override { renderer_ = nullptr; }
  // Expires when the engine has destroyed the module.
  std::weak_ptr<void> life() const { return life_; }

 private:
  std::shared_ptr<void> life_ = std::make_shared<int>(0);
  Engine& engine_;
  Renderer* renderer_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
