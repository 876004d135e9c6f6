/*
 * Places one glyph of a label on the globe as a quad of four corners and draws it. The glyph's
 * rectangle times a scale gives its size in degrees; CalcVertexParams sets the widening for the
 * latitude, and CalcVertex makes sphere points of it and turns them by mAngle. Before the turn the
 * corners run north-east, north-west, south-east, south-west, and drawing, pivots and read-back
 * rely on that order. CalcLongLat goes the other way, from corners to longitude and latitude. The
 * draw methods take mVertex as it stands, so the corners must be calculated first.
 */
#include "CGL_TextChar.h"

#include "CGL_FontTableau.h"
#include "CGL_Patch.h"
#include "CGL_TextObject.h"
#include "EngineConstants.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

const SRavaveParams *CGL_TextChar::mRavaveParams = nullptr;

namespace {

// The y axis runs through the poles. Longitude 0 on the equator gives (-r, 0, 0), longitude 90
// gives (0, 0, r), and the north pole gives (0, r, 0).
CVector3<double> SpherePoint(double lonDeg, double latDeg, double r)
{
    const double l = lonDeg * kDegToRad, p = latDeg * kDegToRad;
    return {float(-r * std::cos(p) * std::cos(l)), r * std::sin(p), float(r * std::cos(p) * std::sin(l))};
}

// |cos| of a latitude; 0 at the poles, where floating point leaves a trace of 1e-17.
double LatitudeCos(double latDeg)
{
    const double c = std::fabs(std::cos(latDeg * kDegToRad));
    return c < 1e-12 ? 0.0 : c;
}

// Folds downwards only: 190 becomes -170 and 180 stays. Values below -180 are returned unchanged.
double FoldLongitude(double lon)
{
    while (lon > 180.0)
        lon -= 360.0;
    return lon;
}

} // namespace

double CGL_TextChar::CalcVertex(SCharParams *params)
{
    const CRectT<int> &rect = *params->mRect;
    const double w = (rect.right - rect.left) * params->mScale;
    const double h = (rect.bottom - rect.top) * params->mScale;
    const double width = w * params->mStretchX;
    const double profile = mRavaveParams ? mRavaveParams->mProfileScale : 1.0;
    const double r = profile * params->mHeight + params->mRadiusBase;
    // The flags decide which part of the glyph lies on mLati. With mLati 60 and h 3 the glyph
    // spans 60 to 57 by default, 63 to 60 with 0x4000, and 61.5 to 58.5 with 0x20000.
    double top = mLati, bottom = mLati - h;
    if (params->mFlags & 0x4000) {
        top = mLati + h;
        bottom = mLati;
    } else if (params->mFlags & 0x20000) {
        top = mLati + h / 2;
        bottom = mLati - h / 2;
    }
    const double east = mLong + width / 2, west = mLong - width / 2;
    mVertex[0] = SpherePoint(east, top, r);
    mVertex[1] = SpherePoint(west, top, r);
    mVertex[2] = SpherePoint(east, bottom, r);
    mVertex[3] = SpherePoint(west, bottom, r);
    if (mAngle != 0.0)
        RotateZ(params->mFlags);
    return width;
}

void CGL_TextChar::CalcVertexParams(SCharParams *params)
{
    if (!(mFlags & kShown))
        return;
    const double c = LatitudeCos(mLati);
    // Meridians close up towards the poles, so a glyph needs more degrees of longitude to look
    // equally wide: at latitude 60 the factor is 2. At a pole the division is impossible and the
    // factor is 1.
    params->mStretchX = c == 0.0 ? 1.0 : 1.0 / c;
    mWidth = CalcVertex(params);
}

double CGL_TextChar::CalcWidth(SCharParams *params)
{
    const double c = LatitudeCos(mLati);
    // Gives the width without touching the corners. At a pole mWidth keeps its earlier value.
    if (c != 0.0)
        mWidth = (params->mRect->right - params->mRect->left) * params->mScale / c;
    return mWidth;
}

double CGL_TextChar::CalcHeight(SCharParams *params) const
{
    return (params->mRect->bottom - params->mRect->top) * params->mScale;
}

// The axis passes through the globe's centre, so the corners keep their distance from it. The turn
// applies to the present corners, so a second call without CalcVertex in between adds to the
// first.
void CGL_TextChar::Turn(const CVector3<double> &axis)
{
    CVector3<double> unit = axis;
    unit.Normalize();
    RotateVerticesAroundAxis(mAngle * kDegToRad, unit, mVertex, 4);
}

// The pivot matches the anchoring in CalcVertex: the centre for 0x20000, otherwise the west corner
// that lies on mLati. That corner stays in place during the turn.
void CGL_TextChar::RotateZ(unsigned flags)
{
    CVector3<double> axis;
    if (flags & 0x20000)
        CalcMittelVector(&axis);
    else if (flags & 0x4000)
        axis = mVertex[3];
    else
        axis = mVertex[1];
    Turn(axis);
}

void CGL_TextChar::RotateZ2()
{
    CVector3<double> axis;
    CalcMittelVector(&axis);
    Turn(axis);
}

void CGL_TextChar::CalcLongLat(const SCharParams *params, const CVector3<double> *p, double *lon, double *lat) const
{
    *lon = FoldLongitude(FoldLongitude(180.0 - std::atan2(p->z, p->x) / kDegToRad) + mWidth / 2);
    *lat = std::asin(std::clamp(p->y / params->mRadius, -1.0, 1.0)) / kDegToRad;
}

void CGL_TextChar::CalcLongLat(const SCharParams *params, int corner, double *lon, double *lat) const
{
    CalcLongLat(params, &mVertex[std::clamp(corner, 0, 3)], lon, lat);
}

// Reads mLong and mLati back from the pivot corner once the corners have moved. That corner is on
// the west edge, so the called overload adds half the width to reach the middle. Centred glyphs
// have no corner on mLati and keep their values.
void CGL_TextChar::CalcLongLat(SCharParams *params)
{
    if (params->mFlags & 0x20000)
        return;
    CalcLongLat(params, (params->mFlags & 0x4000) ? 3 : 1, &mLong, &mLati);
}

void CGL_TextChar::CalcDrehVector(CVector3<double> *out) const
{
    *out = mVertex[1];
    out->Normalize();
}

// This is the sum of the corners, not their mean. It serves as a direction, and Turn normalizes
// it.
void CGL_TextChar::CalcMittelVector(CVector3<double> *out) const
{
    *out = mVertex[0] + mVertex[1] + mVertex[2] + mVertex[3];
}

void CGL_TextChar::Draw(const CGL_FontTableau *tableau) const
{
    if (!(mFlags & kShown) || !tableau)
        return;
    // The tableau keeps (uL, vB, uR, vT) as left, top, right, bottom.
    const CRectT<float> &t = tableau->mTexRects[mChar];
    const float uL = t.left, vB = t.top, uR = t.right, vT = t.bottom;
    // Swaps both u and v against the upright set, which shows the glyph turned by 180 degrees.
    const float turned[4][2] = {{uL, vB}, {uR, vB}, {uL, vT}, {uR, vT}};
    const float upright[4][2] = {{uR, vT}, {uL, vT}, {uR, vB}, {uL, vB}};
    const float(*tex)[2] = (mFlags & kTurned) ? turned : upright;
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(tex[i][0], tex[i][1]);
        CGL_TextObject::SetSphereVertex(&mVertex[i]);
    }
    glEnd();
    if (mFlags & kSelected) {
        glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
        DrawRectBox();
    }
}

void CGL_TextChar::DrawColorRect() const
{
    if (!(mFlags & kShown))
        return;
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i < 4; ++i)
        CGL_TextObject::SetSphereVertex(&mVertex[i]);
    glEnd();
}

void CGL_TextChar::DrawRectBox() const
{
    // Corners 2 and 3 change places to run round the quad; the strip order would cross it
    // diagonally.
    const CVector3<double> *outline[4] = {&mVertex[0], &mVertex[1], &mVertex[3], &mVertex[2]};
    CGL_TextObject::DrawRectBox(outline, 4);
}

void CGL_TextChar::DrawFlat(const CGL_FontTableau * /*tableau*/) const
{
    // A blank has no glyph to show but would still appear as a filled red box.
    if (!(mFlags & kShown) || mChar == ' ')
        return;
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glDisable(GL_TEXTURE_2D);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, red);
    DrawColorRect();
    glMaterialfv(GL_FRONT, GL_DIFFUSE, white);
    glEnable(GL_TEXTURE_2D);
}

void CGL_TextChar::DrawC(const CGL_FontTableau *a, const CGL_FontTableau *b) const
{
    if (!(mFlags & kShown) || !a || !b)
        return;
    // A pass with the second tableau that covers no area, then the glyph with rows from the bottom.
    b->BindTexture();
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i < 4; ++i)
        CGL_TextObject::SetSphereVertex(&mVertex[0]);
    glEnd();
    a->BindTexture();
    const CRectT<int> &r = a->mRects[mChar];
    const float w = float(a->mWidth), h = float(a->mHeight);
    // Pixel rows count from the top and v from the bottom, hence the subtraction: row 128 of 512
    // gives 0.75.
    const float uL = r.left / w, uR = r.right / w, vT = 1.0f - r.top / h, vB = 1.0f - r.bottom / h;
    const float tex[4][2] = {{uR, vT}, {uL, vT}, {uR, vB}, {uL, vB}};
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(tex[i][0], tex[i][1]);
        CGL_TextObject::SetSphereVertex(&mVertex[i]);
    }
    glEnd();
    if (mFlags & kSelected) {
        glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
        DrawRectBox();
    }
}
