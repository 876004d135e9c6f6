/*
 * Records a drawing through OpenGL's feedback mode and splits the float stream into primitives
 * with whole vertex records. The callback runs between two mode switches; the second one returns
 * the float count that bounds the parse, and the feedback type decides how many floats a vertex
 * takes. An overflowed buffer gives a negative count and so an empty result.
 */
#include "GlobeFeedbackTyped.h"

#include <cstddef>

namespace {

int VertexFloats(GLenum type)
{
    switch (type) {
    case GL_3D_COLOR:
        return 7;
    case GL_3D_COLOR_TEXTURE:
        return 11;
    case GL_2D:
        return 2;
    // GL_3D ends up here, with x, y and z.
    default:
        return 3;
    }
}

} // namespace

std::vector<GlobeFeedbackPrimitive> CaptureTypedFeedback(void (*draw)(void *), void *context, GLenum type,
                                                         int bufferFloats)
{
    std::vector<float> buffer(size_t(bufferFloats), 0.0f);
    glFeedbackBuffer(bufferFloats, type, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw(context);
    const int used = glRenderMode(GL_RENDER);
    const int stride = VertexFloats(type);
    std::vector<GlobeFeedbackPrimitive> out;
    int i = 0;
    auto readVertices = [&](GlobeFeedbackPrimitive &p, int n) {
        // Stops before a record that would pass the used part, so a primitive can end up with
        // fewer than n vertices.
        for (int v = 0; v < n && i + stride <= used; ++v, i += stride)
            p.vertices.emplace_back(buffer.begin() + i, buffer.begin() + i + stride);
    };
    while (i < used) {
        const int token = int(buffer[size_t(i++)]);
        GlobeFeedbackPrimitive p;
        if (token == GL_PASS_THROUGH_TOKEN) {
            p.kind = GlobeFeedbackPrimitive::PassThrough;
            p.token = buffer[size_t(i++)];
        } else if (token == GL_POINT_TOKEN) {
            p.kind = GlobeFeedbackPrimitive::Point;
            readVertices(p, 1);
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            p.kind = token == GL_LINE_TOKEN ? GlobeFeedbackPrimitive::Line : GlobeFeedbackPrimitive::LineReset;
            readVertices(p, 2);
        } else if (token == GL_POLYGON_TOKEN) {
            p.kind = GlobeFeedbackPrimitive::Polygon;
            // The argument is evaluated before the lambda's body runs, so i already stands on the
            // first vertex when reading starts.
            readVertices(p, int(buffer[size_t(i++)]));
        } else {
            // Without a known token there is no record length to skip by; what was read so far is
            // returned.
            break;
        }
        out.push_back(std::move(p));
    }
    return out;
}
