#pragma once

#include "CRectT.h"
#include "CVector2.h"
#include "CVector3.h"

#include <string>

class CG3D_Symbol;
class CGL_FontTableau;
struct SRavaveParams;
struct SSymbolInitParams;

// A symbol the user placed on the globe or a scene brought along. A 2D entry stands upright
// at its anchor with its pixel size; a 3D entry lies on the globe as a curved patch.
class CG3D_SymbolEntry
{
public:
    enum EFlag : unsigned {
        FLAG_3D = 1,        // lies on the globe surface; clear: stands upright (2D)
        FLAG_VERTS = 2,     // the 3D corners are current
        FLAG_SELECTED = 4,
        FLAG_SZENE = 8,     // came from a scene
        FLAG_ON_SCREEN = 16 // the 2D symbol was drawn in the last frame
    };

    CG3D_SymbolEntry() = default;
    // An entry as a scene stores it: number 0, no catalogue symbol yet.
    explicit CG3D_SymbolEntry(const SSymbolInitParams &params);

    bool Visible2D(float distance) const;
    bool Visible3D(float distance) const;

    // The window rectangle of the upright picture standing on the projected anchor, and the
    // anchor's window depth into mDepth.
    void Create2DRect(const SRavaveParams *params, CRectT<double> *rect);
    void Draw2D(bool showSelection) const;
    // The title at the upper left corner, white over a black shadow one pixel up and right.
    void DrawTitel(const CGL_FontTableau *font) const;
    // Computes the corners when they are not current and draws the patch.
    void Draw3D(bool showSelection);

    // Widens (factor below 1) the longitude angles of four corners about their middle.
    static void CorrectRect(CVector2<double> *corners, double factor);
    static void CalcSpherePatch(const CVector2<double> *corners, CVector3<double> *out, float radius);
    static void DrawSpherePatch(const CVector3<double> *corners, const CRectT<float> *texRect);
    static void DrawSphereRect(const CVector3<double> *corners);

    // The picture's width and height in pixels (single precision).
    float PictureWidth() const;
    float PictureHeight() const;

    unsigned mNr = 0;
    unsigned mId = 0;
    CG3D_Symbol *mSymbol = nullptr;
    CVector3<double> mPos; // longitude, latitude (degrees), distance from the globe centre
    unsigned mFlags = 0;
    CVector3<double> mVerts[4];
    // Window pixels of the last drawn frame, y upwards, in the field order left, bottom,
    // right, top (the `top` field holds the lower edge).
    CRectT<double> mRect2D;
    double mScale = 1.0;
    double mRotation = 0.0;
    std::string mLink;
    std::string mTitel;
    std::string mText; // UTF-16 code units as comma-separated decimals
    float mMinDist = 0.0f;
    float mMaxDist = 0.0f;
    double mDepth = 0.0;

private:
    void ComputeCorners();
};
