#pragma once

#include "CRectT.h"

#include <functional>
#include <vector>

// What OpenGL would rasterise, captured in GL_FEEDBACK mode: the drawing runs under an
// orthographic projection that maps x and y one to one onto window coordinates, so the
// captured positions are the very numbers the code under test passed to glVertex.
struct FeedbackVertex {
    float x, y, z;
    float s, t; // texture coordinates of unit 0
    float r, g, b, a; // colour
};

struct FeedbackPrimitive {
    int token; // GL_POLYGON_TOKEN, GL_LINE_TOKEN (also for GL_LINE_RESET_TOKEN), GL_POINT_TOKEN
    std::vector<FeedbackVertex> vertices;
};

// Runs `draw` in feedback mode on a window of the given size; projection, model-view and
// viewport are restored afterwards, all other state is left as `draw` leaves it.
std::vector<FeedbackPrimitive> CaptureFeedback(const std::function<void()> &draw, int width = 1024,
                                               int height = 1024);

// The quads of a drawing made of four-vertex triangle strips (two triangles each), as
// rectangles (least x, least y, greatest x, greatest y).
std::vector<CRectT<float>> QuadBounds(const std::vector<FeedbackPrimitive> &primitives);
