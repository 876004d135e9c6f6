#pragma once

#include <vector>

// What a drawing sends through OpenGL's feedback mode, pass-through tokens included:
// each item is either a pass-through token or a polygon with its window positions.
struct GlobeFeedbackItem {
    bool passThrough = false;
    float token = 0;
    std::vector<float> xyz; // x, y, z of each polygon vertex
    int VertexCount() const { return int(xyz.size() / 3); }
};

// Runs `draw` in GL_FEEDBACK mode (GL_3D) with the matrices and viewport as they are, and
// parses the buffer. Lines and points are skipped.
template <class Draw>
std::vector<GlobeFeedbackItem> CaptureGlobeFeedback(Draw draw, int bufferFloats = 1 << 22);

std::vector<GlobeFeedbackItem> ParseGlobeFeedback(const std::vector<float> &buffer, int used);
std::vector<float> &GlobeFeedbackBuffer(int floats);
void BeginGlobeFeedback(std::vector<float> &buffer);
int EndGlobeFeedback();

template <class Draw>
std::vector<GlobeFeedbackItem> CaptureGlobeFeedback(Draw draw, int bufferFloats)
{
    std::vector<float> &buffer = GlobeFeedbackBuffer(bufferFloats);
    BeginGlobeFeedback(buffer);
    draw();
    const int used = EndGlobeFeedback();
    return ParseGlobeFeedback(buffer, used);
}
