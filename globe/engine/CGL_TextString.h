#pragma once

#include "CFileIO.h"
#include "CGL_TextChar.h"
#include "CPixel24.h"
#include "CPixel32.h"
#include "CRectT.h"
#include "CSafeArray.h"
#include "CVector2.h"
#include "SCharParams.h"
#include "SRavaveParams.h"

#include <cstdint>
#include <string>
#include <vector>

class CGL_FontTableau;

// How RotateSelected changes the chosen characters.
enum ERotAngle {
    EROT_LONGITUDE = 0,
    EROT_LATITUDE = 1,
    EROT_ANGLE = 2
};

// A label on the globe: characters laid onto the sphere along a line at an angle, in lines
// ("/" breaks a line), as a right-aligned block or along a Bezier curve. It can be
// stretched, turned as a word, reversed for an upside-down view, selected character by
// character, sized by the camera distance, searched by text and drawn textured, outlined
// or in its pick colour; it loads and saves itself as one record of a string-list file.
class CGL_TextString
{
public:
    static constexpr int kMaxChars = 255;
    static constexpr int kCurvePoints = 2000;

    enum EState : unsigned {
        kOn = 1,
        kOn2 = 2,
        kSelectedString = 8,
        kRelayout = 0x40,
        kRolledOver = 0x400,
        kFixedSize = 0x100000,
    };

    // The globe's view record (profile scale, label size factor); set by the string list.
    static const SRavaveParams *mRavaveParams;

    // The label text (at most 255 characters) at a point, all characters at the anchor
    // with angle 0, laid out in full. Needs the list's parameters (mParams) set.
    void Init(const char *text, const CGL_FontTableau *tableau, double lon, double lat, double size);
    void NewKoors(double lon, double lat);
    void AddKoors(double dlon, double dlat);

    // Left-aligned layout; with `all` (or state 0x40, or flag 0x800) the characters are
    // placed one after the other, else they keep their anchors and only get their quads.
    void CalcVertexParams(bool all);
    void CalcVertexParamsRight();

    // Places the characters on the Bezier curve of the control points.
    void ModifyBezierNormal();
    // The curve at 2000 parameter values (x longitude, y latitude), z the length fraction
    // along it (left 0 everywhere when the curve has no length).
    static void EvaluateBezier(const std::vector<CVector2<double>> &control, std::vector<CVector3<double>> &curve);
    static void GetBezierLongLat(CGL_TextString *string, int charIndex, CSafeArray<CVector3<double>> curve,
                                 int pointIndex);
    void StoreBezierCurve(const CVector2<double> *points, int count);
    void DeleteBezier();
    void DebugBezier() const {}

    void Stretch(double factor);
    void StretchMitte(double factor);
    void StretchLeft(double factor);
    void StretchRight(double factor);
    void RotateWord(double angle, bool all);
    void RotateWord();
    void ScaleWord(float factor);
    void Reverse();
    void RotateSelected(ERotAngle kind, double amount, bool all);

    void DeselectAll();
    void SelectFirst();
    void SelectNext(bool clear);
    void SelectPrev(bool clear);
    void ClearSelected();

    void CalcRealSize(double distance, double scale);
    std::string GetKategorie() const;
    void TestKategorie();

    bool Compare(const char *query) const;
    std::string GetString() const;
    std::string GetSearchString() const;

    void GetMiddle(double *lon, double *lat);
    void CalcLongLat(CVector2<double> *out) const;
    bool RectIntersect(const CRectT<double> *rect) const;
    void GetFrameVerts(CVector3<double> *out) const;
    void GetFrameVerts(const CVector3<double> **out) const;
    std::vector<const CVector3<double> *> GetVertList(int *count) const;
    int Width() const;
    double Width(int index) const;
    double Height(int index) const;
    static double GetRotationAngle(float *m, float lon1, float lat1, float lon2, float lat2);
    static double LatCos(double latitude);

    void Draw() const;
    void DrawRectBox() const;
    void DrawSingleRects() const;
    void DrawFilledRect() const;
    void DrawColorRect() const;
    void SetMaterial(const CPixel32 *pixel);

    void Copy(const CGL_TextString *source);

    // Reads one record of a string-list file of the given version; returns the tableau id.
    int Load(CFileIO *file, int version, SCharParams *params);
    // Writes a version-259 record with `distance` as reference distance.
    void Save(CFileIO *file, double distance);
    // Rewrites flags and category of the record in place (file opened for changing).
    void SaveFlagsKat(CFileIO *file) const;
    static void ReadFloatToDouble(CFileIO *file, double *value);
    static void ReadFloatToDouble(CFileIO *file, double *values, int count);

    int Count() const { return int(mChars.size()); }

    unsigned mState = 0;
    double mLong = 0.0;
    double mLati = 0.0;
    double mHeight = 0.0;
    int mId = 0;
    std::vector<CGL_TextChar> mChars;
    uint16_t mTableauId = 0;
    const CGL_FontTableau *mTableau = nullptr;
    double mSize = 0.0;
    double mSize2 = 0.0;
    double mRealSize = 0.0;
    double mWordAngle = 0.0;
    double mStretch = 1.0;
    uint16_t mGrenzeVon = 0;
    uint16_t mGrenzeBis = 0;
    double mRefDistance = 0.0;
    std::vector<CVector2<double>> mBezier;
    uint8_t mStretchMode = 0;
    unsigned mFlags = 0;
    unsigned mKategorie = 0;
    bool mReversed = false;
    bool mWordRotated = false;
    SCharParams *mParams = nullptr;
    int mFilePos = 0;
    double mColor[4] = {1, 1, 1, 1};
    CPixel24 mSelColor{0, 0, 0};

private:
    bool FillParams();
    const CRectT<int> *GlyphRect(const CGL_TextChar &c) const;
    void StretchAbout(double lon, double lat, double factor);
    void ResetToAnchor(bool keepAngles);
};
