#pragma once
// OpenGL entry points for the renderer's own sources; nothing outside engine/render includes this.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
