/*
 * Lays the characters of a globe label onto the sphere and keeps their anchors, quads, selection
 * and file record. A layout first fills the record behind mParams with this label's size, flags
 * and tableau, then sets the anchors in mChars and has the characters build their quads, which
 * drawing and the corner queries read. Until both mTableau and mParams are set, a layout does
 * nothing. Stretching and RotateSelected move anchors without rebuilding quads, so a layout has to
 * follow them. RotateWord works the other way: it turns finished quads and derives the anchors
 * from them.
 */
#include "CGL_TextString.h"

#include "CGL_FontTableau.h"
#include "CGL_Patch.h"
#include "CGL_TextObject.h"
#include "CStr.h"
#include "EngineConstants.h"
#include "NStringTool.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// While this is null, CalcRealSize works with a label size factor of 1.
const SRavaveParams *CGL_TextString::mRavaveParams = nullptr;

namespace {

// Interface text of each label category; categories from 23 on have none.
constexpr unsigned kCategoryTexts[] = {109, 110, 110, 110, 111, 112, 113, 114, 115, 116, 117, 118,
                                       119, 120, 121, 122, 123, 123, 123, 124, 125, 71, 127};

// Little-endian fields of a string-list record.
uint32_t ReadLe(CFileIO *file, int bytes)
{
    unsigned char b[4] = {0, 0, 0, 0};
    file->ReadBytes(b, bytes);
    uint32_t value = 0;
    // Starts at the highest byte so that the first byte in the file ends up lowest: 34 12 gives
    // 0x1234. `bytes` may be at most 4, the size of the buffer.
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | b[i];
    return value;
}

float ReadFloat(CFileIO *file)
{
    const uint32_t bits = ReadLe(file, 4);
    float value;
    // The bits are copied, because reading an integer through a float pointer would break the C++
    // aliasing rules.
    std::memcpy(&value, &bits, 4);
    return value;
}

void WriteLe(CFileIO *file, uint32_t value, int bytes)
{
    // Keeps the low `bytes` bytes and drops the rest, so callers have to stay in range: 300
    // written as one byte would come out as 44.
    unsigned char b[4];
    for (int i = 0; i < bytes; ++i)
        b[i] = static_cast<unsigned char>(value >> (8 * i));
    file->WriteBytes(b, bytes);
}

void WriteFloat(CFileIO *file, double value)
{
    const float f = float(value);
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    WriteLe(file, bits, 4);
}

// The binomial coefficients C(n, k), k = 0 .. n, from Pascal's triangle in double: exact
// far beyond the 170 points where a factorial table overflows, and finite for all 255.
std::vector<double> BinomialRow(int n)
{
    std::vector<double> row(size_t(n) + 1, 0.0);
    row[0] = 1.0;
    // Running k downwards lets one row be updated in place, as row[k - 1] still holds the value of
    // the previous row: 1 2 1 becomes 1 3 3 1.
    for (int i = 1; i <= n; ++i)
        for (int k = i; k > 0; --k)
            row[size_t(k)] += row[size_t(k - 1)];
    return row;
}

} // namespace

const CRectT<int> *CGL_TextString::GlyphRect(const CGL_TextChar &c) const
{
    return &mTableau->mRects[c.mChar];
}

// Refills the parameter record before a layout, because the record lies outside the label and may
// hold other values by then. A rolled-over label is laid out 1.2 times larger while mRealSize
// itself stays unchanged.
bool CGL_TextString::FillParams()
{
    if (!mParams || !mTableau)
        return false;
    mParams->mScale = mRealSize * ((mState & kRolledOver) ? 1.2 : 1.0);
    mParams->mFlags = mFlags;
    mParams->mTableau = mTableau;
    mParams->mHeight = mHeight;
    return true;
}

void CGL_TextString::Init(const char *text, const CGL_FontTableau *tableau, double lon, double lat, double size)
{
    mSize = mRealSize = size;
    mTableau = tableau;
    // A null text gives an empty label, and a longer one is cut after 255 characters.
    const size_t length = text ? std::min(std::strlen(text), size_t(kMaxChars)) : 0;
    mChars.assign(length, CGL_TextChar());
    for (size_t i = 0; i < length; ++i)
        mChars[i].mChar = static_cast<unsigned char>(text[i]);
    mLong = lon;
    mLati = lat;
    ResetToAnchor(false);
    CalcVertexParams(true);
}

// Leaves the characters stacked on one point, so the callers follow it with a full layout that
// spreads them out again.
void CGL_TextString::ResetToAnchor(bool keepAngles)
{
    for (CGL_TextChar &c : mChars) {
        c.mLong = mLong;
        c.mLati = mLati;
        if (!keepAngles)
            c.mAngle = 0.0;
    }
}

void CGL_TextString::NewKoors(double lon, double lat)
{
    mLong = lon;
    mLati = lat;
    ResetToAnchor(false);
    CalcVertexParams(true);
}

void CGL_TextString::AddKoors(double dlon, double dlat)
{
    mLong += dlon;
    mLati += dlat;
    // The angles are kept here, unlike in NewKoors, because the first character's angle sets the
    // direction of the line; a slanted label stays slanted when moved.
    ResetToAnchor(true);
    CalcVertexParams(true);
}

void CGL_TextString::CalcVertexParams(bool all)
{
    if (!FillParams() || mChars.empty())
        return;
    // Runs before the quads are built, since it sets the anchors and angles they are built from.
    if (mFlags & 0x400)
        ModifyBezierNormal();
    // Both bits together select the right-aligned layout; 0x800 alone means a full left-aligned
    // one.
    if ((mFlags & 0x1800) == 0x1800) {
        CalcVertexParamsRight();
        return;
    }
    const bool relayout = all || (mState & kRelayout) || (mFlags & 0x800);
    double line = mChars[0].mLati;
    for (size_t i = 0; i < mChars.size(); ++i) {
        CGL_TextChar &c = mChars[i];
        mParams->mRect = GlyphRect(c);
        c.mFlags |= CGL_TextChar::kShown;
        // Gives the quad at the present anchor. In a full layout the first character stays where
        // it is and the others are moved below, then built a second time at their new place.
        c.CalcVertexParams(mParams);
        if (!relayout || i == 0)
            continue;
        CGL_TextChar &previous = mChars[i - 1];
        // A slash ends the line: the character after it goes back to the first character's
        // longitude, one character height lower, and the slash itself is hidden.
        if (previous.mChar == '/') {
            c.mLong = mChars[0].mLong;
            line -= c.CalcHeight(mParams);
            previous.mFlags &= ~(CGL_TextChar::kShown | CGL_TextChar::kShown2);
            c.mLati = line;
        } else {
            // Neighbours are half of both widths apart, so widths of 2 and 4 degrees give a step
            // of 3. The latitude part is scaled by the cosine because widths are in degrees of
            // longitude, which shrink towards the poles: at latitude 60 and angle 90 the step of 3
            // raises the latitude by 1.5.
            const double d = (previous.mWidth + c.CalcWidth(mParams)) / 2.0;
            const double alpha = mChars[0].mAngle * kDegToRad;
            c.mLong = previous.mLong + d * std::cos(alpha);
            c.mLati = previous.mLati + d * std::sin(alpha) * std::cos(previous.mLati * kDegToRad);
        }
        c.CalcVertexParams(mParams);
    }
    mState &= ~kRelayout;
    if (mWordRotated) {
        // The word turn is applied again to the new layout, not added to it.
        const double angle = mWordAngle;
        // RotateWord adds its angle to mWordAngle, so the sum starts from 0 here; otherwise a turn
        // of 30 would be stored as 60 after this layout.
        mWordAngle = 0.0;
        RotateWord(angle, true);
        mWordAngle = angle;
    }
}

// Works from the last character back to the first, with the last one keeping its anchor as the
// right edge. The character's own angle plays no part in the placing, so the lines run along a
// parallel.
void CGL_TextString::CalcVertexParamsRight()
{
    if (!FillParams() || mChars.empty())
        return;
    const int last = int(mChars.size()) - 1;
    double line = mChars[size_t(last)].mLati;
    for (int i = last; i >= 0; --i) {
        CGL_TextChar &c = mChars[size_t(i)];
        mParams->mRect = GlyphRect(c);
        c.mFlags |= CGL_TextChar::kShown;
        if (i < last) {
            CGL_TextChar &next = mChars[size_t(i + 1)];
            // Going backwards, a slash means that this character ends the line above: it takes the
            // last character's longitude and the line rises by its height.
            if (next.mChar == '/') {
                c.mLong = mChars[size_t(last)].mLong;
                line += c.CalcHeight(mParams);
                next.mFlags &= ~(CGL_TextChar::kShown | CGL_TextChar::kShown2);
            } else {
                // With the next character at 10 and 2 wide, a character 4 wide lands at 10 - 1 - 2
                // = 7.
                c.mLong = next.mLong - next.mWidth / 2.0 - c.CalcWidth(mParams) / 2.0;
            }
            c.mLati = line;
        }
        c.CalcVertexParams(mParams);
    }
    mState &= ~kRelayout;
}

// Samples the curve at evenly spaced t, which does not give evenly spaced points; the length
// fraction in z lets ModifyBezierNormal place glyphs by distance instead. Without control points
// the result is 2000 zero points, and a single control point gives the same point throughout.
void CGL_TextString::EvaluateBezier(const std::vector<CVector2<double>> &control,
                                    std::vector<CVector3<double>> &curve)
{
    curve.assign(kCurvePoints, CVector3<double>());
    if (control.empty())
        return;
    const int n = int(control.size()) - 1;
    const std::vector<double> binomial = BinomialRow(n);
    std::vector<double> up(size_t(n) + 1), down(size_t(n) + 1);
    // The steps are summed in float, so the last t may miss 1 by a little.
    const float step = 1.0f / float(kCurvePoints - 1);
    float t = 0.0f;
    for (int i = 0; i < kCurvePoints; ++i, t += step) {
        // Bernstein weights C(n, k) t^k (1 - t)^(n - k).
        up[0] = down[0] = 1.0;
        for (int k = 1; k <= n; ++k) {
            up[size_t(k)] = up[size_t(k - 1)] * t;
            down[size_t(k)] = down[size_t(k - 1)] * (1.0 - double(t));
        }
        double x = 0.0, y = 0.0;
        for (int k = 0; k <= n; ++k) {
            const double w = binomial[size_t(k)] * up[size_t(k)] * down[size_t(n - k)];
            x += w * control[size_t(k)].x;
            y += w * control[size_t(k)].y;
        }
        curve[size_t(i)].Set(x, y, 0.0);
    }
    // The third component: the chord length along the curve as a fraction of the whole.
    float length = 0.0f;
    for (int i = 1; i < kCurvePoints; ++i) {
        const double dx = curve[size_t(i)].x - curve[size_t(i - 1)].x, dy = curve[size_t(i)].y - curve[size_t(i - 1)].y;
        length += float(std::sqrt(dx * dx + dy * dy));
        curve[size_t(i)].z = length;
    }
    // A curve without length keeps z at 0, which avoids dividing by zero. Otherwise the last point
    // gets exactly 1.
    if (length != 0.0f)
        for (CVector3<double> &p : curve)
            p.z = float(p.z) / length;
}

void CGL_TextString::ModifyBezierNormal()
{
    if (mBezier.empty() || !mTableau || mChars.empty())
        return;
    std::vector<CVector3<double>> curve;
    EvaluateBezier(mBezier, curve);

    const double total = Width();
    double sum = 0.0;
    int start = 1;
    for (int c = 0; c < Count(); ++c) {
        const int width = GlyphRect(mChars[size_t(c)])->Width();
        const double fraction = total > 0 ? (sum + width / 2.0) / total : 0.0;
        sum += width;
        // If no point reaches the fraction, the glyph goes to the last curve point.
        int k = kCurvePoints - 1;
        for (int i = start; i <= kCurvePoints - 2; ++i) {
            if (curve[size_t(i)].z >= fraction) {
                k = i;
                // The fractions do not decrease from one glyph to the next, so the search goes on
                // from here, and two glyphs cannot find the same point.
                start = i + 1;
                break;
            }
        }
        GetBezierLongLat(this, c, CSafeArray<CVector3<double>>(curve.data(), kCurvePoints), k);
    }
}

// Takes the direction at point k from its two neighbours, then shifts the anchor so that the
// turned glyph fits the curve there.
void CGL_TextString::GetBezierLongLat(CGL_TextString *string, int charIndex, CSafeArray<CVector3<double>> curve,
                                      int k)
{
    // At either end of the curve the neighbour is the end point itself.
    const CVector3<double> &previous = curve[std::max(k - 1, 0)];
    const CVector3<double> &next = curve[std::min(k + 1, curve.Count() - 1)];
    const CVector3<double> &point = curve[k];
    float m = 0.0f;
    const float r = float(GetRotationAngle(&m, float(previous.x), float(previous.y), float(next.x), float(next.y)));
    CGL_TextChar &c = string->mChars[size_t(charIndex)];
    c.mAngle = r;
    const CRectT<int> *rect = string->GlyphRect(c);
    const float h = float(rect->Height() * string->mRealSize);
    const float w = float(rect->Width() * string->mRealSize);
    const float rad = float(r * kDegToRad);
    // Longitude offsets are divided by m, the mean cosine of the neighbours' latitudes, to make up
    // for the shorter degrees. On a level stretch (r = 0) the two width terms cancel and the
    // anchor lies at the point's longitude, one glyph height h above it.
    c.mLong = float(point.x) - ((h * std::sin(rad) - w / 2) / m + (w / 2) * std::cos(rad) / m);
    c.mLati = float(point.y) + h * std::cos(rad) - (w / 2) * std::sin(rad);
}

void CGL_TextString::StoreBezierCurve(const CVector2<double> *points, int count)
{
    // The limit of 255 matches the single byte in which Save writes the number of points.
    mBezier.assign(points, points + std::clamp(count, 0, 255));
}

void CGL_TextString::DeleteBezier()
{
    mBezier.clear();
}

// Scales the distances between anchors, not the glyphs: with the pivot at 1 and a factor of 2, an
// anchor at 3 moves to 5.
void CGL_TextString::StretchAbout(double lon, double lat, double factor)
{
    for (CGL_TextChar &c : mChars) {
        c.mLong = lon + (c.mLong - lon) * factor;
        c.mLati = lat + (c.mLati - lat) * factor;
    }
}

// The pivot is the mean of the anchors, which therefore stays in place.
void CGL_TextString::StretchMitte(double factor)
{
    if (mChars.empty())
        return;
    double lon = 0, lat = 0;
    for (const CGL_TextChar &c : mChars) {
        lon += c.mLong;
        lat += c.mLati;
    }
    StretchAbout(lon / Count(), lat / Count(), factor);
}

void CGL_TextString::StretchLeft(double factor)
{
    if (!mChars.empty())
        StretchAbout(mChars.front().mLong, mChars.front().mLati, factor);
}

void CGL_TextString::StretchRight(double factor)
{
    if (!mChars.empty())
        StretchAbout(mChars.back().mLong, mChars.back().mLati, factor);
}

void CGL_TextString::Stretch(double factor)
{
    // Modes other than 2, 3 and 4 leave the label as it is.
    switch (mStretchMode) {
    case 2:
        StretchMitte(factor);
        break;
    case 3:
        StretchLeft(factor);
        break;
    case 4:
        StretchRight(factor);
        break;
    default:
        break;
    }
}

// Turns the finished quads about the line from the globe's centre through the middle of the label,
// so the corners stay on the sphere. The label must have been laid out before.
void CGL_TextString::RotateWord(double angle, bool all)
{
    if (!mParams)
        return;
    mParams->mFlags = mFlags;
    mWordAngle += angle;
    CVector3<double> axis;
    // The corners of the whole word are summed even when just the selected characters turn, so
    // these swing about the word's middle and not their own.
    for (const CGL_TextChar &c : mChars)
        for (const CVector3<double> &v : c.mVertex)
            axis = axis + v;
    axis.Normalize();
    for (CGL_TextChar &c : mChars) {
        if (!all && !(c.mFlags & CGL_TextChar::kSelected))
            continue;
        RotateVerticesAroundAxis(angle * kDegToRad, axis, c.mVertex, 4);
        // The anchor is taken from the turned corners, or it would still name the old place.
        c.CalcLongLat(mParams);
    }
    mWordRotated = true;
}

// Turns fresh quads by the stored angle and leaves that angle as it was. Calling it twice without
// a layout in between turns the quads twice.
void CGL_TextString::RotateWord()
{
    if (!mWordRotated)
        return;
    const double angle = mWordAngle;
    mWordAngle = 0.0;
    RotateWord(angle, true);
    mWordAngle = angle;
}

// Drops the character angles as well. The new size lasts until CalcRealSize next replaces it,
// which does not happen while kFixedSize is set.
void CGL_TextString::ScaleWord(float factor)
{
    mRealSize *= factor;
    ResetToAnchor(false);
    CalcVertexParams(true);
}

// Swaps just the character codes: ABC becomes CBA while anchors, angles and selection stay at
// their positions. A second call restores the label. The quads still belong to the old glyphs
// until the next layout.
void CGL_TextString::Reverse()
{
    const int n = Count();
    for (int i = 0; i < n / 2; ++i)
        std::swap(mChars[size_t(i)].mChar, mChars[size_t(n - 1 - i)].mChar);
    for (CGL_TextChar &c : mChars)
        c.mFlags ^= CGL_TextChar::kTurned;
    mReversed = !mReversed;
}

void CGL_TextString::RotateSelected(ERotAngle kind, double amount, bool all)
{
    // fmod keeps the sign of its first argument, so -30 needs the extra 360 to become 330, while
    // 370 gives 10 directly.
    auto wrap = [](double a) {
        a = std::fmod(a, 360.0);
        return a < 0 ? a + 360.0 : a;
    };
    for (CGL_TextChar &c : mChars) {
        if (!all && !(c.mFlags & CGL_TextChar::kSelected))
            continue;
        switch (kind) {
        case EROT_LONGITUDE:
            c.mLong += amount;
            break;
        case EROT_LATITUDE:
            c.mLati += amount;
            break;
        case EROT_ANGLE:
            c.mAngle = wrap(c.mAngle + amount);
            mWordAngle = wrap(mWordAngle + amount);
            break;
        default:
            return;
        }
    }
}

void CGL_TextString::DeselectAll()
{
    for (CGL_TextChar &c : mChars)
        c.mFlags &= ~CGL_TextChar::kSelected;
}

void CGL_TextString::SelectFirst()
{
    DeselectAll();
    if (!mChars.empty())
        mChars.front().mFlags |= CGL_TextChar::kSelected;
}

// Searches from the end, so with several characters selected the last one counts. Without `clear`
// the selection grows instead of moving; if nothing is selected, nothing happens.
void CGL_TextString::SelectNext(bool clear)
{
    for (int i = Count() - 1; i >= 0; --i) {
        if (mChars[size_t(i)].mFlags & CGL_TextChar::kSelected) {
            // Clearing has to come first: in a label of one character the neighbour is the
            // character itself, which would otherwise end up unselected.
            if (clear)
                mChars[size_t(i)].mFlags &= ~CGL_TextChar::kSelected;
            mChars[size_t((i + 1) % Count())].mFlags |= CGL_TextChar::kSelected;
            return;
        }
    }
}

void CGL_TextString::SelectPrev(bool clear)
{
    for (int i = 0; i < Count(); ++i) {
        if (mChars[size_t(i)].mFlags & CGL_TextChar::kSelected) {
            if (clear)
                mChars[size_t(i)].mFlags &= ~CGL_TextChar::kSelected;
            // Adding the count keeps the index from going negative: from 0 in a label of 5 it
            // wraps to 4.
            mChars[size_t((i + Count() - 1) % Count())].mFlags |= CGL_TextChar::kSelected;
            return;
        }
    }
}

void CGL_TextString::ClearSelected()
{
    mState &= ~kSelectedString;
    DeselectAll();
}

// Replaces mRealSize from the nominal sizes; the quads follow at the next layout.
void CGL_TextString::CalcRealSize(double distance, double scale)
{
    if (mState & kFixedSize)
        return;
    double d;
    // Interpolates between mSize2 at mGrenzeVon and mSize at mGrenzeBis; equal limits would divide
    // by zero and take the other branch. With sizes 30 and 12, limits 100 and 300 and a distance
    // of 200, d is (18 * 100 / 200 + 12) / 3 = 7. Distances outside the limits are not clamped.
    if ((mFlags & 0x200) && mGrenzeBis != mGrenzeVon)
        d = ((mSize - mSize2) * (distance - mGrenzeVon) / (mGrenzeBis - mGrenzeVon) + mSize2) / 3.0;
    else
        d = scale * mSize / 50.0;
    const double factor = mRavaveParams ? mRavaveParams->mLabelSizeFactor : 1.0;
    mRealSize = factor * 1.2 * d;
}

std::string CGL_TextString::GetKategorie() const
{
    if (mKategorie >= sizeof(kCategoryTexts) / sizeof(kCategoryTexts[0]))
        return std::string();
    return CStr::t(kCategoryTexts[mKategorie]);
}

void CGL_TextString::TestKategorie()
{
    // Load turns a missing category into 5, so such a label with tableau 2 ends up as 8 here too.
    if (mKategorie == 5 && mTableauId == 2)
        mKategorie = 8;
}

bool CGL_TextString::Compare(const char *query) const
{
    std::string text = GetString();
    std::string wanted = query ? query : "";
    // Only the first letters are folded: umlauts to their base letter, upper case.
    if (!text.empty())
        NStringTool::RemoveUmlaut(&text[0], true);
    if (!wanted.empty())
        NStringTool::RemoveUmlaut(&wanted[0], true);
    // Queries of one or two letters must equal the whole label, while longer ones match its
    // beginning: "Rom" finds "Rome", but "Ro" does not. An empty query matches just an empty
    // label.
    if (wanted.size() <= 2)
        return text == wanted;
    return text.compare(0, wanted.size(), wanted) == 0;
}

std::string CGL_TextString::GetString() const
{
    std::string text;
    for (const CGL_TextChar &c : mChars)
        text += char(c.mChar);
    return text;
}

std::string CGL_TextString::GetSearchString() const
{
    std::string text;
    for (size_t i = 0; i < mChars.size(); ++i) {
        const unsigned char c = mChars[i].mChar;
        if (c == '/' || (c >= '0' && c <= '9') || c == 158 || c == 159)
            continue;
        // A hyphen directly before a line break is dropped with the break, which joins the word
        // again: "Frank-/furt" gives "Frankfurt". Other hyphens stay.
        if (c == '-' && i + 1 < mChars.size() && mChars[i + 1].mChar == '/')
            continue;
        // Compares with the text gathered so far, so the space after a skipped number goes too:
        // "12 Rom" gives "Rom".
        if (c == ' ' && text.empty())
            continue;
        text += char(c);
    }
    return text;
}

// Lays the label out first so that the corners are current. Leaves both results untouched for an
// empty label.
void CGL_TextString::GetMiddle(double *lon, double *lat)
{
    CalcVertexParams(false);
    if (mChars.empty() || !mParams)
        return;
    mChars[mChars.size() / 2].CalcLongLat(mParams, 1, lon, lat);
}

// Writes five entries per character, the four corners and then their mean, so `out` needs room for
// 5 * Count() entries: 15 for three characters.
void CGL_TextString::CalcLongLat(CVector2<double> *out) const
{
    if (!mParams)
        return;
    for (const CGL_TextChar &c : mChars) {
        double sumLon = 0, sumLat = 0;
        for (int corner = 0; corner < 4; ++corner) {
            c.CalcLongLat(mParams, corner, &out->x, &out->y);
            sumLon += out->x;
            sumLat += out->y;
            ++out;
        }
        out->x = sumLon / 4;
        out->y = sumLat / 4;
        ++out;
    }
}

bool CGL_TextString::RectIntersect(const CRectT<double> *rect) const
{
    if (!mParams)
        return false;
    for (const CGL_TextChar &c : mChars)
        for (int corner = 0; corner < 4; ++corner) {
            double lon = 0, lat = 0;
            c.CalcLongLat(mParams, corner, &lon, &lat);
            // Tests corner points, not areas; `top` has to hold the smaller latitude and `bottom`
            // the larger.
            if (lon >= rect->left && lon <= rect->right && lat >= rect->top && lat <= rect->bottom)
                return true;
        }
    return false;
}

// The corners run round the label: top-west, top-east, bottom-east, bottom-west. An empty label
// leaves `out` unchanged.
void CGL_TextString::GetFrameVerts(CVector3<double> *out) const
{
    if (mChars.empty())
        return;
    out[0] = mChars.front().mVertex[1];
    out[1] = mChars.back().mVertex[0];
    out[2] = mChars.back().mVertex[2];
    out[3] = mChars.front().mVertex[3];
}

// The pointers lead into mChars and become invalid when characters are added or replaced.
void CGL_TextString::GetFrameVerts(const CVector3<double> **out) const
{
    if (mChars.empty())
        return;
    out[0] = &mChars.front().mVertex[1];
    out[1] = &mChars.back().mVertex[0];
    out[2] = &mChars.back().mVertex[2];
    out[3] = &mChars.front().mVertex[3];
}

// Runs along the top edge from first to last character and back along the bottom, which gives 2n +
// 2 points, so 8 for three characters. The pointers hold as long as mChars is not changed.
std::vector<const CVector3<double> *> CGL_TextString::GetVertList(int *count) const
{
    std::vector<const CVector3<double> *> list;
    if (!mChars.empty()) {
        for (const CGL_TextChar &c : mChars)
            list.push_back(&c.mVertex[1]);
        list.push_back(&mChars.back().mVertex[0]);
        for (auto c = mChars.rbegin(); c != mChars.rend(); ++c)
            list.push_back(&c->mVertex[2]);
        list.push_back(&mChars.front().mVertex[3]);
    }
    if (count)
        *count = int(list.size());
    return list;
}

// Sums the glyph widths in tableau units, without mRealSize; the overload with an index includes
// it.
int CGL_TextString::Width() const
{
    int width = 0;
    if (mTableau)
        for (const CGL_TextChar &c : mChars)
            width += GlyphRect(c)->Width();
    return width;
}

// Needs a tableau and a valid index, as neither is checked.
double CGL_TextString::Width(int index) const
{
    return GlyphRect(mChars[size_t(index)])->Width() * mRealSize;
}

double CGL_TextString::Height(int index) const
{
    return GlyphRect(mChars[size_t(index)])->Height() * mRealSize;
}

double CGL_TextString::GetRotationAngle(float *m, float lon1, float lat1, float lon2, float lat2)
{
    *m = float((LatCos(lat1) + LatCos(lat2)) / 2.0);
    // Equal latitudes give 0 at once. Otherwise the latitude step is divided by the mean cosine:
    // near latitude 60, where m is about 0.5, steps of 1 in longitude and 0.5 in latitude give
    // about 45 degrees.
    if (lat2 - lat1 == 0.0f)
        return 0.0;
    return std::atan2((lat2 - lat1) / *m, lon2 - lon1) / kDegToRad;
}

double CGL_TextString::LatCos(double latitude)
{
    return std::fabs(std::cos(latitude * kDegToRad));
}

void CGL_TextString::Draw() const
{
    if (!mTableau)
        return;
    mTableau->BindTexture();
    // The outline helper turns texturing back on and sets white when it is done, so the glyphs can
    // be drawn straight after it.
    if (mState & kSelectedString)
        DrawRectBox();
    for (const CGL_TextChar &c : mChars)
        c.Draw(mTableau);
}

void CGL_TextString::DrawRectBox() const
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
    glLineWidth(1.0f);
    int count = 0;
    const std::vector<const CVector3<double> *> outline = GetVertList(&count);
    CGL_TextObject::DrawRectBox(outline.data(), count);
}

void CGL_TextString::DrawSingleRects() const
{
    glLineWidth(1.0f);
    for (const CGL_TextChar &c : mChars)
        c.DrawRectBox();
}

void CGL_TextString::DrawFilledRect() const
{
    if (mChars.empty())
        return;
    // A triangle strip needs the corners in zigzag order, top pair then bottom pair; the order
    // round the edge would make the triangles cross.
    const CVector3<double> *corners[4] = {&mChars.back().mVertex[0], &mChars.front().mVertex[1],
                                          &mChars.back().mVertex[2], &mChars.front().mVertex[3]};
    glBegin(GL_TRIANGLE_STRIP);
    for (const CVector3<double> *v : corners)
        glVertex3d(v->x, v->y, v->z);
    glEnd();
}

void CGL_TextString::DrawColorRect() const
{
    glColor3ub(mSelColor.r, mSelColor.g, mSelColor.b);
    for (const CGL_TextChar &c : mChars)
        c.DrawColorRect();
}

void CGL_TextString::SetMaterial(const CPixel32 *pixel)
{
    mColor[0] = pixel->r / 255.0;
    mColor[1] = pixel->g / 255.0;
    mColor[2] = pixel->b / 255.0;
    mColor[3] = pixel->a / 255.0;
}

// Takes over the characters and layout settings under a new id. The target keeps its own mParams,
// state, mLong and mLati, so mParams has to be set before the copy can be laid out.
void CGL_TextString::Copy(const CGL_TextString *source)
{
    mId = source->mId + 10000;
    mTableau = source->mTableau;
    mTableauId = source->mTableauId;
    mSize = source->mSize;
    mSize2 = source->mSize2;
    mRealSize = source->mRealSize;
    mWordAngle = source->mWordAngle;
    mGrenzeVon = source->mGrenzeVon;
    mGrenzeBis = source->mGrenzeBis;
    mRefDistance = source->mRefDistance;
    mBezier = source->mBezier;
    mStretchMode = source->mStretchMode;
    mFlags = source->mFlags;
    mChars = source->mChars;
}

void CGL_TextString::ReadFloatToDouble(CFileIO *file, double *value)
{
    *value = ReadFloat(file);
}

void CGL_TextString::ReadFloatToDouble(CFileIO *file, double *values, int count)
{
    for (int i = 0; i < count; ++i)
        values[i] = ReadFloat(file);
}

// The version decides which fields exist: 257 has two flag bytes and no category, 258 adds the
// category, and 259 adds mSize2 and the optional colour. The caller uses the returned id to set
// mTableau.
int CGL_TextString::Load(CFileIO *file, int version, SCharParams *params)
{
    mBezier.clear();
    mFilePos = file->GetReadPos();
    mId = mFilePos + 100000;
    const int count = int(ReadLe(file, 2));
    mFlags = ReadLe(file, version == 257 ? 2 : 4);
    mTableauId = uint16_t(ReadLe(file, 2));
    ReadFloatToDouble(file, &mSize);
    if (version >= 259)
        ReadFloatToDouble(file, &mSize2);
    mGrenzeVon = uint16_t(ReadLe(file, 2));
    mGrenzeBis = uint16_t(ReadLe(file, 2));
    ReadFloatToDouble(file, &mRefDistance);
    const int curvePoints = int(ReadLe(file, 1));
    mStretchMode = uint8_t(ReadLe(file, 1));
    mKategorie = version >= 258 ? ReadLe(file, 4) : 0;
    if (version >= 259 && (mFlags & 0x10000))
        ReadFloatToDouble(file, mColor, 4);

    // Every character of the record is read, so the next record starts right; at most
    // 255 are kept.
    mChars.clear();
    for (int i = 0; i < count; ++i) {
        CGL_TextChar c;
        c.mChar = static_cast<unsigned char>(ReadLe(file, 1));
        ReadFloatToDouble(file, &c.mLong);
        ReadFloatToDouble(file, &c.mLati);
        ReadFloatToDouble(file, &c.mAngle);
        if (i < kMaxChars)
            mChars.push_back(c);
    }
    for (int i = 0; i < curvePoints; ++i) {
        CVector2<double> p;
        ReadFloatToDouble(file, &p.x);
        ReadFloatToDouble(file, &p.y);
        mBezier.push_back(p);
    }
    // A label that is laid out anew needs no curve. The points are still read above, so the file
    // position is right for the next record.
    if (mFlags & 0x800)
        mBezier.clear();
    if (!mChars.empty()) {
        mLong = mChars.front().mLong;
        mLati = mChars.front().mLati;
    }

    // Limits up to 400 are cleared here and then set again from mGrenzeBis below: 300 with 900
    // becomes 0 and then 200, 150 with 500 becomes 100, and with an upper limit of 400 or less it
    // stays 0.
    if (mGrenzeVon <= 400)
        mGrenzeVon = 0;
    if (mKategorie == 0)
        mKategorie = 5;
    // Comes after the default of 5, so the flag wins over whatever the record holds.
    if (mFlags & 0x2000)
        mKategorie = 21;
    if (mFlags & 0x200000)
        mState |= kFixedSize;
    // Packs the low 24 bits of the id into the colour: position 31072 gives id 131072, or
    // 0x020000, and so the colour 2, 0, 0.
    mSelColor.Set(static_cast<unsigned char>(mId >> 16), static_cast<unsigned char>(mId >> 8),
                  static_cast<unsigned char>(mId));
    if (mGrenzeBis >= 801 && mGrenzeVon <= 199)
        mGrenzeVon = 200;
    else if (mGrenzeBis >= 401 && mGrenzeVon <= 99)
        mGrenzeVon = 100;
    mParams = params;
    return mTableauId;
}

void CGL_TextString::Save(CFileIO *file, double distance)
{
    // Copies the state into the flag, from which Load sets the state again.
    if (mState & kFixedSize)
        mFlags |= 0x200000;
    const bool fixed = (mFlags & 0x200000) != 0;
    WriteLe(file, uint32_t(mChars.size()), 2);
    WriteLe(file, mFlags, 4);
    WriteLe(file, mTableauId, 2);
    // A label of fixed size stores the size in use, the others their nominal size.
    WriteFloat(file, fixed ? mRealSize : mSize);
    WriteFloat(file, mSize2);
    WriteLe(file, mGrenzeVon, 2);
    WriteLe(file, mGrenzeBis, 2);
    WriteFloat(file, distance);
    WriteLe(file, uint32_t(mBezier.size()), 1);
    WriteLe(file, mStretchMode, 1);
    WriteLe(file, mKategorie, 4);
    if (mFlags & 0x10000)
        for (double channel : mColor)
            WriteFloat(file, channel);
    for (const CGL_TextChar &c : mChars) {
        WriteLe(file, c.mChar, 1);
        WriteFloat(file, c.mLong);
        WriteFloat(file, c.mLati);
        WriteFloat(file, c.mAngle);
    }
    for (const CVector2<double> &p : mBezier) {
        WriteFloat(file, p.x);
        WriteFloat(file, p.y);
    }
}

// The offsets 2 and 26 fit the version 259 record, where the fields before the category take 2 + 4
// + 2 + 4 + 4 + 2 + 2 + 4 + 1 + 1 bytes. mFilePos comes from Load; Save does not update it.
void CGL_TextString::SaveFlagsKat(CFileIO *file) const
{
    file->SetWritePos(unsigned(mFilePos + 2));
    WriteLe(file, mFlags, 4);
    file->SetWritePos(unsigned(mFilePos + 26));
    WriteLe(file, mKategorie, 4);
}
