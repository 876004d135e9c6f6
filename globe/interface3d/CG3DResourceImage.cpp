/*
 * Cuts pictures out of a shared tableau texture and draws them as blended quads, upright or turned
 * about their centre. Pixel rectangles become texture coordinates as soon as the tableau's size is
 * known, and this is repeated at layout. Drawing flips y for OpenGL, while the remembered draw
 * rectangle and the hit tests stay in window pixels counted from the top.
 */
#include "CG3DResourceImage.h"

#include "CG3DResourceTableau.h"
#include "CInsideObject.h"
#include "CVector3.h"

#include <GL/gl.h>

#include <cmath>

void CG3DResourceImage::AddResRef(CG3DResource *node)
{
    if (node && node->mType == ERES_TABLEAU) {
        mTableau = static_cast<CG3DResourceTableau *>(node);
        // A tableau without a size yet leaves the coordinates alone; Adjust or
        // CG3DResourceList::TableauLoaded works them out later.
        CalcTextureKoors();
    }
}

void CG3DResourceImage::Adjust(SG3DDrawParams *frame)
{
    CalcTextureKoors();
    CG3DResource::Adjust(frame);
}

void CG3DResourceImage::CalcTextureKoors()
{
    // Besides the missing tableau, this keeps a zero size out of the divisions below.
    if (!mTableau || mTableau->mWidth <= 0 || mTableau->mHeight <= 0)
        return;
    const float w = float(mTableau->mWidth);
    const float h = float(mTableau->mHeight);
    for (int i = 0; i < 3; ++i) {
        const CRectT<int> &r = mRects[i];
        // Pixels become fractions of the whole picture: in a tableau 256 wide, a rectangle from 64
        // to 128 gets 0.25 to 0.5. Empty rectangles keep their old values, as DrawImage skips
        // them.
        if (r.Width() > 0)
            mTexKoors[i].Set(r.left / w, r.top / h, r.right / w, r.bottom / h);
    }
}

void CG3DResourceImage::Draw(SG3DDrawParams *params)
{
    Draw(0, params);
}

void CG3DResourceImage::Draw(int index, SG3DDrawParams *params)
{
    if (mRotation)
        DrawImageRotated(index, params);
    else
        DrawImage(index, params);
}

namespace {

// The quad of an image rectangle in OpenGL window coordinates with its texture rectangle,
// corners in triangle-strip order.
struct SImageQuad {
    float x, yb, w, h;
    CRectT<float> uv;

    CVector3<float> corner(int i) const
    {
        // Corners 0 to 3 are bottom left, bottom right, top left and top right. The texture
        // rectangle counts from the picture's top, so the lower corners take uv.bottom.
        return CVector3<float>(i % 2 ? x + w : x, i < 2 ? yb : yb + h, 0.0f);
    }
    void texCoord(int i) const { glTexCoord2f(i % 2 ? uv.right : uv.left, i < 2 ? uv.bottom : uv.top); }
};

} // namespace

void CG3DResourceImage::DrawImage(int index, SG3DDrawParams *params)
{
    if (index < 0 || index > 2 || Width(index) < 1 || !mTableau)
        return;
    const float w = float(Width(index)) * params->scaleX;
    const float h = float(Height(index)) * params->scaleY;
    // AdjustY turns the top edge into OpenGL's upward y, and subtracting the height gives the
    // lower edge that the quad starts from.
    const SImageQuad quad{params->x, AdjustY(params->y) - h, w, h, mTexKoors[index]};
    mDrawRect.Set(quad.x, params->y, quad.x + w, params->y + h);
    // A tableau whose picture could not be read has no texture: its images stay empty
    // instead of showing as white squares, and keep their place for hit tests.
    const unsigned texture = mTableau->TexId();
    if (!texture)
        return;
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor4fv(mColor);
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i < 4; ++i) {
        quad.texCoord(i);
        const CVector3<float> p = quad.corner(i);
        glVertex3f(p.x, p.y, 0.0f);
    }
    glEnd();
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

void CG3DResourceImage::DrawImageRotated(int index, SG3DDrawParams *params)
{
    if (index < 0 || index > 2 || Width(index) < 1 || !mTableau || !mRotation)
        return;
    const float w = float(Width(index)) * params->scaleX;
    const float h = float(Height(index)) * params->scaleY;
    const SImageQuad quad{params->x, AdjustY(params->y) - h, w, h, mTexKoors[index]};
    // The corners are turned about the middle of the scaled quad, so the image spins in place. The
    // draw rectangle below still describes the upright image.
    const CVector3<float> centre(quad.x + w / 2, quad.yb + h / 2, 0.0f);
    static const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    mDrawRect.Set(quad.x, params->y, quad.x + w, params->y + h);
    const unsigned texture = mTableau->TexId();
    if (!texture)
        return;
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, texture);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
    // Plain white replaces mColor here, so neither its tint nor its alpha affects a turned image.
    glColor4fv(white);
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i < 4; ++i) {
        quad.texCoord(i);
        CVector3<float> p = quad.corner(i);
        p.RotationXY(&centre, mRotation->sine, mRotation->cosine);
        glVertex3f(p.x, p.y, 0.0f);
    }
    glEnd();
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

void CG3DResourceImage::SetRotation(float degrees)
{
    // Once this object exists, Draw takes the rotated path, even for an angle of 0.
    if (!mRotation)
        mRotation = std::make_unique<SRotation>();
    // Sine and cosine are stored so that drawing need not compute them for each corner; 90 degrees
    // gives about 1.571 radians, sine 1 and cosine near 0.
    mRotation->angle = degrees / 57.29577951308232f;
    mRotation->sine = std::sin(mRotation->angle);
    mRotation->cosine = std::cos(mRotation->angle);
}

void CG3DResourceImage::SetColor(const float *rgba)
{
    for (int i = 0; i < 4; ++i)
        mColor[i] = rgba[i];
}

bool CG3DResourceImage::InsideImage(int index, const SG3DDrawParams *params, const CVector2<int> *point) const
{
    CVector2<int> relative;
    return InsideImage(index, params, point, &relative);
}

bool CG3DResourceImage::InsideImage(int index, const SG3DDrawParams *params, const CVector2<int> *point,
                                    CVector2<int> *relative) const
{
    if (index < 0 || index > 2)
        return false;
    const int left = int(params->x);
    const int top = int(params->y);
    // The scaled edges are cut to integers after the addition: x = 10.6, a width of 20 and scaleX
    // = 1.5 give 10 to 40.
    const CRectT<int> rect(left, top, int(params->x + float(Width(index)) * params->scaleX),
                           int(params->y + float(Height(index)) * params->scaleY));
    if (!rect.InRect(point->x, point->y))
        return false;
    // The offset is in window pixels, not divided by the scale, and stays untouched on a miss.
    relative->Set(point->x - left, point->y - top);
    return true;
}

bool CG3DResourceImage::Inside(SG3DDrawParams *params, CVector2<int> *point)
{
    if (CG3DResource::Inside(params, point))
        throw CInsideObject{this};
    return false;
}
