#pragma once

// The one place that pulls in OpenGL. We keep to what OpenGL 3.3 core and OpenGL ES 3.0 share.
#include <epoxy/gl.h>
