/*
 * Draws textured or plain rectangles as triangle strips, turning positions counted from the
 * window's top into OpenGL's upward y. The textured draws bind mTexture and leave the corners to
 * TexturedStrip, which reads mTexRect. Draw resets mWidth and mHeight to the texture's size, while
 * DrawRot takes them as they are, so Draw or SetTexRect has to come before it.
 */
#include "CGL_Patch2d.h"

#include "TraceHooks.h"

#include <GL/gl.h>

#include <algorithm>

void CGL_Patch2d::SetTexRect(int left, int top, int right, int bottom)
{
    mWidth = float(right - left);
    mHeight = float(bottom - top);
    const float w = float(mTexture.mWidth);
    const float h = float(mTexture.mHeight);
    // An unloaded texture has size 0, which cannot divide; mTexRect then stays as it was. In a 256
    // x 128 texture the part (64, 32, 128, 96) becomes (0.25, 0.25, 0.5, 0.75).
    if (w <= 0 || h <= 0)
        return;
    mTexRect.Set(left / w, top / h, right / w, bottom / h);
}

float CGL_Patch2d::TransformY(float y, int h) const
{
    return GlobalWindowHeight() - float(h) - y;
}

void CGL_Patch2d::TexturedStrip(float x0, float y0, float x1, float y1) const
{
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(mTexRect.left, mTexRect.top);
    glVertex3f(x0, y0, 0);
    glTexCoord2f(mTexRect.right, mTexRect.top);
    glVertex3f(x1, y0, 0);
    glTexCoord2f(mTexRect.left, mTexRect.bottom);
    glVertex3f(x0, y1, 0);
    glTexCoord2f(mTexRect.right, mTexRect.bottom);
    glVertex3f(x1, y1, 0);
    glEnd();
}

void CGL_Patch2d::Draw()
{
    mWidth = float(mTexture.mWidth);
    mHeight = float(mTexture.mHeight);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, mTexture.mTexId);
    GlobalDebugT("CGL_Patch2d::Draw() TexHandle=", mTexture.mTexId, TRACE_PATCH2D);
    // A texture 64 high with mY 10 in a window 600 high gives 526; the strip ends at 590, 10 below
    // the window's top.
    const float yb = GlobalWindowHeight() - float(int(mHeight)) - mY;
    TexturedStrip(mX, yb, mX + mWidth, yb + mHeight);
    glDisable(GL_TEXTURE_2D);
}

void CGL_Patch2d::DrawRot(float angle)
{
    glPushMatrix();
    glEnable(GL_TEXTURE_2D);
    // Issued before the rotation, so a vertex is first turned about the patch's centre and then
    // moved.
    glTranslatef(mX, GlobalWindowHeight() - float(int(mHeight)) - mY, 0);
    glRotatef(angle, 0, 0, 1);
    glBindTexture(GL_TEXTURE_2D, mTexture.mTexId);
    const float w = mWidth / 2;
    const float h = mHeight / 2;
    TexturedStrip(-w, -h, w, h);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

void CGL_Patch2d::DrawNoTex(int w, int h)
{
    GlobalDebug("CGL_Patch2d::DrawNoTex START", TRACE_PATCH2D);
    GlobalDebugT(" X=", mX, TRACE_PATCH2D);
    GlobalDebugT(" Y=", mY, TRACE_PATCH2D);
    GlobalDebugT(" W=", w, TRACE_PATCH2D);
    GlobalDebugT(" H=", h, TRACE_PATCH2D);
    const float yb = GlobalWindowHeight() - float(h) - mY;
    glBegin(GL_TRIANGLE_STRIP);
    glVertex3f(mX, yb, 0);
    glVertex3f(mX + float(w), yb, 0);
    glVertex3f(mX, yb + float(h), 0);
    glVertex3f(mX + float(w), yb + float(h), 0);
    glEnd();
    GlobalDebug("CGL_Patch2d::DrawNoTex END", TRACE_PATCH2D);
}

void CGL_Patch2d::DrawScaled(int x1, int y1, int x2, int y2)
{
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, mTexture.mTexId);
    // The two points may come in either order: (50, 20) and (10, 80) give x 10 to 50 and y 20 to
    // 80.
    TexturedStrip(float(std::min(x1, x2)), float(std::min(y1, y2)), float(std::max(x1, x2)),
                  float(std::max(y1, y2)));
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}
