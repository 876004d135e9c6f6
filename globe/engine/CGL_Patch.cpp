/*
 * Turns a rectangle of longitude and latitude steps into ellipsoid vertices, either sent at once
 * in immediate mode or stored in arrays for indexed strips. MakeGrid feeds DrawPatch and GetVerts,
 * while the ArrayMake methods fill a CArrayListElem, optionally raised by a height raster, that
 * ArrayDrawList draws later. All of them store vertices column by column, so vertex (i, j) has
 * index i * (T + 1) + j, and the strip code depends on it. The array path takes its step counts
 * from mPsegS and mPsegT, which must not change between building and drawing.
 */
#include "CGL_Patch.h"

#include "NRavaveTools.h"
#include "TraceHooks.h"

#include <GL/gl.h>

#include <cmath>
#include <sstream>

namespace {

constexpr double kHalfPi = M_PI / 2.0;

CVector3<double> Normalised(const CVector3<double> &v)
{
    CVector3<double> n = v;
    n.Normalize();
    return n;
}

// Number of 16-bit samples the raster holds; 0 without pixels.
long long HeightSamples(const CDataRect *heights)
{
    if (!heights || !heights->mData || heights->mWidth <= 0 || heights->mHeight <= 0)
        return 0;
    // The cast carries the whole product in 64 bits. A 4 x 4 raster counts 16 samples at 16 bits
    // but 8 at 8 bits.
    return (long long)heights->mWidth * heights->mHeight * heights->mBits / 16;
}

const short *HeightData(const CDataRect *heights)
{
    // A null result means flat ground to the builders, not an error.
    return HeightSamples(heights) > 0 ? reinterpret_cast<const short *>(heights->mData) : nullptr;
}

// Returns false so that a caller can trace the reason and leave in one statement.
bool Refuse(const char *who, const std::string &why)
{
    std::stringstream line;
    line << "***** " << who << ": " << why;
    GlobalDebug(line, TRACE_PATCH2D);
    return false;
}

} // namespace

// Mercator ordinate of the latitude pi - theta: theta = pi is the equator and gives 0, theta = 2
// pi / 3 is 60 degrees and gives about 1.317. The value grows without bound towards the poles.
double AngleTtoM(double theta)
{
    return std::log(std::tan((M_PI - theta) / 2.0 + M_PI / 4.0));
}

// Rotates the points in place by an angle in radians, right-handed about an axis through the
// origin. The axis must have unit length, or the matrix also distorts. About (0, 0, 1), a quarter
// turn takes (1, 0, 0) to (0, 1, 0), within the single precision of the matrix.
void RotateVerticesAroundAxis(double angle, const CVector3<double> &axis, CVector3<double> *points, int count)
{
    const float x = float(axis.x), y = float(axis.y), z = float(axis.z);
    const float c = std::cos(float(angle));
    const float s = std::sin(float(angle));
    const float t = 1.0f - c;
    const float m[3][3] = {
        {t * x * x + c, t * x * y - s * z, t * x * z + s * y},
        {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
        {t * x * z - s * y, t * y * z + s * x, t * z * z + c},
    };
    for (int i = 0; i < count; ++i) {
        // The copy is needed because Set overwrites the point that all three sums read.
        const CVector3<double> p = points[i];
        points[i].Set(m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z, m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z,
                      m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z);
    }
}

void CGL_Patch::SetPatchVertex(const CVector3<float> *centre, const CVector3<float> *v)
{
    // The normal points away from the centre and has to be sent first, because glVertex takes the
    // normal current at that moment. The double version works alike.
    CVector3<float> n = *v - *centre;
    n.Normalize();
    glNormal3f(n.x, n.y, n.z);
    glVertex3f(v->x, v->y, v->z);
}

void CGL_Patch::SetPatchVertex(const CVector3<double> *centre, const CVector3<double> *v)
{
    CVector3<double> n = *v - *centre;
    n.Normalize();
    glNormal3d(n.x, n.y, n.z);
    glVertex3d(v->x, v->y, v->z);
}

// Longitude a grows with i while theta falls with j from b0 + pi / 2: b0 = -45 degrees with 8
// steps of 5.625 runs from 45 degrees down to 0. Texture s falls from 1 to 0 as a grows. Negative
// step counts give an empty grid, and S = 0 gives a single column that makes no strip.
CGL_Patch::Grid CGL_Patch::MakeGrid(double a0, double b0, double aStep, double bStep, int S, int T,
                                    bool withAttributes) const
{
    Grid grid;
    if (S < 0 || T < 0)
        return grid;
    const size_t n = size_t(S + 1) * size_t(T + 1);
    grid.vertices.reserve(n);
    if (withAttributes) {
        grid.normals.reserve(n);
        grid.texCoords.reserve(2 * n);
    }
    const float ds = S > 0 ? 1.0f / float(S) : 0.0f;
    const float dt = T > 0 ? 1.0f / float(T) : 0.0f;
    double a = a0;
    float s = 1.0f;
    for (int i = 0; i <= S; ++i) {
        double theta = b0 + kHalfPi;
        float t = 0.0f;
        for (int j = 0; j <= T; ++j) {
            // x and z are rounded to single precision and y is not, so these vertices can differ
            // in the last digits from those of ArrayMakeDrawElements at the same angles.
            const CVector3<double> v(float(mRadiusEquator * std::cos(theta) * std::cos(a)),
                                     mRadiusPolar * std::sin(theta),
                                     float(mRadiusEquator * std::cos(theta) * std::sin(a)));
            grid.vertices.push_back(v);
            if (withAttributes) {
                grid.normals.push_back(Normalised(v));
                grid.texCoords.push_back(s);
                grid.texCoords.push_back(t);
            }
            theta -= bStep;
            t += dt;
        }
        a += aStep;
        s -= ds;
    }
    return grid;
}

void CGL_Patch::EmitStrips(const Grid &grid, int S, int T, bool withAttributes)
{
    auto send = [&](size_t k) {
        if (withAttributes) {
            // Coordinates and normal go before glVertex, which emits the vertex with the values
            // current then.
            glTexCoord2f(grid.texCoords[2 * k], grid.texCoords[2 * k + 1]);
            glNormal3d(grid.normals[k].x, grid.normals[k].y, grid.normals[k].z);
        }
        glVertex3d(grid.vertices[k].x, grid.vertices[k].y, grid.vertices[k].z);
    };
    // One strip joins columns i and i + 1. With S = 2 and T = 1 the strips are 0, 2, 1, 3 and 2,
    // 4, 3, 5.
    for (int i = 0; i < S; ++i) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int j = 0; j <= T; ++j) {
            send(size_t(i) * (T + 1) + j);
            send(size_t(i + 1) * (T + 1) + j);
        }
        glEnd();
    }
}

void CGL_Patch::DrawPatch(double a0, double b0, double aStep, double bStep, int S, int T, int mode) const
{
    // Mode 0 sends texture coordinates and normals; any other mode sends bare positions.
    const bool withAttributes = mode == 0;
    const Grid grid = MakeGrid(a0, b0, aStep, bStep, S, T, withAttributes);
    if (!grid.vertices.empty())
        EmitStrips(grid, S, T, withAttributes);
}

void CGL_Patch::DrawPatchFeedback(double a0, double b0, double aStep, double bStep, int S, int T) const
{
    DrawPatch(a0, b0, aStep, bStep, S, T, 1);
}

void CGL_Patch::GetVerts(double a0, double b0, double aStep, double bStep, int S, int T,
                         std::vector<CVector3<double>> &out) const
{
    const Grid grid = MakeGrid(a0, b0, aStep, bStep, S, T, false);
    // Appends, so the vertices of several patches can be gathered in one vector.
    out.insert(out.end(), grid.vertices.begin(), grid.vertices.end());
}

// Computes in single precision throughout and returns three floats a vertex. The count is in
// vertices, not floats: 8 x 8 steps give 81 vertices in 243 floats. Negative steps give an empty
// vector and a count of 0.
std::vector<float> CGL_Patch::GetVertexData(float a0, float b0, float aStep, float bStep, int S, int T,
                                            int *count) const
{
    std::vector<float> data;
    if (S >= 0 && T >= 0) {
        data.reserve(size_t(S + 1) * (T + 1) * 3);
        const float A = float(mRadiusEquator), B = float(mRadiusPolar);
        float a = a0;
        for (int i = 0; i <= S; ++i) {
            float theta = b0 + float(kHalfPi);
            for (int j = 0; j <= T; ++j) {
                data.push_back(A * std::cos(theta) * std::cos(a));
                data.push_back(B * std::sin(theta));
                data.push_back(A * std::cos(theta) * std::sin(a));
                theta -= bStep;
            }
            a += aStep;
        }
    }
    if (count)
        *count = int(data.size() / 3);
    return data;
}

bool CGL_Patch::PrepareArrays(CArrayListElem<double> *arrays, const CDataRect *heights, const char *who) const
{
    if (!arrays)
        return false;
    // Cleared before the checks, so a refused build leaves nothing old to draw.
    arrays->Clear();
    if (mPsegS < 1 || mPsegT < 1)
        return Refuse(who, "patch without steps");
    const long long n = (long long)(mPsegS + 1) * (mPsegT + 1);
    if (n > kMaxArrayVertices)
        return Refuse(who, "patch of " + std::to_string(n) + " vertices exceeds the 16-bit index limit");
    // A raster without samples passes and means flat ground; one with too few is refused. A grid
    // of 8 x 8 steps needs 81 samples, so 8 x 8 samples are not enough.
    const long long samples = HeightSamples(heights);
    if (samples > 0 && samples < n)
        return Refuse(who, "height raster of " + std::to_string(samples) + " samples for " + std::to_string(n)
                               + " vertices");
    return true;
}

bool CGL_Patch::ArrayMakeDrawElements(CArrayListElem<double> *arrays, double a0, double b0, double aStep,
                                      double bStep, double rotation, const CDataRect *heights, double exaggeration,
                                      int mode)
{
    if (!PrepareArrays(arrays, heights, "CGL_Patch::ArrayMakeDrawElements"))
        return false;
    const int S = mPsegS, T = mPsegT;
    const size_t n = size_t(S + 1) * (T + 1);
    const bool withAttributes = mode == 0;
    const short *samples = HeightData(heights);
    std::vector<CVector3<double>> vertices(n);
    std::vector<CVector3<double>> normals;
    if (withAttributes) {
        normals.resize(n);
        arrays->mTexCoords.resize(2 * n);
    }
    size_t k = 0;
    for (int i = 0; i <= S; ++i) {
        const double a = a0 + i * aStep;
        for (int j = 0; j <= T; ++j, ++k) {
            const double theta = b0 + kHalfPi - j * bStep;
            // The samples are read in vertex order, column after column, so the raster must hold T
            // + 1 values for each longitude step. The Mercator builder reads its raster by rows
            // instead.
            const double h = samples ? NRavaveTools::HeightToModelspace(samples[k]) * exaggeration : 0.0;
            vertices[k].Set(std::cos(a) * std::cos(theta) * (mRadiusEquator + h), std::sin(theta) * (mRadiusPolar + h),
                            std::sin(a) * std::cos(theta) * (mRadiusEquator + h));
            if (withAttributes) {
                normals[k] = Normalised(vertices[k]);
                arrays->mTexCoords[2 * k] = 1.0f - float(i) / float(S);
                arrays->mTexCoords[2 * k + 1] = float(j) / float(T);
            }
        }
    }
    if (rotation != 0) {
        // The axis runs from the globe's centre through the middle of the patch, at half the steps
        // each way, so the patch turns in place. Heights play no part in choosing it.
        const double ac = a0 + S * aStep / 2.0;
        const double tc = b0 + kHalfPi - T * bStep / 2.0;
        const CVector3<double> axis = Normalised(CVector3<double>(
            mRadiusEquator * std::cos(tc) * std::cos(ac), mRadiusPolar * std::sin(tc),
            mRadiusEquator * std::cos(tc) * std::sin(ac)));
        RotateVerticesAroundAxis(rotation, axis, vertices.data(), int(n));
    }
    arrays->mVertices.reserve(3 * n);
    for (const CVector3<double> &v : vertices)
        arrays->mVertices.insert(arrays->mVertices.end(), {v.x, v.y, v.z});
    for (const CVector3<double> &v : normals)
        arrays->mNormals.insert(arrays->mNormals.end(), {v.x, v.y, v.z});
    // Room for the indices of one strip; ArrayDrawList fills it anew for each column.
    arrays->mIndices.assign(2 * T + 2, 0);
    return true;
}

// Like ArrayMakeDrawElements, but with rows evenly spaced in Mercator ordinate, and the rotation
// is ignored. Here b0 counts down from the north pole and must lie strictly between 0 and pi,
// because the logarithm has no finite value at the poles. The rows run southwards when bStep is
// negative.
bool CGL_Patch::ArrayMakeDrawElementsSphericalMercator(CArrayListElem<double> *arrays, double a0, double b0,
                                                       double aStep, double bStep, double /*rotation*/,
                                                       const CDataRect *heights, double exaggeration)
{
    const char *who = "CGL_Patch::ArrayMakeDrawElementsSphericalMercator";
    // Emptied before the checks, so a refused build leaves no corners from an earlier patch.
    mCornerVerts.clear();
    if (!PrepareArrays(arrays, heights, who))
        return false;
    const int S = mPsegS, T = mPsegT;
    const short *samples = HeightData(heights);
    // PrepareArrays compares only the totals; the lookup below uses rows and columns separately,
    // so each side has to be large enough.
    if (samples && (heights->mWidth < S + 1 || heights->mHeight < T + 1))
        return Refuse(who, "height raster smaller than the grid");
    const int W = samples ? heights->mWidth : 0;
    const size_t n = size_t(S + 1) * (T + 1);
    // Carries the far edges 1/256 beyond the nominal patch: from 45 degrees, 8 steps of -5.625 end
    // near -0.176 instead of 0.
    const double stretch = 257.0 / 256.0;
    const double north = kHalfPi - b0;
    const double south = north + stretch * T * bStep;
    const double yN = std::log(std::tan(north / 2.0 + M_PI / 4.0));
    const double yE = std::log(std::tan(south / 2.0 + M_PI / 4.0));
    arrays->mVertices.reserve(3 * n);
    arrays->mNormals.reserve(3 * n);
    arrays->mTexCoords.reserve(2 * n);
    for (int i = 0; i <= S; ++i) {
        const double a = a0 + i * aStep * stretch;
        for (int j = 0; j <= T; ++j) {
            // Inverts the Mercator ordinate. Halfway between 60 degrees and the equator it gives
            // about 35.3 degrees, not 30. Row 0 takes north directly and so escapes the rounding
            // of the round trip.
            const double latitude = j == 0 ? north : 2.0 * std::atan(std::exp(yN + j * (yE - yN) / T)) - kHalfPi;
            // This angle keeps the sine of the latitude and reverses its cosine, so the point lies
            // half a turn from a.
            const double theta = M_PI - latitude;
            const double h =
                samples ? NRavaveTools::HeightToModelspace(samples[size_t(j) * W + (W - 1 - i)]) * exaggeration : 0.0;
            const CVector3<double> v(std::cos(a) * std::cos(theta) * (mRadiusEquator + h),
                                     std::sin(theta) * (mRadiusPolar + h),
                                     std::sin(a) * std::cos(theta) * (mRadiusEquator + h));
            const CVector3<double> normal = Normalised(v);
            arrays->mVertices.insert(arrays->mVertices.end(), {v.x, v.y, v.z});
            arrays->mNormals.insert(arrays->mNormals.end(), {normal.x, normal.y, normal.z});
            arrays->mTexCoords.push_back(1.0f - float(i) / float(S));
            arrays->mTexCoords.push_back(float(j) / float(T));
            // Adds four corners, heights included, in the order (0, 0), (0, T), (S, 0), (S, T).
            if ((i == 0 || i == S) && (j == 0 || j == T))
                mCornerVerts.push_back(v);
        }
    }
    arrays->mIndices.assign(2 * T + 2, 0);
    return true;
}

void CGL_Patch::ArrayDrawList(CArrayListElem<double> *arrays, int mode) const
{
    const int S = mPsegS, T = mPsegT;
    // Draws nothing when the arrays don't fit the present step counts, as after a refused build.
    if (!arrays || S < 1 || T < 1 || arrays->VertexCount() != (S + 1) * (T + 1))
        return;
    const bool withAttributes = mode == 0;
    if (withAttributes && (arrays->mNormals.size() != arrays->mVertices.size()
                           || arrays->mTexCoords.size() != size_t(2 * arrays->VertexCount())))
        return;
    // Only the pointers are set, so the caller must have enabled the matching client arrays. They
    // still point into the arrays after the return and must not be used once those are freed.
    glVertexPointer(3, GL_DOUBLE, 0, arrays->mVertices.data());
    if (withAttributes) {
        glNormalPointer(GL_DOUBLE, 0, arrays->mNormals.data());
        glTexCoordPointer(2, GL_FLOAT, 0, arrays->mTexCoords.data());
    }
    arrays->mIndices.resize(2 * T + 2);
    for (int i = 0; i < S; ++i) {
        for (int k = 0; k <= T; ++k) {
            // The cast loses nothing for arrays built here, as PrepareArrays keeps the vertex
            // count within the 16-bit limit.
            arrays->mIndices[2 * k] = static_cast<unsigned short>(i * (T + 1) + k);
            arrays->mIndices[2 * k + 1] = static_cast<unsigned short>((i + 1) * (T + 1) + k);
        }
        glDrawElements(GL_TRIANGLE_STRIP, 2 * T + 2, GL_UNSIGNED_SHORT, arrays->mIndices.data());
    }
}

double CGL_Patch::GetHeight(short h)
{
    return NRavaveTools::HeightToModelspace(h);
}

double CGL_Patch::GetHeight(const CDataRect *raster, int column, int row)
{
    const short *samples = HeightData(raster);
    // Outside the raster, or without samples, the height is 0. The column is mirrored as in the
    // Mercator builder, but no exaggeration is applied.
    if (!samples || column < 0 || row < 0 || column >= raster->mWidth || row >= raster->mHeight)
        return 0.0;
    return NRavaveTools::HeightToModelspace(samples[size_t(row) * raster->mWidth + (raster->mWidth - 1 - column)]);
}
