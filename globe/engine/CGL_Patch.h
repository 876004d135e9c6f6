#pragma once

#include "CArrayListElem.h"
#include "CDataRect.h"
#include "CVector3.h"

#include <vector>

// Mercator ordinate of the latitude pi - theta (theta in radians).
double AngleTtoM(double theta);

// Turns `count` points by `angle` radians about the unit axis, counter-clockwise when
// seen from the axis tip towards the origin (the rotation of glRotate, in single
// precision).
void RotateVerticesAroundAxis(double angle, const CVector3<double> &axis, CVector3<double> *points, int count);

// One grid of vertices over a rectangle of longitude angle a and latitude angle theta on
// an ellipsoid with equatorial radius A and polar radius B: the vertex of (a, theta) is
// (A cos theta cos a, B sin theta, A cos theta sin a). Column i lies at a0 + i * aStep,
// row j at theta = b0 + pi/2 - j * bStep, so row 0 of b0 = 0 is the north pole. Texture
// coordinate s runs from 1 at column 0 down to 0, t from 0 at row 0 up to 1.
//
// The grid is drawn either directly in immediate mode (one triangle strip per column
// pair) or built into vertex arrays that are drawn as indexed triangle strips; the
// indices are 16-bit, so an array build holds at most 65536 vertices.
class CGL_Patch
{
public:
    static constexpr int kMaxArrayVertices = 65536;

    // Emit the normal from `centre` towards v (normalised unless it is zero), then v.
    static void SetPatchVertex(const CVector3<float> *centre, const CVector3<float> *v);
    static void SetPatchVertex(const CVector3<double> *centre, const CVector3<double> *v);

    // Immediate-mode drawing of an S x T step grid: mode 0 with texture coordinates and
    // normals, any other mode vertices only.
    void DrawPatch(double a0, double b0, double aStep, double bStep, int S, int T, int mode) const;
    // The same grid with vertices only, for selection and feedback rendering.
    void DrawPatchFeedback(double a0, double b0, double aStep, double bStep, int S, int T) const;
    // Appends the (S + 1) * (T + 1) vertices, column by column.
    void GetVerts(double a0, double b0, double aStep, double bStep, int S, int T,
                  std::vector<CVector3<double>> &out) const;
    // The grid computed in single precision as x, y, z triples; *count gets the number of
    // vertices.
    std::vector<float> GetVertexData(float a0, float b0, float aStep, float bStep, int S, int T, int *count) const;

    // Builds the arrays of the mPsegS x mPsegT grid, lifted by the 16-bit heights of
    // `heights` (one sample per vertex in generation order, times `exaggeration`; none
    // when the raster has no pixels) and turned by `rotation` radians about the axis
    // through the patch centre (normals stay those of the unturned grid). Mode 0 also
    // builds normals and texture coordinates. A grid of more than 65536 vertices, a grid
    // without steps or a raster with fewer samples than vertices is refused: false, empty
    // arrays and a trace line.
    bool ArrayMakeDrawElements(CArrayListElem<double> *arrays, double a0, double b0, double aStep, double bStep,
                               double rotation, const CDataRect *heights, double exaggeration, int mode);
    // The build for a web-map tile in spherical Mercator: rows evenly spaced in Mercator
    // ordinate from the north edge pi/2 - b0, the grid stretched by 1/256 beyond the far
    // edges to hide seams, the height of row j and column i from raster row j, column
    // W - 1 - i. Normals and texture coordinates always; no rotation. The four corner
    // vertices replace the corner list. Refused as the plain build, and also when the
    // raster is narrower or lower than the grid.
    bool ArrayMakeDrawElementsSphericalMercator(CArrayListElem<double> *arrays, double a0, double b0, double aStep,
                                                double bStep, double rotation, const CDataRect *heights,
                                                double exaggeration);
    // One indexed triangle strip per column pair; mode 0 with normals and texture
    // coordinates. The caller enables the client arrays. Arrays that do not hold this
    // patch's grid are not drawn.
    void ArrayDrawList(CArrayListElem<double> *arrays, int mode) const;

    static double GetHeight(short h);
    // The sample in row `row` and column width - 1 - `column`.
    static double GetHeight(const CDataRect *raster, int column, int row);

    std::vector<CVector3<double>> mCornerVerts;
    double mRadiusEquator = 0;
    double mRadiusPolar = 0;
    int mPsegS = 0;
    int mPsegT = 0;

private:
    struct Grid {
        std::vector<CVector3<double>> vertices;
        std::vector<CVector3<double>> normals;
        std::vector<float> texCoords;
    };
    // The immediate-mode grid: x and z rounded to single precision, texture coordinates
    // accumulated in single precision.
    Grid MakeGrid(double a0, double b0, double aStep, double bStep, int S, int T, bool withAttributes) const;
    static void EmitStrips(const Grid &grid, int S, int T, bool withAttributes);
    bool PrepareArrays(CArrayListElem<double> *arrays, const CDataRect *heights, const char *who) const;
};
