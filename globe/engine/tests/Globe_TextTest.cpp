// Labels on the globe without drawing: layout along lines, blocks and curves, text and
// search, loading and saving string-list records, editing and distance sizing.
#include "TextFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Multiplying by this turns degrees into radians, dividing turns radians into degrees.
constexpr double kTextDeg = M_PI / 180.0;

// The y axis runs through the poles of a globe of radius 25: y = 12.5 gives asin(0.5), which is 30
// degrees.
double LatitudeOf(const CVector3<double> &p)
{
    return std::asin(p.y / 25.0) / kTextDeg;
}

// Longitude 0 lies at negative x: (-25, 0, 0) has an atan2 of 180 degrees and gives 0. Values
// above 180 are moved to the western half, so (0, 0, -25) first gives 270 and then -90.
double LongitudeOf(const CVector3<double> &p)
{
    double lon = 180.0 - std::atan2(p.z, p.x) / kTextDeg;
    return lon > 180 ? lon - 360 : lon;
}

// Each test starts with its own params, tableau and view from TextFixture, so changes to them
// don't carry over.
class TextLayout : public ::testing::Test, public TextFixture
{
};

} // namespace

TEST_F(TextLayout, CharactersFollowTheSphereWithWidthsGrowingTowardsThePoles)
{
    const double s = 0.01;
    // Glyphs are 10 pixels wide and s is degrees per pixel. At the equator a step is 0.1 degrees;
    // at 60 degrees, where the cosine is 0.5, it doubles to 0.2 so that the character keeps its
    // width on the ground.
    for (const auto &[latitude, step] : {std::pair<double, double>{0, 10 * s}, {60, 20 * s}}) {
        CGL_TextString label;
        Make(label, "abc", 10, latitude, s);
        ASSERT_EQ(label.Count(), 3);
        for (int i = 1; i < 3; ++i) {
            EXPECT_NEAR(label.mChars[size_t(i)].mLong - label.mChars[size_t(i - 1)].mLong, step, 1e-9) << latitude;
            EXPECT_NEAR(label.mChars[size_t(i)].mLati, latitude, 1e-12);
        }
        // Corners: top at the anchor latitude, bottom one glyph height (16 px) below,
        // east and west half a width either side.
        const CGL_TextChar &c = label.mChars[0];
        EXPECT_NEAR(LatitudeOf(c.mVertex[0]), latitude, 1e-5);
        EXPECT_NEAR(LatitudeOf(c.mVertex[2]), latitude - 16 * s, 1e-5);
        EXPECT_NEAR(LongitudeOf(c.mVertex[0]) - LongitudeOf(c.mVertex[1]), step, 1e-5);
        EXPECT_NEAR(c.mWidth, step, 1e-12);
    }
    // Centred (0x20000) and standing above (0x4000, which wins).
    struct Case {
        unsigned flags;
        double top, bottom;
    };
    for (const Case &c : {Case{0x20000, 0.08, -0.08}, Case{0x4000, 0.16, 0}, Case{0x24000, 0.16, 0}}) {
        CGL_TextString label;
        Make(label, "x", 0, 0, s, c.flags);
        EXPECT_NEAR(LatitudeOf(label.mChars[0].mVertex[1]), c.top, 1e-5) << std::hex << c.flags;
        EXPECT_NEAR(LatitudeOf(label.mChars[0].mVertex[3]), c.bottom, 1e-5) << std::hex << c.flags;
    }
    // At a pole a character keeps its width and is not stretched.
    CGL_TextChar pole;
    // The usual stretch of 1 / cos(latitude) would explode here. CalcWidth therefore returns the
    // stored 0.7, and the layout falls back to the plain 10 * 0.01 = 0.1.
    pole.mLati = 90;
    pole.mWidth = 0.7;
    params.mRect = &tableau.mRects['a'];
    params.mScale = s;
    EXPECT_EQ(pole.CalcWidth(&params), 0.7);
    pole.mFlags = CGL_TextChar::kShown;
    pole.CalcVertexParams(&params);
    EXPECT_EQ(params.mStretchX, 1.0);
    EXPECT_NEAR(pole.mWidth, 10 * s, 1e-12);
}

TEST_F(TextLayout, LinesAndRightAlignedBlocks)
{
    const double s = 0.01;
    CGL_TextString label;
    Make(label, "Berlin/Mitte", 13, 52, s);
    // The slash at index 6 is a line break, which makes index 7 the first character of the second
    // line. It starts at the longitude of the first line and one glyph height, 0.16 degrees,
    // lower.
    const CGL_TextChar &first = label.mChars[0], &m = label.mChars[7];
    EXPECT_EQ(m.mChar, 'M');
    EXPECT_NEAR(m.mLong, first.mLong, 1e-12);
    EXPECT_NEAR(m.mLati, first.mLati - 16 * s, 1e-12);
    // The break stays in the text as a character but has both low flag bits clear, while the
    // letter before it has bit 0 set.
    EXPECT_EQ(label.mChars[6].mFlags & 3u, 0u);
    EXPECT_EQ(label.mChars[5].mFlags & 1u, 1u);
    EXPECT_GT(label.mChars[11].mLong, m.mLong);

    CGL_TextString block;
    // The literal is split because d is a hexadecimal digit and would otherwise be read as part of
    // the escape. The break is at index 4 and the last character at index 7.
    Make(block, "Nord/S\xfc" "d", 8, 50, s, 0x1800);
    const CGL_TextChar &last = block.mChars[7];
    EXPECT_NEAR(block.mChars[3].mLong, last.mLong, 1e-12); // both lines end at the last character
    EXPECT_NEAR(block.mChars[0].mLati, last.mLati + 16 * s, 1e-12);
    EXPECT_NEAR(block.mChars[5].mLati, last.mLati, 1e-12);
    EXPECT_LT(block.mChars[5].mLong, block.mChars[6].mLong);
    EXPECT_EQ(block.mChars[4].mFlags & 3u, 0u);

    // Without a full layout the stored anchors stay; only the quads follow them.
    CGL_TextString stored;
    Make(stored, "ab", 0, 0, s);
    // These anchors are set by hand, far from where a layout would put them, so any unwanted new
    // placement would show.
    stored.mChars[1].mLong = 5;
    stored.mChars[1].mLati = 7;
    stored.CalcVertexParams(false);
    EXPECT_EQ(stored.mChars[1].mLong, 5);
    EXPECT_EQ(stored.mChars[1].mLati, 7);
    EXPECT_NEAR(LatitudeOf(stored.mChars[1].mVertex[1]), 7, 1e-5);
    // A pending full layout places it again, its width taken at its old latitude.
    stored.mState |= CGL_TextString::kRelayout;
    stored.CalcVertexParams(false);
    // The advance between two characters is the mean of their widths. Here that is 0.1 at the
    // equator and 0.1 / cos 7 = 0.10075 at the old latitude, so the second character lands at
    // about 0.10038.
    EXPECT_NEAR(stored.mChars[1].mLong, (10 * s + 10 * s / std::cos(7 * kTextDeg)) / 2, 1e-9);
    EXPECT_NEAR(stored.mChars[1].mLati, 0, 1e-12);
    // The request is used up by the layout; if it stayed set, later calls would place the
    // characters anew and lose edited anchors.
    EXPECT_EQ(stored.mState & CGL_TextString::kRelayout, 0u);
}

TEST_F(TextLayout, TextSearchAndComparison)
{
    struct Case {
        const char *text;
        const char *search;
    };
    // GetString returns the stored text unchanged. The search form drops breaks, a hyphen directly
    // before a break, digits, leading blanks and the codes 0x9e and 0x9f. An ordinary hyphen
    // stays, as in "Halle-Neustadt".
    for (const Case &c : {Case{"Berlin/Mitte", "BerlinMitte"}, Case{"Ost-/West", "OstWest"},
                          Case{"  A1 9B", "A B"}, Case{"\x9eZug\x9f", "Zug"}, Case{"Halle-Neustadt", "Halle-Neustadt"}}) {
        CGL_TextString label;
        Make(label, c.text, 0, 0);
        EXPECT_EQ(label.GetString(), c.text);
        EXPECT_EQ(label.GetSearchString(), c.search) << c.text;
    }
    struct Query {
        const char *text;
        const char *query;
        bool match;
    };
    // The two-letter query has to be the whole label: "be" finds "Be" but not "Berlin". The
    // three-letter ones match a beginning. Only the first letter ignores case, so "OST" doesn't
    // find "Oster", and 0xd6 there counts as O in both directions.
    for (const Query &q : {Query{"Be", "be", true}, Query{"be", "be", true}, Query{"Berlin", "be", false},
                           Query{"Berlin", "ber", true}, Query{"berlin", "ber", true}, Query{"Bremen", "ber", false},
                           Query{"Osterode", "\xd6st", true}, Query{"\xd6stersund", "Ost", true},
                           Query{"Oster", "OST", false}}) {
        CGL_TextString label;
        Make(label, q.text, 0, 0);
        EXPECT_EQ(label.Compare(q.query), q.match) << q.text << " ? " << q.query;
    }
    // A label holds at most 255 characters; the rest of a longer text is cut off.
    const std::string longText(300, 'x');
    CGL_TextString label;
    Make(label, longText.c_str(), 0, 0);
    EXPECT_EQ(label.Count(), 255);
    EXPECT_EQ(label.GetString(), std::string(255, 'x'));
}

namespace {

// Writes the records at the given offsets into a file and opens it for reading.
class RecordFile
{
public:
    // The start value pads the file with zero bytes, which lets a test put a record at a chosen
    // position. That matters because a label's id comes from its file position. The file is gone
    // once this object is destroyed, so it must outlive the reading.
    explicit RecordFile(const std::vector<std::vector<unsigned char>> &records, int start = 12)
    {
        path = dir.filePath("labels.slst").toStdString();
        std::vector<unsigned char> bytes(size_t(start), 0);
        for (const auto &r : records) {
            offsets.push_back(int(bytes.size()));
            bytes.insert(bytes.end(), r.begin(), r.end());
        }
        QFile f(QString::fromStdString(path));
        f.open(QIODevice::WriteOnly);
        // The local QFile closes at the end of the constructor, so the bytes are on disk before a
        // test opens the path.
        f.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
    }
    QTemporaryDir dir;
    std::string path;
    std::vector<int> offsets;
};

} // namespace

TEST_F(TextLayout, RecordsLoadByVersionWithTheirDerivedValues)
{
    RecordFields plain;
    RecordFields ranges[4];
    // A stored start of 300 is lowered according to the end of the range: an end of 1000 gives
    // 200, 600 gives 100 and 300 gives 0. A start of 500 is left as it is.
    ranges[0].von = 300;
    ranges[0].bis = 1000;
    ranges[1].von = 300;
    ranges[1].bis = 600;
    ranges[2].von = 300;
    ranges[2].bis = 300;
    ranges[3].von = 500;
    ranges[3].bis = 900;
    struct Case {
        int version;
        RecordFields fields;
        int von;
        unsigned category;
    };
    RecordFields seaFloor, fixed, noCategory, dropCurve, curve, coloured, longText;
    seaFloor.flags = 0x2000;
    fixed.flags = 0x200000;
    noCategory.category = 0;
    dropCurve.flags = 0x800;
    dropCurve.curve = {{1, 2}, {3, 4}};
    curve.curve = {{1, 2}, {3, 4}, {5, 6}};
    coloured.flags = 0x10000;
    longText.text = std::string(300, 'y');
    // The stored category 7 survives in versions 258 and 259. A stored 0 becomes 5, flag 0x2000
    // forces 21, and version 257 yields 5 from the same fields that give 7 in version 258.
    const std::vector<Case> cases = {
        {259, ranges[0], 200, 7}, {259, ranges[1], 100, 7}, {259, ranges[2], 0, 7}, {259, ranges[3], 500, 7},
        {259, noCategory, 500, 5}, {259, seaFloor, 500, 21}, {258, plain, 500, 7}, {257, plain, 500, 5},
        {259, fixed, 500, 7}, {259, dropCurve, 500, 7}, {259, curve, 500, 7}, {259, coloured, 500, 7},
        {259, longText, 500, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " flags " << std::hex << c.fields.flags);
        RecordFields next;
        // Curve points, colour and text change a record's length. A second record right behind the
        // first shows that Load consumed exactly the bytes that belong to it.
        next.text = "Folge";
        RecordFile file({Record(c.version, c.fields), Record(c.version, next)});
        CFileIO io;
        ASSERT_TRUE(io.OpenFileRead(file.path, 4));
        // Load reads from the current position, so the padding in front has to be skipped first.
        io.SetReadPos(file.offsets[0]);
        CGL_TextString label;
        EXPECT_EQ(label.Load(&io, c.version, &params), 1);
        EXPECT_EQ(label.mFilePos, file.offsets[0]);
        EXPECT_EQ(label.mGrenzeVon, c.von);
        EXPECT_EQ(label.mKategorie, c.category);
        EXPECT_EQ(label.mParams, &params);
        // Of 300 characters 255 are kept, yet Load must still read past the other 45, or the
        // following record would be misread.
        EXPECT_EQ(label.Count(), std::min<int>(int(c.fields.text.size()), 255));
        // Bit 0x200000 of the record's flags turns into a state bit of the label in memory.
        EXPECT_EQ(bool(label.mState & CGL_TextString::kFixedSize), bool(c.fields.flags & 0x200000));
        // With flag 0x800 the label ends up without curve points, even if its fields carry some.
        EXPECT_EQ(label.mBezier.size(), (c.fields.flags & 0x800) ? 0u : c.fields.curve.size());
        EXPECT_FLOAT_EQ(float(label.mSize), c.fields.size);
        EXPECT_FLOAT_EQ(float(label.mChars[1].mLong), 11.0f);
        EXPECT_FLOAT_EQ(float(label.mChars[1].mAngle), 1.0f);
        if (c.fields.flags & 0x10000) {
            EXPECT_FLOAT_EQ(float(label.mColor[2]), 0.3f);
        }
        // The next record starts where this one ended.
        CGL_TextString following;
        following.Load(&io, c.version, &params);
        EXPECT_EQ(following.GetString(), "Folge");
        EXPECT_EQ(following.mFilePos, file.offsets[1]);
    }
    // Position 4242: id 104 242 and the pick colour (1, 151, 50).
    RecordFile far({Record(259, plain)}, 4242);
    CFileIO io;
    ASSERT_TRUE(io.OpenFileRead(far.path, 4));
    io.SetReadPos(4242);
    CGL_TextString label;
    label.Load(&io, 259, &params);
    // The id is 100000 plus the file position. The colour is that number split into bytes: 104242
    // = 1 * 65536 + 151 * 256 + 50.
    EXPECT_EQ(label.mId, 104242);
    EXPECT_EQ(label.mSelColor, (CPixel24{1, 151, 50}));
}

TEST_F(TextLayout, SavedRecordsReadBackAndFlagsAreRewrittenInPlace)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("out.slst").toStdString();
    CGL_TextString a, b;
    Make(a, "Rhein", 7.5, 50.2, 0.02);
    a.mSize2 = 0.005;
    a.mGrenzeVon = 100;
    a.mGrenzeBis = 2000;
    a.mStretchMode = 2;
    a.mKategorie = 9;
    const CVector2<double> points[2] = {{7, 50}, {8, 51}};
    a.StoreBezierCurve(points, 2);
    Make(b, "See", 1, 2, 0.03, 0x10000);
    b.mColor[0] = 0.5;
    // A fixed size lives in mRealSize, not in mSize, so b is given 0.07 there against an mSize of
    // 0.03 to show which one gets saved.
    b.mState |= CGL_TextString::kFixedSize;
    b.mRealSize = 0.07;
    {
        CFileIO out;
        ASSERT_TRUE(out.OpenFileWrite(path, 4));
        // The second argument is read back below as mRefDistance.
        a.Save(&out, 4321);
        b.Save(&out, 1234);
        out.CloseFile();
    }
    // A record has 30 bytes of head, 13 for each character and 8 for each curve point; flag
    // 0x10000 makes the head 46. So a takes 30 + 65 + 16 = 111 bytes and b takes 46 + 39 = 85.
    EXPECT_EQ(CFileIO::GetFileSize(path.c_str()), 30 + 5 * 13 + 2 * 8 + 46 + 3 * 13);
    CFileIO in;
    ASSERT_TRUE(in.OpenFileRead(path, 4));
    CGL_TextString ra, rb;
    // The file has no header of its own, so loading starts at 0 and must follow the order of
    // saving. This leaves rb with mFilePos 111, which the change in place relies on.
    ra.Load(&in, 259, &params);
    rb.Load(&in, 259, &params);
    in.CloseFile();
    EXPECT_EQ(ra.GetString(), "Rhein");
    EXPECT_FLOAT_EQ(float(ra.mSize), 0.02f);
    EXPECT_FLOAT_EQ(float(ra.mSize2), 0.005f);
    EXPECT_EQ(ra.mGrenzeBis, 2000);
    EXPECT_EQ(ra.mStretchMode, 2);
    EXPECT_EQ(ra.mKategorie, 9u);
    EXPECT_FLOAT_EQ(float(ra.mRefDistance), 4321.0f);
    ASSERT_EQ(ra.mBezier.size(), 2u);
    EXPECT_FLOAT_EQ(float(ra.mBezier[1].y), 51.0f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(float(ra.mChars[size_t(i)].mLong), float(a.mChars[size_t(i)].mLong));
        EXPECT_FLOAT_EQ(float(ra.mChars[size_t(i)].mLati), float(a.mChars[size_t(i)].mLati));
    }
    // The state bit kFixedSize is written out as flag 0x200000, although b was made without that
    // flag.
    EXPECT_EQ(rb.mFlags & 0x200000, 0x200000u);
    EXPECT_FLOAT_EQ(float(rb.mSize), 0.07f); // the fixed size is what is shown
    EXPECT_FLOAT_EQ(float(rb.mColor[0]), 0.5f);

    // Flags and category of the second record change in place, nothing else.
    QFile before(QString::fromStdString(path));
    before.open(QIODevice::ReadOnly);
    const QByteArray old = before.readAll();
    before.close();
    rb.mFlags = 0x12345678;
    rb.mKategorie = 0x0a0b0c0d;
    CFileIO change;
    // Opening for change keeps the existing content; opening for writing would start the file
    // again and lose both records.
    ASSERT_TRUE(change.OpenFileChange(path.c_str(), 0));
    rb.SaveFlagsKat(&change);
    change.CloseFile();
    QFile after(QString::fromStdString(path));
    after.open(QIODevice::ReadOnly);
    const QByteArray now = after.readAll();
    ASSERT_EQ(now.size(), old.size());
    for (int i = 0; i < now.size(); ++i) {
        // Counted from the start of the record, the flags fill bytes 2 to 5 and the category bytes
        // 26 to 29. With the record at 111 these are file bytes 113 to 116 and 137 to 140.
        const int at = i - rb.mFilePos;
        if ((at >= 2 && at < 6) || (at >= 26 && at < 30))
            continue;
        EXPECT_EQ(now[i], old[i]) << i;
    }
    // Numbers are stored with the low byte first, so 0x12345678 appears as 78 56 34 12.
    EXPECT_EQ(now.mid(rb.mFilePos + 2, 4), QByteArray("\x78\x56\x34\x12", 4));
    EXPECT_EQ(now.mid(rb.mFilePos + 26, 4), QByteArray("\x0d\x0c\x0b\x0a", 4));
}

TEST_F(TextLayout, EditingReversesStretchesTurnsAndSelects)
{
    CGL_TextString label;
    Make(label, "abcd", 0, 0, 0.01);
    // Reversing swaps the order of the characters and also marks them as turned. A second call has
    // to undo both, along with the label's own mReversed.
    label.Reverse();
    EXPECT_EQ(label.GetString(), "dcba");
    EXPECT_TRUE(label.mChars[0].mFlags & CGL_TextChar::kTurned);
    EXPECT_TRUE(label.mReversed);
    label.Reverse();
    EXPECT_EQ(label.GetString(), "abcd");
    EXPECT_FALSE(label.mChars[0].mFlags & CGL_TextChar::kTurned);
    EXPECT_FALSE(label.mReversed);

    // Stretching about the first (3), the mean (2) and the last (4) anchor; mode 1 moves nothing.
    struct Case {
        int mode;
        int fixedIndex; // -1: the mean
    };
    for (const Case &c : {Case{3, 0}, Case{2, -1}, Case{4, 3}, Case{1, -2}}) {
        CGL_TextString s;
        Make(s, "abcd", 10, 20, 0.01);
        s.mStretchMode = uint8_t(c.mode);
        std::vector<double> before;
        for (const CGL_TextChar &ch : s.mChars)
            before.push_back(ch.mLong);
        // For mode 1 this value is computed but not used, since the index -2 picks the unchanged
        // longitude below.
        const double fixed = c.fixedIndex >= 0 ? before[size_t(c.fixedIndex)]
                                               : (before[0] + before[1] + before[2] + before[3]) / 4;
        s.Stretch(2);
        for (int i = 0; i < 4; ++i) {
            // Distances from the fixed point are multiplied by 2. At latitude 20 a step is 0.1 /
            // cos 20 = 0.1064, so in mode 3 the first character stays at 10 and the second goes
            // from 10.1064 to 10.2128.
            const double expected = c.fixedIndex == -2 ? before[size_t(i)] : fixed + 2 * (before[size_t(i)] - fixed);
            EXPECT_NEAR(s.mChars[size_t(i)].mLong, expected, 1e-12) << "mode " << c.mode;
        }
    }

    // A word turn is re-applied by a full layout, not added.
    CGL_TextString word, straight;
    Make(word, "Wort", 20, 10, 0.02);
    Make(straight, "Wort", 20, 10, 0.02);
    // The reading direction, taken from the top west corner of the first character to the top east
    // corner of the last.
    auto direction = [](const CGL_TextString &s) { return s.mChars.back().mVertex[0] - s.mChars.front().mVertex[1]; };
    auto angleBetween = [](const CVector3<double> &a, const CVector3<double> &b) {
        const double dot = a.x * b.x + a.y * b.y + a.z * b.z;
        // Rounding can push the cosine of two nearly parallel vectors just past 1, where acos
        // would return NaN.
        return std::acos(std::clamp(dot / (a.Betrag() * b.Betrag()), -1.0, 1.0)) / kTextDeg;
    };
    word.RotateWord(30, true);
    EXPECT_NEAR(angleBetween(direction(word), direction(straight)), 30, 0.5);
    // The turn is kept in mWordAngle. If a layout added it to already turned characters, the word
    // would stand at 60 degrees here.
    word.CalcVertexParams(true);
    EXPECT_NEAR(angleBetween(direction(word), direction(straight)), 30, 0.5);
    EXPECT_EQ(word.mWordAngle, 30);

    // Selection walks round.
    label.SelectNext(true);
    EXPECT_EQ(label.mChars[0].mFlags & CGL_TextChar::kSelected, 0u); // nothing selected: nothing happens
    label.SelectFirst();
    // Going back from index 0 wraps to index 3, and the step forward returns to 0. Passing true
    // moves the selection; passing false, as further down, keeps the old character selected and
    // adds the next.
    label.SelectPrev(true);
    EXPECT_TRUE(label.mChars[3].mFlags & CGL_TextChar::kSelected);
    EXPECT_FALSE(label.mChars[0].mFlags & CGL_TextChar::kSelected);
    label.SelectNext(true);
    EXPECT_TRUE(label.mChars[0].mFlags & CGL_TextChar::kSelected);
    label.SelectNext(false);
    EXPECT_TRUE(label.mChars[0].mFlags & CGL_TextChar::kSelected);
    EXPECT_TRUE(label.mChars[1].mFlags & CGL_TextChar::kSelected);
    label.mState |= CGL_TextString::kSelectedString;
    // Clearing covers both kinds of selection, the label as a whole and its single characters.
    label.ClearSelected();
    EXPECT_EQ(label.mState & CGL_TextString::kSelectedString, 0u);
    EXPECT_FALSE(label.mChars[1].mFlags & CGL_TextChar::kSelected);

    // No character is selected at this point and the turn reaches all four. An angle of 400 is
    // brought back into one full turn, giving 40.
    label.RotateSelected(EROT_ANGLE, 400, true);
    for (const CGL_TextChar &ch : label.mChars)
        EXPECT_NEAR(ch.mAngle, 40, 1e-9);
    label.mChars[2].mFlags |= CGL_TextChar::kSelected;
    const double before = label.mChars[2].mLati;
    // With one character selected only that one moves; its neighbour at index 1 keeps latitude 0.
    label.RotateSelected(EROT_LATITUDE, 1.5, false);
    EXPECT_EQ(label.mChars[2].mLati, before + 1.5);
    EXPECT_EQ(label.mChars[1].mLati, 0);
}

TEST_F(TextLayout, CurvesPlaceCharactersAlongTheBezierCurve)
{
    // Five control points agree with the sum of binomial weights.
    const std::vector<CVector2<double>> five = {{0, 0}, {2, 5}, {5, -3}, {8, 4}, {10, 1}};
    std::vector<CVector3<double>> curve;
    CGL_TextString::EvaluateBezier(five, curve);
    ASSERT_EQ(curve.size(), 2000u);
    const double binomial[] = {1, 4, 6, 4, 1};
    // The 2000 samples span 1999 steps from 0 to 1. Summing t in float lets small rounding errors
    // build up, which the tolerance of 1e-4 allows for.
    const float step = 1.0f / 1999;
    float t = 0;
    for (int i = 0; i < 2000; ++i, t += step) {
        // Every 97th sample and the last are compared. The skip still advances t, because the
        // addition stands in the loop header.
        if (i % 97 != 0 && i != 1999)
            continue;
        double x = 0, y = 0;
        for (int k = 0; k < 5; ++k) {
            const double w = binomial[k] * std::pow(double(t), k) * std::pow(1.0 - t, 4 - k);
            x += w * five[size_t(k)].x;
            y += w * five[size_t(k)].y;
        }
        EXPECT_NEAR(curve[size_t(i)].x, x, 1e-4) << i;
        EXPECT_NEAR(curve[size_t(i)].y, y, 1e-4) << i;
    }
    // The z of a sample carries its curve parameter, not a height.
    EXPECT_EQ(curve[0].z, 0);
    EXPECT_NEAR(curve[1999].z, 1.0, 1e-6);

    // 200 control points: finite everywhere.
    std::vector<CVector2<double>> many;
    // For 200 points the largest binomial weight exceeds 1e58, more than a float can hold, so a
    // direct sum in float would give infinities or NaN.
    for (int i = 0; i < 200; ++i)
        many.push_back({i * 0.1, std::sin(i * 0.3)});
    CGL_TextString long_;
    long_.mParams = &params;
    // Flag 0x400 makes the label follow its curve. Flag, curve and params are set before Init so
    // that they are in place when the text arrives.
    long_.mFlags = 0x400;
    long_.StoreBezierCurve(many.data(), int(many.size()));
    long_.Init("entlang", &tableau, 0, 0, 0.01);
    long_.CalcVertexParams(false); // the stored layout: the characters stay on the curve
    for (const CGL_TextChar &c : long_.mChars) {
        EXPECT_TRUE(std::isfinite(c.mLong));
        EXPECT_TRUE(std::isfinite(c.mLati));
        EXPECT_TRUE(std::isfinite(c.mAngle));
    }
    EXPECT_LT(long_.mChars[0].mLong, long_.mChars[6].mLong);

    // Each character's angle follows the curve through its neighbours.
    std::vector<CVector3<double>> line(2000);
    for (int i = 0; i < 2000; ++i)
        line[size_t(i)].Set(i * 0.01, i * 0.005, 0);
    CGL_TextString on;
    Make(on, "ab", 0, 0, 0.01);
    // Character 1 is put on the last curve point, 1999, so its angle has to come from points 1998
    // and 1999, there being none beyond.
    CGL_TextString::GetBezierLongLat(&on, 1, CSafeArray<CVector3<double>>(line.data(), 2000), 1999);
    // A degree of longitude shrinks with the cosine of the latitude, so the rise is divided by the
    // mean cosine of both points. Near latitude 10 that is about 0.985, and atan2(0.00508, 0.01)
    // gives 26.9 degrees.
    const double m = (std::cos(line[1998].y * kTextDeg) + std::cos(line[1999].y * kTextDeg)) / 2;
    EXPECT_NEAR(on.mChars[1].mAngle, std::atan2(0.005 / m, 0.01) / kTextDeg, 1e-3);

    // A curve without length leaves every character on its last point.
    const std::vector<CVector2<double>> still = {{3, 4}, {3, 4}, {3, 4}};
    CGL_TextString stay;
    stay.mParams = &params;
    stay.mFlags = 0x400;
    stay.StoreBezierCurve(still.data(), 3);
    stay.Init("xy", &tableau, 0, 0, 0.01);
    stay.CalcVertexParams(false);
    // On point 1999 with angle 0: longitude 3 - ((0 - w/2)/m + (w/2)/m) = 3, latitude 4 + h.
    for (const CGL_TextChar &c : stay.mChars) {
        EXPECT_EQ(c.mAngle, 0);
        EXPECT_NEAR(c.mLong, 3, 1e-5);
        EXPECT_NEAR(c.mLati, 4 + 16 * 0.01, 1e-5);
    }
}

TEST_F(TextLayout, DistanceSizing)
{
    CGL_TextString label;
    Make(label, "Ort", 0, 0, 0.02);
    label.mSize2 = 0.01;
    label.mGrenzeVon = 200;
    label.mGrenzeBis = 1000;
    view.mLabelSizeFactor = 1.5f;
    label.CalcRealSize(400, 400 / 90.0);
    // Without flag 0x200 the second argument scales mSize: 1.5 * 1.2 * 4.444 * 0.02 / 50 = 0.0032.
    // Neither mSize2 nor the range enters.
    EXPECT_NEAR(label.mRealSize, 1.5 * 1.2 * (400 / 90.0) * 0.02 / 50, 1e-12);
    label.mFlags = 0x200;
    label.CalcRealSize(600, 0);
    // Flag 0x200 blends from mSize2 at the start of the range to mSize at its end. Distance 600 is
    // halfway between 200 and 1000, so the size is 0.015 and the result 1.8 * 0.015 / 3 = 0.009.
    // The second argument is 0 and has no part in it.
    EXPECT_NEAR(label.mRealSize, 1.5 * 1.2 * ((0.02 - 0.01) * (600 - 200) / 800.0 + 0.01) / 3, 1e-12);
    label.mState |= CGL_TextString::kFixedSize;
    label.mRealSize = 0.5;
    // A fixed size ignores both the distance and the view's factor, so the call must leave 0.5
    // untouched.
    label.CalcRealSize(900, 10);
    EXPECT_EQ(label.mRealSize, 0.5);
    view.mLabelSizeFactor = 1.0f;

    // The category's interface text and the river font's default.
    label.mKategorie = 5;
    label.mTableauId = 2;
    // Category 5, which Load also gives to records stored with 0, is replaced by 8 when the label
    // uses tableau 2.
    label.TestKategorie();
    EXPECT_EQ(label.mKategorie, 8u);
    label.mKategorie = 23;
    // A category without a text yields an empty string.
    EXPECT_EQ(label.GetKategorie(), "");
}
