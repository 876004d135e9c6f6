#pragma once

#include <GL/gl.h>

#include <vector>

// Feedback capture that keeps every primitive kind (points, lines, polygons, pass-through
// tokens) with the whole vertex record of the feedback type: GL_3D (x, y, z), GL_3D_COLOR
// (x, y, z, r, g, b, a) or GL_3D_COLOR_TEXTURE (x, y, z, r, g, b, a, s, t, r, q).
struct GlobeFeedbackPrimitive {
    enum Kind { Point, Line, LineReset, Polygon, PassThrough };
    Kind kind = Point;
    float token = 0;                        // pass-through value
    std::vector<std::vector<float>> vertices; // one record per vertex
};

std::vector<GlobeFeedbackPrimitive> CaptureTypedFeedback(void (*draw)(void *), void *context, GLenum type,
                                                         int bufferFloats = 1 << 22);

template <class Draw>
std::vector<GlobeFeedbackPrimitive> CaptureTyped(Draw draw, GLenum type)
{
    return CaptureTypedFeedback([](void *d) { (*static_cast<Draw *>(d))(); }, &draw, type);
}
