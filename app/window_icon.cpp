/*
 * Decodes the PNG bytes built into the program and gives them to SDL as the window's icon,
 * reporting either failure as a logged warning and false.
 */
#include "app/window_icon.h"

#include <SDL.h>

#include <memory>

#include "engine/core/log.h"
#include "game/engine_names.h"
#include "lido_window_icon.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace lido {

bool WindowIcon::Set(SDL_Window* window) {
  int width = 0, height = 0, channels = 0;
  // Asking for 4 channels yields RGBA whatever the PNG stores, which the 32 bits and the row
  // length of width * 4 below depend on.
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(kWindowIconPng, static_cast<int>(sizeof(kWindowIconPng)), &width, &height, &channels, 4),
      stbi_image_free);
  if (!pixels) {
    Log::Warning(std::string("The window's icon cannot be decoded: ") + stbi_failure_reason());
    return false;
  }
  // The surface borrows these pixels without copying them, so they must outlive it.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Warning(std::string("The window's icon cannot be made: ") + SDL_GetError());
    return false;
  }
  SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
  SDL_FreeSurface(surface);
  return true;
}

}  // namespace lido
