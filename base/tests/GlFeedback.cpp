/*
 * Records what a drawing callback sends to OpenGL as numbers instead of pixels. CaptureFeedback
 * sets up a pixel-exact projection, runs the callback in feedback mode and then decodes the flat
 * float buffer into primitives, token by token. QuadBounds takes that list and joins neighbouring
 * pairs of triangles into bounding rectangles.
 */
#include "GlFeedback.h"

#include <GL/gl.h>

#include <algorithm>

std::vector<FeedbackPrimitive> CaptureFeedback(const std::function<void()> &draw, int width, int height)
{
    // x, y, z, RGBA colour, four texture coordinates per vertex.
    constexpr int kVertexFloats = 3 + 4 + 4;
    std::vector<GLfloat> buffer(1 << 16);

    glPushAttrib(GL_VIEWPORT_BIT | GL_TRANSFORM_BIT);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Geometry outside width x height is clipped before it is recorded, so the window must hold
    // the whole drawing.
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    // The buffer must be named before GL_FEEDBACK is entered; otherwise OpenGL refuses the switch.
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of floats written, or a negative number on
    // overflow, which leaves the loop below unentered and the result empty.
    const GLint count = glRenderMode(GL_RENDER);

    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();

    std::vector<FeedbackPrimitive> primitives;
    auto vertexAt = [&](GLint i) {
        const GLfloat *v = &buffer[size_t(i)];
        return FeedbackVertex{v[0], v[1], v[2], v[7], v[8], v[3], v[4], v[5], v[6]};
    };
    for (GLint i = 0; i < count;) {
        const int token = int(buffer[size_t(i++)]);
        FeedbackPrimitive p{token, {}};
        int n = 0;
        switch (token) {
        case GL_POLYGON_TOKEN:
            n = int(buffer[size_t(i++)]);
            break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            p.token = GL_LINE_TOKEN;
            n = 2;
            break;
        case GL_POINT_TOKEN:
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN:
            n = 1;
            break;
        case GL_PASS_THROUGH_TOKEN:
            ++i;
            continue;
        default:
            return primitives; // not a token: the buffer overflowed
        }
        for (int k = 0; k < n; ++k, i += kVertexFloats)
            p.vertices.push_back(vertexAt(i));
        primitives.push_back(p);
    }
    return primitives;
}

std::vector<CRectT<float>> QuadBounds(const std::vector<FeedbackPrimitive> &primitives)
{
    std::vector<CRectT<float>> quads;
    // Five primitives give two boxes: an unpaired last one is left out.
    for (size_t i = 0; i + 1 < primitives.size(); i += 2) {
        CRectT<float> box(1e9f, 1e9f, -1e9f, -1e9f);
        for (size_t k = i; k < i + 2; ++k)
            for (const FeedbackVertex &v : primitives[k].vertices)
                box.Set(std::min(box.left, v.x), std::min(box.top, v.y), std::max(box.right, v.x),
                        std::max(box.bottom, v.y));
        quads.push_back(box);
    }
    return quads;
}
