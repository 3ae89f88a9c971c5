#pragma once
// The OpenGL names the renderer calls: desktop OpenGL 3.3 through libepoxy natively, OpenGL ES 3.0
// (WebGL 2) in the browser. Both offer every call the renderer makes.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
