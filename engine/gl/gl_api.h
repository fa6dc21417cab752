#pragma once
// The OpenGL API: libepoxy's loader on the desktop, the browser's WebGL 2 (OpenGL ES 3.0)
// through emscripten. The renderer uses only what both offer.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
