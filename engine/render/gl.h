#pragma once

// The one place that pulls in OpenGL. We keep to what OpenGL 3.3 core and OpenGL ES 3.0 share.
// The desktop loads it through epoxy; the browser has WebGL 2, which is OpenGL ES 3.0.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// Whether the context is desktop OpenGL (else OpenGL ES: WebGL 2 in the browser, or an ES
// context on the desktop), which picks the shaders' version line.
inline bool IsDesktopGl() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return epoxy_is_desktop_gl();
#endif
}

}  // namespace engine
