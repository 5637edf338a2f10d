/*
 * Draws a frame as the scene with the interface over it, and turns the framebuffer into a PNG
 * file. Draw runs the scene pass first because the interface pass takes the view-projection matrix
 * that the scene pass sets. ReadPixels returns tightly packed RGB rows, top first, which is the
 * layout WritePng encodes.
 */
#include "engine/render/renderer.h"

#include <cstring>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/new_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

Renderer::Renderer(const RenderArt& art) : scene_(art.poser), ui_(art) { scene_.seeThroughTag = art.seeThroughTag; }

void Renderer::Draw(Engine& engine, int width, int height) {
  const Camera* camera = Camera::main();
  // Cleared each frame because both passes add to these figures.
  stats_ = {};
  scene_.Draw(engine, camera, width, height, stats_);
  // Without a main camera the scene pass returns before it sets its matrix, so the flag tells the
  // interface whether this frame has one.
  stats_.drawCalls += ui_.Draw(engine, scene_.viewProjection(), camera != nullptr, width, height);
  stats_.buildMs += ui_.lastBuildMs();
}

std::vector<unsigned char> Renderer::ReadPixels(int width, int height) {
  std::vector<unsigned char> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL reads bottom-up; pictures are stored top-down.
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  for (int y = 0; y < height; ++y) {
    // With height 3, output row 0 comes from GL row 2.
    const unsigned char* src = &rgba[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4];
    unsigned char* dst = &rgb[static_cast<size_t>(y) * static_cast<size_t>(width) * 3];
    // Copies three of every four bytes, which drops alpha.
    for (int x = 0; x < width; ++x) std::memcpy(dst + x * 3, src + x * 4, 3);
  }
  return rgb;
}

bool Renderer::WritePng(const std::filesystem::path& file, int width, int height, const std::vector<unsigned char>& rgb,
                        PngFile how) {
  // The encoder reads width * height * 3 bytes, so a shorter buffer is refused.
  if (width <= 0 || height <= 0 || rgb.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3)
    return false;
  std::error_code ec;
  // The error code only keeps this from throwing; a folder that could not be made shows up when
  // the write fails.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // Encoded in memory, so that the file is opened the way `how` says rather than as stb would.
  std::string png;
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  // Stays as the message if encoding fails, since the && then skips both writers; otherwise the
  // chosen writer gets it to fill in.
  std::string error = "cannot encode the picture";
  const bool written =
      stbi_write_png_to_func(append, &png, width, height, 3, rgb.data(), width * 3) != 0 &&
      (how == PngFile::CreateNew ? NewFile::Write(file, png, &error) : AtomicFile::Write(file, png, &error));
  if (!written) {
    Log::Error("Cannot write the screenshot " + file.string() + ": " + error);
    return false;
  }
  Log::Info("Screenshot written to " + file.string());
  return true;
}

}  // namespace engine
