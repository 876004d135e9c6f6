#pragma once

#include "CVector3.h"
#include "SCharParams.h"
#include "SRavaveParams.h"

class CGL_FontTableau;

// One character of a label on the globe: a glyph quad bent onto the sphere at its anchor
// longitude and latitude, optionally turned about a reference corner. Corners: 0 top-east,
// 1 top-west, 2 bottom-east, 3 bottom-west (for the unturned layout).
class CGL_TextChar
{
public:
    enum EFlag : unsigned {
        kShown = 1,     // laid out and drawn
        kShown2 = 2,    // cleared with kShown on line breaks
        kTurned = 4,    // glyph upside down and mirrored
        kSelected = 8,  // drawn with an outline
    };

    // The globe's view record (profile scale); set by the string list before any layout.
    static const SRavaveParams *mRavaveParams;

    // Stretch of the latitude, quad and width; nothing for a hidden character.
    void CalcVertexParams(SCharParams *params);
    // The quad at the anchor; returns its width in degrees of longitude.
    double CalcVertex(SCharParams *params);
    // The width at the anchor's latitude (kept at a pole).
    double CalcWidth(SCharParams *params);
    double CalcHeight(SCharParams *params) const;
    // Turns the corners by mAngle about the centre (0x20000), corner 3 (0x4000) or corner 1.
    void RotateZ(unsigned flags);
    void RotateZ2();
    // The anchor again from corner 1 (corner 3 with 0x4000; unchanged with 0x20000).
    void CalcLongLat(SCharParams *params);
    void CalcLongLat(const SCharParams *params, int corner, double *lon, double *lat) const;
    void CalcLongLat(const SCharParams *params, const CVector3<double> *point, double *lon, double *lat) const;
    void CalcDrehVector(CVector3<double> *out) const;
    void CalcMittelVector(CVector3<double> *out) const;

    void Draw(const CGL_FontTableau *tableau) const;
    void DrawColorRect() const;
    void DrawRectBox() const;
    void DrawFlat(const CGL_FontTableau *tableau) const;
    void DrawC(const CGL_FontTableau *a, const CGL_FontTableau *b) const;

    unsigned mFlags = 0;
    unsigned char mChar = 0;
    double mLong = 0.0;
    double mLati = 0.0;
    double mAngle = 0.0;
    CVector3<double> mVertex[4];
    double mWidth = 0.0;

private:
    void Turn(const CVector3<double> &axis);
};
