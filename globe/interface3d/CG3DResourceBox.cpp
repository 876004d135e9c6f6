/*
 * Draws a rectangle whose fill and frame colours are picked by a state from 0 to 2, then the
 * node's children on top of it. A null colour pointer means that part is not drawn for the state.
 * Draw uses state 0, while DrawBox takes any state from its caller. The hit test reuses the base
 * rectangle but reports a hit by raising CInsideObject.
 */
#include "CG3DResourceBox.h"

#include "CInsideObject.h"

#include <GL/gl.h>

void CG3DResourceBox::SetTransparenz(float value)
{
    // Writes the alpha through the pointers, so anything else that holds the same colour array
    // sees the change.
    for (int i = 0; i < 3; ++i) {
        if (mFillColor[i])
            mFillColor[i][3] = value;
        if (mFrameColor[i])
            mFrameColor[i][3] = value;
    }
}

bool CG3DResourceBox::HasFace(int state) const
{
    return state >= 0 && state < 3 && (mFillColor[state] || mFrameColor[state]);
}

void CG3DResourceBox::DrawBox(int state, SG3DDrawParams *params)
{
    // A state without colours, or a rectangle without width, skips the face only; the children are
    // still drawn.
    if (HasFace(state) && mRect.Width() > 0) {
        const float w = mRect.Width() * params->scaleX;
        const float h = mRect.Height() * params->scaleY;
        // Edges on pixel centres.
        const float left = params->x + 0.5f;
        // params->y is the upper edge counted from the top. With window height 600, y 100 and h
        // 50, bottom is 450.5 and top 500.5.
        const float bottom = AdjustY(params->y) - h + 0.5f;
        const float right = left + w;
        const float top = bottom + h;
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        if (mFillColor[state]) {
            glColor4fv(mFillColor[state]);
            glBegin(GL_TRIANGLE_STRIP);
            glVertex2f(left, bottom);
            glVertex2f(right, bottom);
            glVertex2f(left, top);
            glVertex2f(right, top);
            glEnd();
        }
        if (mFrameColor[state]) {
            glColor4fv(mFrameColor[state]);
            // All four edges form one closed loop. Any other mask needs separate lines, two
            // vertices per edge: mask 5 draws left and right.
            if (mMask == 15) {
                glBegin(GL_LINE_LOOP);
                glVertex2f(left, bottom);
                glVertex2f(right, bottom);
                glVertex2f(right, top);
                glVertex2f(left, top);
                glEnd();
            } else {
                glBegin(GL_LINES);
                const auto edge = [](float x0, float y0, float x1, float y1) {
                    glVertex2f(x0, y0);
                    glVertex2f(x1, y1);
                };
                if (mMask & 1)
                    edge(left, bottom, left, top);
                if (mMask & 2)
                    edge(left, bottom, right, bottom);
                if (mMask & 4)
                    edge(right, bottom, right, top);
                if (mMask & 8)
                    edge(left, top, right, top);
                glEnd();
            }
        }
        // Colour and blending are global OpenGL state, so they are put back before the children
        // draw.
        SetColorWhite();
        glDisable(GL_BLEND);
    }
    CG3DResource::Draw(params);
}

void CG3DResourceBox::GetBoxRect(SG3DDrawParams *params, float *out)
{
    const float w = mRect.Width() * params->scaleX;
    const float h = mRect.Height() * params->scaleY;
    out[0] = params->x;
    // The same lower edge as in DrawBox but without the half pixel: 450 for the numbers there.
    out[1] = AdjustY(params->y) - h;
    out[2] = w;
    out[3] = h;
}

bool CG3DResourceBox::Inside(SG3DDrawParams *params, CVector2<int> *point)
{
    // A hit leaves by exception, so a normal return is always false.
    if (CG3DResource::Inside(params, point))
        throw CInsideObject{this};
    return false;
}
