#pragma once

// The current OpenGL context's own frame buffer: 0 under a QGLWidget, the widget's buffer
// under a QOpenGLWidget, 0 without a context.
unsigned GlWindowFramebuffer();
