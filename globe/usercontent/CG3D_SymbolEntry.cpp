/*
 * Turns a placed symbol's longitude, latitude and radius into something drawable, in one of two
 * ways. An upright entry is projected to a window rectangle by Create2DRect, whose result has to
 * be in mRect2D before Draw2D and DrawTitel read it. An entry lying on the globe gets four sphere
 * corners, kept in mVerts and recomputed by Draw3D only while FLAG_VERTS is clear. Both ways use
 * the same axes and take the picture's size from the symbol's texture, so mSymbol must be set
 * before measuring or drawing.
 */
#include "CG3D_SymbolEntry.h"

#include "CG3D_Symbol.h"
#include "CGL_FontTableau.h"
#include "GlobalMetrics.h"
#include "NColors.h"
#include "NGLprimitives.h"
#include "SRavaveParams.h"
#include "SSymbolInitParams.h"
#include "SSymbolTexture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kDegreesPerRadian = 57.29577951308232;
// The angle of one picture pixel at scale 1 on the globe.
constexpr double kPixelAngle = 5.235987755982988e-7;
} // namespace

CG3D_SymbolEntry::CG3D_SymbolEntry(const SSymbolInitParams &params)
    : mId(params.mId), mPos(params.mPosition), mFlags(params.mMode3d ? FLAG_3D : 0u), mScale(params.mScale),
      mRotation(params.mRotation), mLink(params.mLink), mTitel(params.mTitel), mText(params.mText),
      mMinDist(params.mLimit[0]), mMaxDist(params.mLimit[1])
{
}

bool CG3D_SymbolEntry::Visible2D(float distance) const
{
    return !(mFlags & FLAG_3D) && mMinDist <= distance && distance <= mMaxDist;
}

bool CG3D_SymbolEntry::Visible3D(float distance) const
{
    return (mFlags & FLAG_3D) && mMinDist <= distance && distance <= mMaxDist;
}

float CG3D_SymbolEntry::PictureWidth() const
{
    return float(mSymbol->mTexture->mTex.mWidth) * (mSymbol->mTexRect.right - mSymbol->mTexRect.left);
}

float CG3D_SymbolEntry::PictureHeight() const
{
    return float(mSymbol->mTexture->mTex.mHeight) * (mSymbol->mTexRect.bottom - mSymbol->mTexRect.top);
}

void CG3D_SymbolEntry::Create2DRect(const SRavaveParams *params, CRectT<double> *rect)
{
    const float lon = float(mPos.x / kDegreesPerRadian);
    const float lat = float(mPos.y / kDegreesPerRadian);
    const float r = float(mPos.z);
    // Y is the polar axis and longitude 0 points along negative x: on the equator, longitude 0
    // gives (-r, 0, 0) and longitude 90 gives (0, 0, r). CalcSpherePatch has to agree with this.
    const float ax = -r * std::cos(lat) * std::cos(lon);
    const float ay = r * std::sin(lat);
    const float az = r * std::cos(lat) * std::sin(lon);

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The panel's strip is taken off the height, so the projection maps onto the remaining part,
    // counted from the viewport's lower edge.
    viewport[3] -= int(GlobalPanelHeightScaled());
    double wx = 0.0, wy = 0.0, wz = 0.0;
    gluProject(ax, ay, az, params->mModelview, params->mProjection, viewport, &wx, &wy, &wz);

    const float w = PictureWidth() * float(mScale);
    const float h = PictureHeight() * float(mScale);
    // A 75 by 90 picture at scale 1 with its anchor at (400, 300) gives 362.5, 300, 437.5, 390:
    // centred on the anchor and standing on it.
    rect->Set(wx - w / 2.0, wy, wx + w / 2.0, wy + h);
    mDepth = wz;
}

void CG3D_SymbolEntry::Draw2D(bool showSelection) const
{
    glBindTexture(GL_TEXTURE_2D, mSymbol->mTexture->TextureId());
    // The rectangle's `top` field is its lower edge: flipped, the picture stands upright.
    NGLprimitives::DrawRect(&mRect2D, &mSymbol->mTexRect, true);
    if (showSelection && (mFlags & FLAG_SELECTED)) {
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glColor3f(0.0f, 1.0f, 0.0f);
        NGLprimitives::DrawFrame(&mRect2D);
        // White again, because under GL's default modulate mode the current colour would tint the
        // next picture.
        glColor3f(1.0f, 1.0f, 1.0f);
        glEnable(GL_TEXTURE_2D);
    }
}

void CG3D_SymbolEntry::DrawTitel(const CGL_FontTableau *font) const
{
    if (mTitel.empty() || !font)
        return;
    // This replaces the bound symbol texture, which is why Draw2D binds its own on each call.
    font->BindTexture();
    const double left = mRect2D.left;
    const double top = mRect2D.bottom; // the upper edge
    glColor4fv(NColors::Schwarz);
    font->DrawStringRawUc(mTitel.c_str(), int(left + 1.0), int(top + 1.0));
    glColor4fv(NColors::Weiss);
    font->DrawStringRawUc(mTitel.c_str(), int(left), int(top));
}

void CG3D_SymbolEntry::ComputeCorners()
{
    // Pi minus longitude makes the plain cosine and sine in CalcSpherePatch yield the axes of
    // Create2DRect. This angle falls as longitude rises, so the offset +hw is the picture's left
    // side.
    const double a = (180.0 - mPos.x) / kDegreesPerRadian;
    const double b = mPos.y / kDegreesPerRadian;
    const double hw = 0.5 * PictureWidth() * kPixelAngle * mScale;
    const double hh = PictureHeight() * kPixelAngle * mScale;
    const CVector2<double> offsets[4] = {{hw, 0.0}, {-hw, 0.0}, {hw, hh}, {-hw, hh}};
    // The rotation turns about the anchor, the middle of the lower edge, where both offsets are
    // zero.
    const double c = std::cos(mRotation);
    const double s = std::sin(mRotation);
    CVector2<double> corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i].Set(a + offsets[i].x * c - offsets[i].y * s, b + offsets[i].x * s + offsets[i].y * c);
    // A longitude degree narrows towards the poles: the picture keeps its shape.
    CorrectRect(corners, std::cos(b));
    CalcSpherePatch(corners, mVerts, float(mPos.z));
    // From here on, a change of position, scale or rotation must clear this flag, or Draw3D keeps
    // the old corners.
    mFlags |= FLAG_VERTS;
}

void CG3D_SymbolEntry::Draw3D(bool showSelection)
{
    if (!(mFlags & FLAG_VERTS))
        ComputeCorners();
    glBindTexture(GL_TEXTURE_2D, mSymbol->mTexture->TextureId());
    DrawSpherePatch(mVerts, &mSymbol->mTexRect);
    if (showSelection && (mFlags & FLAG_SELECTED)) {
        glDisable(GL_TEXTURE_2D);
        glLineWidth(1.0f);
        glDisable(GL_LIGHTING);
        glColor4fv(NColors::Gruen);
        DrawSphereRect(mVerts);
        glColor4fv(NColors::Weiss);
        glEnable(GL_LIGHTING);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
    }
}

void CG3D_SymbolEntry::CorrectRect(CVector2<double> *corners, double factor)
{
    double smallest = corners[0].x;
    double largest = corners[0].x;
    for (int i = 1; i < 4; ++i) {
        smallest = std::min(smallest, corners[i].x);
        largest = std::max(largest, corners[i].x);
    }
    const double middle = (smallest + largest) / 2.0;
    // At latitude 60 the factor is 0.5: angles 1.0 and 1.2 have the middle 1.1 and become 0.9 and
    // 1.3.
    for (int i = 0; i < 4; ++i)
        corners[i].x = (corners[i].x - middle) / factor + middle;
}

void CG3D_SymbolEntry::CalcSpherePatch(const CVector2<double> *corners, CVector3<double> *out, float radius)
{
    for (int i = 0; i < 4; ++i) {
        const double a = corners[i].x;
        const double b = corners[i].y;
        out[i].Set(float(radius * std::cos(b) * std::cos(a)), radius * std::sin(b),
                   float(radius * std::cos(b) * std::sin(a)));
    }
}

void CG3D_SymbolEntry::DrawSpherePatch(const CVector3<double> *corners, const CRectT<float> *texRect)
{
    const CVector3<double> centre;
    // Corners run lower left, lower right, upper left, upper right, the order in which a strip's
    // two triangles fill the rectangle.
    const float u[4] = {texRect->left, texRect->right, texRect->left, texRect->right};
    const float v[4] = {texRect->bottom, texRect->bottom, texRect->top, texRect->top};
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(u[i], v[i]);
        NGLprimitives::SetSphereVertex(&centre, &corners[i]);
    }
    glEnd();
}

void CG3D_SymbolEntry::DrawSphereRect(const CVector3<double> *corners)
{
    const CVector3<double> centre;
    glBegin(GL_LINE_LOOP);
    // Swapping the last two walks round the outline; 0, 1, 2, 3 would draw the diagonals.
    for (int i : {0, 1, 3, 2})
        NGLprimitives::SetSphereVertex(&centre, &corners[i]);
    glEnd();
}
