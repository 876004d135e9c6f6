/*
 * Captures what OpenGL draws in feedback mode and turns the stream of floats into items. The order
 * of calls is fixed: size the shared buffer, begin, draw, end, then parse with the count that
 * ending returned. The buffer is one static vector, so a new request overwrites the previous
 * capture; parsed items hold their own copies of the positions.
 */
#include "GlobeFeedback.h"

#include <GL/gl.h>

#include <cstddef>

std::vector<float> &GlobeFeedbackBuffer(int floats)
{
    static std::vector<float> buffer;
    buffer.assign(size_t(floats), 0.0f);
    return buffer;
}

void BeginGlobeFeedback(std::vector<float> &buffer)
{
    // OpenGL refuses to enter feedback mode before it has been given a buffer, so this comes
    // first.
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
}

int EndGlobeFeedback()
{
    // Leaving feedback mode gives the number of floats written, or a negative number after an
    // overflow, for which the parser returns no items.
    return glRenderMode(GL_RENDER);
}

std::vector<GlobeFeedbackItem> ParseGlobeFeedback(const std::vector<float> &buffer, int used)
{
    std::vector<GlobeFeedbackItem> items;
    int i = 0;
    while (i < used) {
        const int token = int(buffer[size_t(i++)]);
        GlobeFeedbackItem item;
        switch (token) {
        case GL_PASS_THROUGH_TOKEN:
            item.passThrough = true;
            item.token = buffer[size_t(i++)];
            items.push_back(item);
            break;
        case GL_POLYGON_TOKEN: {
            const int n = int(buffer[size_t(i++)]);
            // Three floats per vertex under GL_3D: a triangle has n = 3 and takes nine.
            item.xyz.assign(buffer.begin() + i, buffer.begin() + i + 3 * n);
            i += 3 * n;
            items.push_back(item);
            break;
        }
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            i += 6;
            break;
        case GL_POINT_TOKEN:
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN:
            i += 3;
            break;
        default:
            // The length of an unknown record is not known, so parsing ends with the items found
            // so far.
            return items;
        }
    }
    return items;
}
