/*
 * Pins the exact numbers, strings and bytes that the globe's helper functions and the server file
 * header produce, mostly by walking tables of inputs and expected results. Page codes are packed
 * and taken apart again, atlas numbers are read from ISBNs, file names and map codes, and globe
 * positions are checked at points whose result is easy to see. Results preset to 77 show whether a
 * refused call left them alone. The server header is read through a byte pointer and not through
 * its members, so its layout itself is tested, and marked bytes on both sides of it reveal writes
 * outside.
 */
#include "NRavaveTools.h"
#include "ResourcePaths.h"
#include "SServerFileHeader.h"
#include "TraceRecorder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace NRavaveTools;

TEST(PageCodes, EncodeAndDecode)
{
    // The page sits from bit 16, the map from bit 8 and the sub number from bit 0: 12 x 65536 + 3
    // x 256 = 787200. Part 1 adds bit 30, which gives 1074529024; parts 0 and 2 leave it clear.
    // GetTeilNummer returns 0 when the bit is set and 1 otherwise, so parts 0 and 2 cannot be told
    // apart afterwards.
    const struct {
        unsigned part, page, map, sub;
        int code;
        int teil;
    } cases[] = {
        {1, 12, 3, 0, 1074529024, 0},
        {2, 12, 3, 0, 787200, 1},
        {0, 12, 3, 0, 787200, 1},
        {1, 4095, 255, 255, (1 << 30) | 0x0FFFFFFF, 0},
        {2, 0, 0, 7, 7, 1},
    };
    for (const auto &c : cases) {
        const int code = MakeSeitencode(c.part, c.page, c.map, c.sub);
        EXPECT_EQ(code, c.code) << c.part << " " << c.page;
        EXPECT_EQ(GetTeilNummer(code), c.teil);
        EXPECT_EQ(GetSeitenzahl(code), int(c.page));
        EXPECT_EQ(GetKartenNummer(code), int(c.map));
        int page = -1, map = -1, sub = -1;
        EXPECT_EQ(MakeSubSeiten(code, &page, &map, &sub), int(c.page));
        EXPECT_EQ(map, int(c.map));
        EXPECT_EQ(sub, int(c.sub));
    }
    int page = 0, map = 0, sub = 0;
    // Bits 28 and 29 are set here too and must not leak into the page, which is masked to 12 bits.
    EXPECT_EQ(MakeSubSeiten(0x7FFFFFFF, &page, &map, &sub), 0xFFF);
    EXPECT_EQ(page, 0xFFF);
    EXPECT_EQ(map, 0xFF);
    EXPECT_EQ(sub, 0xFF);
    // A page beyond 4095 spills into the part bits: callers keep within the ranges.
    EXPECT_EQ(GetTeilNummer(MakeSeitencode(2, 0x4000, 0, 0)), 0);
}

TEST(AtlasNumbers, FromIsbnAndFileName)
{
    // The ISBN must split into exactly five parts at its dashes, and the fourth is the atlas
    // number. Only leading digits count: "570210x" gives 570210 and "abc" gives 0, both still
    // successes. With another number of parts the result stays 77.
    const struct {
        const char *isbn;
        bool ok;
        int code;
    } isbns[] = {
        {"978-9-99-570210-4", true, 570210}, {"9789995702104", false, 77},    {"978-9-99570210-4", false, 77},
        {"978-9-99-5702-10-4", false, 77},   {"978-9-99-abc-4", true, 0},     {"978-9-99-570210x-4", true, 570210},
    };
    for (const auto &c : isbns) {
        int code = 77;
        EXPECT_EQ(ExtractAtlascodeIsbn(c.isbn, &code), c.ok) << c.isbn;
        EXPECT_EQ(code, c.code) << c.isbn;
    }
    // The number stands before the first underscore, which has to be there. What precedes it may
    // be empty or no number and then reads as 0, again with success.
    const struct {
        const char *name;
        bool ok;
        int code;
    } names[] = {
        {"abc_1", true, 0}, {"abc", false, 77}, {"570210_maps.xml", true, 570210}, {"_x", true, 0}, {"", false, 77},
    };
    for (const auto &c : names) {
        int code = 77;
        EXPECT_EQ(ExtractAtlascodeFilename(c.name, &code), c.ok) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
    }
}

TEST(AtlasNumbers, MapCodes)
{
    // The parser's trace lines are recorded only while their area is enabled, and the end of this
    // test reads them.
    TraceRecorder::enableDebugAreas(0xFFFFFFFF);
    SAtlasKarte karte;
    ASSERT_TRUE(MapCodeToAtlasKarte("570210_1_12_3_0", &karte));
    EXPECT_EQ(karte.mAtlas, 570210);
    EXPECT_EQ(karte.mTeil, 1);
    EXPECT_EQ(karte.mSeite, 12);
    EXPECT_EQ(karte.mKarte, 3);
    EXPECT_EQ(karte.mVariante, 0);

    // A code of four parts is refused before anything is written: mAtlas keeps its 5 and mSeite
    // its initial 0.
    SAtlasKarte untouched;
    untouched.mAtlas = 5;
    EXPECT_FALSE(MapCodeToAtlasKarte("570210_1_12_3", &untouched));
    EXPECT_EQ(untouched.mAtlas, 5);
    EXPECT_EQ(untouched.mSeite, 0);

    const auto lines = TraceRecorder::debugLogLines();
    TraceRecorder::enableDebugAreas(0);
    ASSERT_GE(lines.size(), 2u);
    // The last two lines belong to the two calls above in their order, five parts and then four.
    EXPECT_NE(lines[lines.size() - 2].find("MapCode.size()=5"), std::string::npos);
    EXPECT_NE(lines.back().find("MapCode.size()=4"), std::string::npos);
}

TEST(AtlasNumbers, KmzNames)
{
    // Pages are filled up to three places by zeros put in front according to their value, so -4
    // becomes "00-4" and 1000 gets none. Letter 0 adds nothing, 1 adds "a" and 2 adds "b".
    const struct {
        int atlas, page, map, letter;
        const char *name;
    } cases[] = {
        {570210, 12, 3, 0, "570210_012_3"},  {570210, 12, 3, 2, "570210_012_3b"}, {570210, 5, 1, 0, "570210_005_1"},
        {570210, 123, 1, 0, "570210_123_1"}, {570210, -4, 1, 0, "570210_00-4_1"}, {570210, 1000, 1, 1, "570210_1000_1a"},
        {570210, 99, 10, 0, "570210_099_10"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CreateKmzString(c.atlas, c.page, c.map, c.letter), c.name);
}

TEST(GlobeGeometry, HeightsAndVertices)
{
    EXPECT_EQ(HeightToModelspace(254900), 1.0);
    EXPECT_EQ(HeightToModelspace(0), 0.0);

    // The input is longitude and latitude in degrees and then the height. On radius 25, longitude
    // 0 at the equator lies at x = -25, longitude 90 at z = 25 and the north pole at y = 25.
    CVector3<double> out;
    ProjectVertex(CVector3<double>(0, 0, 0), &out, 25.0, 1.0f);
    EXPECT_DOUBLE_EQ(out.x, -25.0);
    EXPECT_EQ(out.y, 0.0);
    EXPECT_NEAR(out.z, 0.0, 1e-5);
    // The results survive a round trip through float unchanged, so they carry float precision
    // although they are stored as double. That is also why the zeros are compared with a
    // tolerance.
    EXPECT_EQ(double(float(out.x)), out.x);
    EXPECT_EQ(double(float(out.z)), out.z);

    ProjectVertex(CVector3<double>(90, 0, 0), &out, 25.0, 1.0f);
    EXPECT_NEAR(out.x, 0.0, 1e-5);
    EXPECT_DOUBLE_EQ(out.z, 25.0);

    ProjectVertex(CVector3<double>(0, 90, 0), &out, 25.0, 1.0f);
    EXPECT_DOUBLE_EQ(out.y, 25.0);
    EXPECT_NEAR(out.x, 0.0, 1e-5);

    // Heights lift the point by height x scale.
    ProjectVertex(CVector3<double>(0, 90, 2), &out, 25.0, 0.5f);
    EXPECT_DOUBLE_EQ(out.y, 26.0);
}

TEST(GlobeFiles, TestFileAndResourcePaths)
{
    QTemporaryDir dir;
    const std::string present = dir.filePath("present").toStdString();
    QFile file(QString::fromStdString(present));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The file is empty; being there is enough.
    EXPECT_TRUE(TestFile(present.c_str()));
    EXPECT_FALSE(TestFile((present + "-not").c_str()));
    EXPECT_FALSE(TestFile(nullptr));

    const char *path = "daten/strings.tabsv";
    EXPECT_EQ(gpa(path), path);
    EXPECT_EQ(gpb(path), path);
    EXPECT_EQ(gpa(std::string(path)), path);
}

// A header with guard bytes around it, so that a write beyond its 128 bytes shows.
struct GuardedHeader {
    unsigned char before[64];
    SServerFileHeader header;
    unsigned char after[64];
    GuardedHeader()
    {
        // The mark is not zero, so a stray terminator or a clearing that runs too far changes it.
        std::memset(before, 0xAB, sizeof before);
        std::memset(after, 0xAB, sizeof after);
    }
    bool GuardsIntact() const
    {
        for (unsigned char b : before)
            if (b != 0xAB)
                return false;
        for (unsigned char b : after)
            if (b != 0xAB)
                return false;
        return true;
    }
};

const unsigned char *Bytes(const SServerFileHeader &h)
{
    return reinterpret_cast<const unsigned char *>(&h);
}

// Puts the value together byte by byte, lowest first, so the result does not depend on the
// machine's byte order. The top byte is made unsigned before its shift, as a value from 128 up
// would otherwise reach the sign bit of an int.
int32_t Int32At(const SServerFileHeader &h, int offset)
{
    const unsigned char *b = Bytes(h) + offset;
    return int32_t(b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24);
}

TEST(ServerFileHeader, LayoutAndChecksum)
{
    const SServerFileHeader fresh;
    EXPECT_EQ(Int32At(fresh, 0), 5551);
    for (int i = 4; i < 128; ++i)
        ASSERT_EQ(Bytes(fresh)[i], 0) << i;

    SServerFileHeader load;
    // The checksum is the sum of the characters of the three names: 658 for "anonym", 753 for
    // "flights" and 1273 for "flypaths.txt" make 2684.
    EXPECT_EQ(load.SetParams(ESERVERFILE_LOAD, "anonym", "flights", "flypaths.txt"), 2684u);
    EXPECT_EQ(Int32At(load, 0), 5551);
    EXPECT_EQ(Int32At(load, 4), 2684);
    EXPECT_EQ(Int32At(load, 8), 1);
    EXPECT_EQ(Int32At(load, 12), 0);
    EXPECT_STREQ(reinterpret_cast<const char *>(Bytes(load) + 16), "anonym");
    EXPECT_STREQ(reinterpret_cast<const char *>(Bytes(load) + 48), "flights");
    EXPECT_STREQ(reinterpret_cast<const char *>(Bytes(load) + 80), "flypaths.txt");

    // The command is not part of the sum, and the 112 bytes from offset 16 to the end are the same
    // for each command.
    for (const EServerFileCommand command : {ESERVERFILE_SAVE, ESERVERFILE_DELETE}) {
        SServerFileHeader other;
        EXPECT_EQ(other.SetParams(command, "anonym", "flights", "flypaths.txt"), 2684u);
        EXPECT_EQ(Int32At(other, 8), int(command));
        EXPECT_EQ(std::memcmp(Bytes(other) + 16, Bytes(load) + 16, 112), 0);
    }

    // A second SetParams leaves nothing of the first behind.
    load.SetParams(ESERVERFILE_SAVE, "b", "c", "d");
    EXPECT_EQ(load.CreateChecksum(), unsigned('b' + 'c' + 'd'));
    // This byte held the "n" of "anonym"; a shorter name has to clear the rest of its field.
    EXPECT_EQ(Bytes(load)[17], 0);
}

TEST(ServerFileHeader, NamesFillTheirFieldsOrAreRefused)
{
    // The fields take 32, 32 and 48 bytes with their terminator, so 31 and 47 characters are the
    // longest names that fit.
    const std::string s31(31, 'u'), s47(47, 'f');
    GuardedHeader full;
    const uint32_t sum = full.header.SetParams(ESERVERFILE_SAVE, s31.c_str(), s31.c_str(), s47.c_str());
    EXPECT_EQ(sum, uint32_t(31 * 'u' * 2 + 47 * 'f'));
    EXPECT_EQ(Bytes(full.header)[16 + 31], 0);
    EXPECT_EQ(Bytes(full.header)[48 + 31], 0);
    EXPECT_EQ(Bytes(full.header)[80 + 47], 0);
    EXPECT_TRUE(full.GuardsIntact());

    // One character more than fits would leave no room for the terminator. Such a name is refused,
    // not shortened.
    const std::string s32(32, 'x'), s40(40, 'y'), s48(48, 'z');
    const struct {
        const char *user, *folder, *file;
    } refused[] = {
        {s32.c_str(), "flights", "a"}, {"anonym", s40.c_str(), "a"}, {"anonym", "flights", s48.c_str()},
        {s32.c_str(), s40.c_str(), s48.c_str()}, {nullptr, "flights", "a"}, {"anonym", "flights", nullptr},
    };
    for (const auto &c : refused) {
        GuardedHeader g;
        // The header is filled first, so the zeros below prove that a refusal also wipes the
        // earlier names, sum and command and leaves only the leading 5551.
        g.header.SetParams(ESERVERFILE_LOAD, "old", "old", "old");
        EXPECT_EQ(g.header.SetParams(ESERVERFILE_LOAD, c.user, c.folder, c.file), 0u);
        EXPECT_TRUE(g.GuardsIntact());
        EXPECT_EQ(Int32At(g.header, 0), 5551);
        for (int i = 4; i < 128; ++i)
            ASSERT_EQ(Bytes(g.header)[i], 0) << i;
    }
}

} // namespace
