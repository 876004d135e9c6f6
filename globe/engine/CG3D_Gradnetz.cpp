/*
 * Draws the graticule on a sphere of radius 25 and labels it in window coordinates. DrawGradnetz
 * gathers the line pieces of the segments, joins neighbouring pieces into strips, draws them, and
 * leaves the projected labels in mTexts. DrawGradnetzText later picks the nearest visible labels
 * from that list and prints them with the font in mTableau. So the font must be loaded and
 * DrawGradnetz must have run for the same view before the text is drawn.
 */
#include "CG3D_Gradnetz.h"

#include "CGL_EllipsoidPatched.h"
#include "EngineConstants.h"
#include "GlobalMetrics.h"
#include "NColors.h"
#include "TraceHooks.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace {

// 33 points make 32 equal steps, the divisor written out in both drawing functions; change them
// together.
constexpr int kLinePoints = 33;
// Meridians are cut off at this latitude north and south, and parallels beyond it are left out.
constexpr float kLatitudeLimit = 80.0f;
// Limits the meridian labels collected in one DrawGradnetz call; the lines themselves go on
// without labels once it is used up.
constexpr int kMeridianLabelBudget = 180;

// Two angles' circular distance, 0 to 180.
float AngularKey(float a, float b)
{
    while (a < 0)
        a += 360;
    while (a > 360)
        a -= 360;
    while (b < 0)
        b += 360;
    while (b > 360)
        b -= 360;
    const float d = std::fabs(a - b);
    // Takes the short way round: 350 and 10 differ by 340, which gives 20.
    return std::min(d, 360.0f - d);
}

// The pieces of the graticule's lines: by line (its number and the column of a meridian's
// or the row of a parallel's segments), then by the piece's place along the line (the row or
// the column), with the two ends of its span in degrees (north and south, west and east). A
// line on the edge between two rows is drawn by the segments of both.
using Span = std::pair<float, float>;
using GridPieces = std::map<std::pair<int, int>, std::map<int, Span>>;

// The pieces that follow one another without a gap, in their order along the line: each is
// drawn as one strip, since the software renderer pays for every strip, and piece by piece
// the start's whole-globe graticule took 400 of them.
std::vector<std::vector<Span>> Runs(const std::map<int, Span> &pieces)
{
    std::vector<std::vector<Span>> runs;
    int previous = 0;
    for (const auto &[place, span] : pieces) {
        // The map is sorted by place, so a gap shows as a jump: places 3, 4, 5, 8 give the runs
        // 3-4-5 and 8.
        if (runs.empty() || place != previous + 1)
            runs.emplace_back();
        runs.back().push_back(span);
        previous = place;
    }
    return runs;
}

void DrawMeridians(const GridPieces &meridians, float longSpacing)
{
    glColor4f(0.8f, 1.0f, 0.8f, 0.5f);
    glLineWidth(1.0f);
    for (const auto &[line, pieces] : meridians) {
        float m = float(line.first) * longSpacing;
        if (m >= 180.0f)
            m -= 360.0f;
        glPushMatrix();
        // The half turn matches GetEarthScreenKoor, where longitude 0 lies on the negative x axis.
        // Without it the lines would stand opposite their labels.
        glRotated(m + 180.0, 0.0, 1.0, 0.0);
        for (const std::vector<Span> &run : Runs(pieces)) {
            glBegin(GL_LINE_STRIP);
            for (size_t q = 0; q < run.size(); ++q) {
                const auto [top, bottom] = run[q];
                // A piece begins where the one before ended.
                for (int n = q ? 1 : 0; n < kLinePoints; ++n) {
                    // Runs evenly from the piece's northern to its southern latitude, so n = 16 is
                    // the middle. Both ends are hit exactly, which lets the next piece leave out
                    // its first point.
                    const double angle = (top + n * (bottom - top) / 32.0) * kDegToRad;
                    glVertex3d(25.0 * std::cos(angle), 25.0 * std::sin(angle), 0.0);
                }
            }
            glEnd();
        }
        glPopMatrix();
    }
}

void DrawParallels(const GridPieces &parallels, float latSpacing, float w)
{
    glColor4f(0.8f, 0.8f, 1.0f, 0.5f);
    for (const auto &[line, pieces] : parallels) {
        const float p = float(line.first) * latSpacing;
        // The equator is drawn twice as wide; the tolerance spares an exact float comparison with
        // zero.
        glLineWidth(std::fabs(p) < 0.01f ? 2.0f : 1.0f);
        const double radius = 25.0 * std::cos(p * kDegToRad);
        for (std::vector<Span> run : Runs(pieces)) {
            // A circle of latitude turns westward from the eastern end of its first piece.
            std::reverse(run.begin(), run.end());
            glPushMatrix();
            // The span's first value is its western edge; adding w gives the eastern edge, where
            // the strip starts.
            glRotated(run.front().first + 180.0 + w, 0.0, 1.0, 0.0);
            glRotated(90.0, 1.0, 0.0, 0.0);
            // After the quarter turn about x, local -z points along the globe's y axis, so this
            // shift lifts the circle to the height of its latitude.
            glTranslated(0.0, 0.0, -25.0 * std::sin(p * kDegToRad));
            glBegin(GL_LINE_STRIP);
            for (size_t q = 0; q < run.size(); ++q) {
                for (int n = q ? 1 : 0; n < kLinePoints; ++n) {
                    // Piece q starts q widths west of the run's start: with w = 18, q = 1 and n =
                    // 16 the point lies 18 + 9 = 27 degrees west of it.
                    const double a = (double(q) * w + n * (w / 32.0)) * kDegToRad;
                    glVertex3d(radius * std::cos(a), radius * std::sin(a), 0.0);
                }
            }
            glEnd();
            glPopMatrix();
        }
    }
    glLineWidth(1.0f);
}

} // namespace

double CG3D_Gradnetz::Spacing(int level)
{
    static const double spacing[] = {20, 10, 5, 2, 1, 1, 1.0 / 6, 1.0 / 6, 1.0 / 24, 1.0 / 24};
    // The clamp also treats negative levels as level 0. From level 6 lines are 10 minutes apart,
    // from level 8 two and a half minutes.
    return spacing[std::clamp(level, 0, 9)];
}

std::string CG3D_Gradnetz::FormatLabel(float value, EGradTextType type, int level)
{
    const float a = std::fabs(value);
    const int degrees = int(a);
    std::string text = std::to_string(degrees) + '\xb0';
    // Minutes and seconds appear at the levels where Spacing needs them; a negative level shows
    // both. For example, 52.5 as a parallel reads 52°30'N at level 6 and 52°30'00N at level 8.
    const bool minutes = level >= 6 || level < 0;
    const bool seconds = level >= 8 || level < 0;
    if (minutes) {
        const float fraction = (a - float(degrees)) * 60.0f;
        const int m = int(fraction);
        text += (m < 10 ? "0" : "") + std::to_string(m) + "'";
        if (seconds) {
            const int s = int((fraction - float(m)) * 60.0f);
            text += (s < 10 ? "0" : "") + std::to_string(s);
        }
    }
    const char *letters = type == EGRADTEXT_MERIDIAN ? "OW" : "NS";
    // The sign chooses the letter, as the digits come from the absolute value; zero counts as
    // positive and gets O or N.
    text += value >= 0 ? letters[0] : letters[1];
    return text;
}

bool CG3D_Gradnetz::LoadTextTableau()
{
    const bool large = GlobalRetinaScaleFactor() > 1.0f;
    // Picture and table describe the same font and must be switched together.
    const std::string picture = large ? "Resource2x/Fonts/verdana_32.png" : "Resource1x/Fonts/Gradnetz.png";
    const std::string table = large ? "Resource2x/Fonts/verdana_32.bin" : "Resource1x/Fonts/R_Gradnetz.bin";
    if (!mTableau.LoadPngAlpha(picture, table, int(GlobalWindowHeightScaled()), ETEXMODE_NEAREST)) {
        GlobalShowError("*** Fehler beim Laden der Gradnetz-Schrift");
        return false;
    }
    return true;
}

void CG3D_Gradnetz::AddGradnetzText(EGradTextType type, float longitude, float latitude)
{
    SGradnetzText text;
    text.mType = type;
    text.mLongitude = longitude;
    text.mLatitude = latitude;
    mTexts.push_back(text);
}

void CG3D_Gradnetz::GetEarthScreenKoor(const SRavaveParams *params, double longitude, double latitude, float *x,
                                       float *y, float *z)
{
    const double l = longitude * kDegToRad, p = latitude * kDegToRad;
    // Latitude 0, longitude 0 maps to (-25, 0, 0), longitude 90 to (0, 0, 25) and the north pole
    // to (0, 25, 0). DrawMeridians and DrawParallels produce the same frame through their
    // rotations, so a change here must be made there too.
    const double px = float(-25.0 * std::cos(p) * std::cos(l));
    const double py = 25.0 * std::sin(p);
    const double pz = float(25.0 * std::cos(p) * std::sin(l));
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    double wx = 0, wy = 0, wz = 0;
    gluProject(px, py, pz, params->mModelview, params->mProjection, viewport, &wx, &wy, &wz);
    *x = float(wx);
    *y = float(wy);
    if (z)
        *z = float(wz);
}

double CG3D_Gradnetz::GetZ0(const SRavaveParams *params)
{
    // The reference point lies on the z axis of the mModelviewCamera frame, so one depth serves as
    // the limit for every label of the view.
    const double depth = params->mLevel == 0 ? -10.0 : -16.0;
    double wx = 0, wy = 0, wz = 0;
    gluProject(0.0, 0.0, depth, params->mModelviewCamera, params->mProjection, params->mViewport, &wx, &wy, &wz);
    return wz;
}

void CG3D_Gradnetz::GetTextScreenKoor(const SRavaveParams *params, SGradnetzText &text, double z0) const
{
    float x = 0, y = 0, z = 0;
    GetEarthScreenKoor(params, text.mLongitude, text.mLatitude, &x, &y, &z);
    text.mVisible = z0 < z ? 0 : 1;
    if (text.mVisible) {
        // Parallel labels move left and meridian labels up, since gluProject counts y from the
        // bottom. Hidden labels keep the unshifted position.
        if (text.mType == EGRADTEXT_PARALLEL)
            x -= 6.0f;
        else
            y += 6.0f;
    }
    text.mScreenX = x;
    text.mScreenY = y;
}

void CG3D_Gradnetz::DrawGradnetz(const std::set<CSegment> &visible, CGL_EllipsoidPatched **ellipsoids,
                                 const SRavaveParams *params)
{
    // The labels belong to one view; without this they would pile up from call to call.
    mTexts.clear();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // In close or barely tilted views the lines are drawn without a depth test; it is switched on
    // again at the end in every case.
    if (params->mLevel > 5 || params->mTilt < 22.5)
        glDisable(GL_DEPTH_TEST);

    std::set<CSegment> wholeGlobe;
    const std::set<CSegment> *segments = &visible;
    if (params->mLevel == 0) {
        for (int c = 0; c < 20; ++c)
            for (int r = 0; r < 10; ++r)
                wholeGlobe.insert(CSegment(c, r, 0, CSegment::kAnyType));
        segments = &wholeGlobe;
    }

    const int level = std::min(params->mLevel, 9);
    // A negative level or a missing ellipsoid skips the lines and so leaves no labels, but the GL
    // state is still reset below.
    const CGL_EllipsoidPatched *ellipsoid = level >= 0 && ellipsoids ? ellipsoids[level] : nullptr;
    if (ellipsoid && ellipsoid->mPatchesX > 0 && ellipsoid->mPatchesY > 0) {
        const float latSpacing = float(Spacing(level));
        float longSpacing = latSpacing;
        // Meridians crowd together near the poles, so close views there use fewer: at level 5 the
        // 1 degree spacing becomes 4 below a distance of 1000 and 2 below 4000.
        if (std::fabs(params->mFrontLati) > 70.0) {
            if (params->mAbstandErde < 1000.0)
                longSpacing *= 4.0f;
            else if (params->mAbstandErde < 4000.0)
                longSpacing *= 2.0f;
        }
        int budget = kMeridianLabelBudget;
        const float w = 360.0f / float(ellipsoid->mPatchesX);
        const float h = 180.0f / float(ellipsoid->mPatchesY);
        // Each segment adds its pieces of the lines that cross it; a line's pieces in
        // neighbouring segments meet end to end and are drawn together below.
        GridPieces meridians;
        GridPieces parallels;
        for (const CSegment &segment : *segments) {
            if (segment.mLevel != level)
                continue;
            // Rows count down from the north pole and columns east from -180: with h = 18, row 1
            // spans 72 to 54 degrees.
            const float top = 90.0f - float(segment.mY) * h;
            const float bottom = top - h;
            const float west = float(segment.mX) * w - 180.0f;
            const float clampedTop = std::clamp(top, -kLatitudeLimit, kLatitudeLimit);
            const float clampedBottom = std::clamp(bottom, -kLatitudeLimit, kLatitudeLimit);

            // A segment wholly beyond the limit collapses to equal ends and gets no meridians; one
            // from 90 to 72 keeps 80 to 72.
            if (clampedTop != clampedBottom) {
                // The small addition lets an edge that rounding left at 19.9999 still count as 20.
                const int first = int((west + 0.001f) / longSpacing);
                int end = int((west + w + 0.001f) / longSpacing);
                // The 180 degree line is drawn from the column that ends there, because the first
                // column starts counting after -180. With spacing 20, end goes from 9 to 10, and k
                // = 9 gives 180, which wraps to -180.
                if (float(end) * longSpacing >= 180.0f)
                    ++end;
                for (int k = first; k < end; ++k) {
                    float m = float(k) * longSpacing;
                    if (m >= 180.0f)
                        m -= 360.0f;
                    // The column is part of the key, so the rows of one column can join into a
                    // run.
                    meridians[{k, segment.mX}][segment.mY] = {clampedTop, clampedBottom};
                    if (budget > 0)
                        AddGradnetzText(EGRADTEXT_MERIDIAN, m, float(params->mFrontLati));
                    --budget;
                }
            }

            const int firstRow = int((bottom - 0.00136536f) / latSpacing);
            const int lastRow = int((top - 0.00136536f) / latSpacing);
            for (int j = firstRow; j <= lastRow; ++j) {
                const float p = float(j) * latSpacing;
                if (p < -kLatitudeLimit || p > kLatitudeLimit)
                    continue;
                // Here the row is in the key and the column is the place, so neighbours to the
                // east continue the run.
                parallels[{j, segment.mY}][segment.mX] = {west, west + w};
                AddGradnetzText(EGRADTEXT_PARALLEL, float(params->mFrontLong), p);
            }
        }
        DrawMeridians(meridians, longSpacing);
        DrawParallels(parallels, latSpacing, w);
    }

    const double z0 = GetZ0(params);
    for (SGradnetzText &text : mTexts) {
        // Each label sits where its line crosses the view centre's parallel or meridian.
        if (text.mType == EGRADTEXT_MERIDIAN)
            text.mLatitude = float(params->mFrontLati);
        else
            text.mLongitude = float(params->mFrontLong);
        GetTextScreenKoor(params, text, z0);
    }
    // Sets fixed states, not the ones found on entry; texturing stays off.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
}

void CG3D_Gradnetz::DrawGradnetzText(const SRavaveParams *params, bool dark)
{
    // Sorted by distance from the view centre, so the loop below meets the nearest labels first.
    // Emplace keeps the first label of a distance, which folds the copies added by several
    // segments into one. The values are indices into mTexts.
    std::map<float, int> meridians, parallels;
    for (int i = 0; i < int(mTexts.size()); ++i) {
        const SGradnetzText &text = mTexts[size_t(i)];
        if (!text.mVisible)
            continue;
        if (text.mType == EGRADTEXT_MERIDIAN)
            meridians.emplace(AngularKey(text.mLongitude, float(params->mFrontLong)), i);
        else
            parallels.emplace(AngularKey(text.mLatitude, float(params->mFrontLati)), i);
    }
    // Returns before any GL state is touched.
    if (meridians.empty() && parallels.empty())
        return;
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    BindFontTexture();
    for (const std::map<float, int> *labels : {&meridians, &parallels}) {
        int drawn = 0;
        for (const auto &entry : *labels) {
            if (drawn++ == kMaxLabels)
                break;
            const SGradnetzText &text = mTexts[size_t(entry.second)];
            const float value = text.mType == EGRADTEXT_MERIDIAN ? text.mLongitude : text.mLatitude;
            DrawNumber(FormatLabel(value, text.mType, params->mLevel).c_str(), nullptr, entry.second, dark);
        }
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

void CG3D_Gradnetz::DrawNumber(const char *text, const float * /*unused*/, int index, bool dark) const
{
    if (index < 0 || index >= int(mTexts.size()))
        return;
    const int x = int(mTexts[size_t(index)].mScreenX);
    const int y = int(mTexts[size_t(index)].mScreenY);
    // A copy in the contrasting colour, shifted by one pixel in x and y, goes first, so the text
    // on top stays readable on similar ground.
    glColor4fv(dark ? NColors::Grau90s : NColors::Grau10s);
    mTableau.DrawStringRawUc(text, x + 1, y - 1);
    glColor4fv(dark ? NColors::Grau10 : NColors::Grau90);
    mTableau.DrawStringRawUc(text, x, y);
}

void CG3D_Gradnetz::DrawText2D(const char *text, int x, int y) const
{
    mTableau.DrawStringRawUc(text, x, y);
}

void CG3D_Gradnetz::BindFontTexture() const
{
    mTableau.BindTexture();
}
