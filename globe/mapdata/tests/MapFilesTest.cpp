// Atlas-map files: the DMAP documents of the map cache and the MSEG map segments.
#include "CException.h"
#include "CMapContainer.h"
#include "CMapSegment.h"
#include "MapDocuments.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstring>
#include <sstream>
#include <string>

namespace {

using namespace MapDocuments;
using FileBytes::ReadAll;

// Follows one container from its text description to the written bytes. The "picture" is 1000
// times the letter j, so this path takes the file's bytes as they are, without decoding them.
TEST(MapContainer, HeaderSizesAndDescription)
{
    QTemporaryDir dir;
    WriteAll(dir.filePath("map.jpg"), QByteArray(1000, 'j'));
    // A line counts only as a known tag with one value: the second "north" has two values and must
    // not replace 55.5, and "bogus" is passed over.
    WriteAll(dir.filePath("map.txt"), "north\t55.5\nsouth\t47\neast\t15.5\nwest\t5.5\nrotation\t90\nfile\tmap.jpg\n"
                                      "north\t1\t2\nbogus\tline\n");
    CMapContainer container;
    ASSERT_TRUE(container.ParseMapFile(dir.filePath("map.txt").toLocal8Bit().constData(), false));
    CDataRect heights = Heights(10, 20);
    container.AddProfileData(&heights);
    // The pixels are gone before WriteData() runs, so the container must not depend on them after
    // AddProfileData().
    delete[] heights.mData;
    // 4 bytes of ident, a 4-byte header size, seven doubles from offset 8 and three 4-byte block
    // sizes from offset 64: 4 + 4 + 56 + 12 = 76.
    EXPECT_EQ(container.HeaderLength(), 76);
    EXPECT_EQ(container.mJpegSize, 1000);
    EXPECT_EQ(container.mTgaSize, 0);
    // Three 4-byte integers come before the samples: 12 + 10 * 20 * 2 = 412.
    EXPECT_EQ(container.mProfileSize, 412);
    // 76 header + 1000 JPEG + 0 TGA + 412 profile = 1488.
    EXPECT_EQ(container.DataLength(), 1488);
    // The description gives degrees and the box holds radians, so 90 becomes pi / 2.
    EXPECT_DOUBLE_EQ(container.mBox.mRotation, M_PI / 2);
    EXPECT_DOUBLE_EQ(container.mBox.mNorth, 55.5 / 57.29577951308232);

    std::ostringstream out;
    container.WriteData(out);
    const QByteArray bytes = QByteArray::fromStdString(out.str());
    ASSERT_EQ(bytes.size(), 1488);
    EXPECT_EQ(bytes.left(4), QByteArray("DMAP"));
    EXPECT_EQ(IntAt(bytes, 4), 76);
    EXPECT_DOUBLE_EQ(DoubleAt(bytes, 8), container.mBox.mNorth);
    EXPECT_DOUBLE_EQ(DoubleAt(bytes, 16), 47 / 57.29577951308232);
    EXPECT_DOUBLE_EQ(DoubleAt(bytes, 56), M_PI / 2);
    EXPECT_EQ(IntAt(bytes, 64), 1000);
    EXPECT_EQ(IntAt(bytes, 68), 0);
    EXPECT_EQ(IntAt(bytes, 72), 412);
    EXPECT_EQ(bytes.mid(76, 1000), QByteArray(1000, 'j'));
    // The profile follows the JPEG directly, at 76 + 1000, because an absent TGA takes up no
    // bytes.
    EXPECT_EQ(IntAt(bytes, 1076), 10);
    EXPECT_EQ(IntAt(bytes, 1080), 20);
    EXPECT_EQ(IntAt(bytes, 1084), 0);

    std::ostringstream test;
    container.WriteTest(test);
    EXPECT_EQ(test.str().substr(0, 21), "Headersize=76<br>\n  N");
    EXPECT_NE(test.str().find("ProfDataSize=412<br>\n"), std::string::npos);

    // A missing description leaves the container; an unreadable picture throws its path.
    CMapContainer unchanged;
    // A marker value, to show that the call below does not reset the container.
    unchanged.mJpegSize = 7;
    EXPECT_TRUE(unchanged.ParseMapFile(dir.filePath("none.txt").toLocal8Bit().constData(), true));
    EXPECT_EQ(unchanged.mJpegSize, 7);
    WriteAll(dir.filePath("bad.txt"), "file\tgone.jpg\n");
    try {
        unchanged.ParseMapFile(dir.filePath("bad.txt").toLocal8Bit().constData(), false);
        ADD_FAILURE() << "no exception";
    } catch (const CException &e) {
        EXPECT_EQ(e.GetCode(), 1);
        // The name in the description is relative to the description's own folder, and the
        // exception carries the joined path.
        EXPECT_EQ(std::string(e.GetText()), dir.filePath("gone.jpg").toStdString());
    }
}

// A map folder: "<folder>/<name>.txt" naming a JPEG and a TGA beside it.
struct MapFolder {
    QString folder;
    QByteArray jpeg, tga;
};

// Both pictures are written in either case; `info` replaces only the description, which lets a
// test name a picture that is not there. The segment built from the folder lands beside it as
// "<folder>.g3dmap".
MapFolder MakeMapFolder(const QTemporaryDir &dir, const QString &name, const QByteArray &info = QByteArray())
{
    MapFolder map;
    map.folder = dir.filePath(name);
    QDir().mkpath(map.folder);
    map.jpeg = Jpeg(dir, 16, 8, 1000);
    map.tga = Tga(dir, 16, 8, 300);
    WriteAll(map.folder + "/" + name + ".jpg", map.jpeg);
    WriteAll(map.folder + "/" + name + "-A.tga", map.tga);
    WriteAll(map.folder + "/" + name + ".txt",
             info.isNull() ? "north\t55.5\nsouth\t47\neast\t15.5\nwest\t5.5\nminalt\t-100\nmaxalt\t2962\n"
                             "rotation\t90\nfile\t" + name.toUtf8() + ".jpg\nalpha\t" + name.toUtf8() + "-A.tga\n"
                           : info);
    return map;
}

// Receives the three decoded pictures and frees their pixels, so a test may leave early through an
// ASSERT without leaking them.
struct Images {
    CGraflibJpeg graphics;
    CGraflibTga alpha;
    CGraflibTga profile;
    ~Images()
    {
        for (CGraflib *image : {static_cast<CGraflib *>(&graphics), static_cast<CGraflib *>(&alpha),
                                static_cast<CGraflib *>(&profile)}) {
            delete[] image->mData;
            // The members' own destructors run after this body and must not find a freed pointer.
            image->mData = nullptr;
        }
    }
};

// Checks the built segment byte by byte, then reads it back alone and from within a larger file.
TEST(MapSegment, BuildAndReadAtAnyOffset)
{
    QTemporaryDir dir;
    const MapFolder map = MakeMapFolder(dir, "m");
    CMapSegment builder;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(builder.CreateMapSegmentFile(map.folder.toLocal8Bit().constData(), "m"));
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string f = map.folder.toStdString();
    EXPECT_EQ(out, "ReadInfoFile START " + f + "/m.txt\nok1\nTAG=north\nTAG=south\nTAG=east\nTAG=west\n"
                   "TAG=minalt\nTAG=maxalt\nTAG=rotation\nTAG=file\nTAG=alpha\nReadInfoFile OK\nReadInfoFile OK\n"
                   "MainFolder=" + f + "\nMapFile=" + f + ".g3dmap\nFile:m.jpg\nwriting GrafFile: " + f
                       + "/m.jpg\nmGrafFo=120\nmAlphaFo=1120\nGrafFilePath=" + f + "/m.jpg\n");

    const QByteArray file = ReadAll(map.folder + ".g3dmap");
    // 112 header + 8 zero bytes + 1000 JPEG + 300 TGA = 1420.
    ASSERT_EQ(file.size(), 1420);
    EXPECT_EQ(file.left(4), QByteArray("MSEG"));
    EXPECT_EQ(IntAt(file, 4), 112);
    EXPECT_EQ(IntAt(file, 8), 1);
    // A segment file keeps degrees, unlike the DMAP document, which stores radians; the conversion
    // happens in ReadMapSegment().
    EXPECT_EQ(DoubleAt(file, 64), 90.0);
    EXPECT_EQ(DoubleAt(file, 48), -100.0);
    // From here on the header holds pairs of offset and size: graphics at 72, alpha at 80, profile
    // at 88. A block that is absent has 0 for both.
    EXPECT_EQ(IntAt(file, 72), 120);
    EXPECT_EQ(IntAt(file, 76), 1000);
    EXPECT_EQ(IntAt(file, 80), 1120);
    EXPECT_EQ(IntAt(file, 84), 300);
    EXPECT_EQ(IntAt(file, 88), 0);
    EXPECT_EQ(IntAt(file, 92), 0);
    EXPECT_EQ(IntAt(file, 96), 2);
    EXPECT_EQ(IntAt(file, 100), 5);
    EXPECT_EQ(file.mid(112, 8), QByteArray(8, 0));
    EXPECT_EQ(file.mid(120, 1000), map.jpeg);
    EXPECT_EQ(file.mid(1120, 300), map.tga);

    // The same bytes inside a package at offset 5000.
    const QString package = dir.filePath("package.dat");
    WriteAll(package, QByteArray(5000, 'p') + file + QByteArray(77, 'q'));
    // Offsets in the header count from the segment's start, so with base 5000 the JPEG stored at
    // 120 is read from 5120. The 77 bytes behind it show that the segment need not end where the
    // file does.
    for (const auto &[path, base] : {std::make_pair(map.folder + ".g3dmap", 0u), std::make_pair(package, 5000u)}) {
        SCOPED_TRACE(base);
        CMapSegment segment;
        Images images;
        ASSERT_TRUE(segment.ReadMapSegment(path.toLocal8Bit().constData(), base, &images.graphics, &images.alpha,
                                           &images.profile));
        EXPECT_DOUBLE_EQ(segment.mBox.mNorth, 55.5 / 57.29577951308232);
        EXPECT_DOUBLE_EQ(segment.mBox.mWest, 5.5 / 57.29577951308232);
        EXPECT_DOUBLE_EQ(segment.mBox.mRotation, M_PI / 2);
        EXPECT_EQ(segment.mBox.mMinAlt, -100.0);
        EXPECT_EQ(segment.mBox.mMaxAlt, 2962.0);
        EXPECT_EQ(images.graphics.mWidth, 16);
        EXPECT_EQ(images.graphics.mHeight, 8);
        EXPECT_NE(images.graphics.mData, nullptr);
        EXPECT_EQ(images.alpha.mWidth, 16);
        EXPECT_NE(images.alpha.mData, nullptr);
        // Without a profile block the image passed in stays as it was, and the read still
        // succeeds.
        EXPECT_EQ(images.profile.mData, nullptr);
        EXPECT_EQ(images.profile.mWidth, 0);
    }
}

// Writes a segment by hand: the built one with a profile block appended, then `patch`.
QString SegmentWithProfile(const QTemporaryDir &dir, const MapFolder &map, int width, int height,
                           const std::function<void(QByteArray &)> &patch)
{
    // The segment is built afresh on each call, so one test case's patch cannot carry over into
    // the next.
    CMapSegment builder;
    testing::internal::CaptureStdout();
    builder.CreateMapSegmentFile(map.folder.toLocal8Bit().constData(), QFileInfo(map.folder).fileName().toLocal8Bit().constData());
    testing::internal::GetCapturedStdout();
    QByteArray file = ReadAll(map.folder + ".g3dmap");
    const int offset = file.size();
    // The profile block starts with four 4-byte integers, the last being the bits per sample,
    // followed by the samples.
    file += Int32s({0, width, height, 16});
    // At most 1000 samples, whatever the header claims.
    const int samples = int(std::clamp<int64_t>(int64_t(width) * height, 0, 1000));
    for (int i = 0; i < samples; ++i)
        file += QByteArray::fromRawData(reinterpret_cast<const char *>(&i), 2);
    PutInt(file, 88, offset);
    PutInt(file, 92, 16 + 2 * samples);
    // Runs after the profile's offset and size are entered, so a patch can overwrite these too.
    patch(file);
    // Numbers the files, so that several segments in one folder do not overwrite each other.
    static int n = 0;
    const QString path = dir.filePath(QString("seg%1.g3dmap").arg(n++));
    WriteAll(path, file);
    return path;
}

TEST(MapSegment, ProfilesAndBrokenHeaders)
{
    QTemporaryDir dir;
    const MapFolder map = MakeMapFolder(dir, "p");
    const auto read = [](const QString &path, Images &images, CMapSegment &segment) {
        return segment.ReadMapSegment(path.toLocal8Bit().constData(), 0, &images.graphics, &images.alpha,
                                      &images.profile);
    };
    {
        CMapSegment segment;
        Images images;
        ASSERT_TRUE(read(SegmentWithProfile(dir, map, 10, 20, [](QByteArray &) {}), images, segment));
        EXPECT_EQ(images.profile.mWidth, 10);
        EXPECT_EQ(images.profile.mHeight, 20);
        EXPECT_EQ(images.profile.mBits, 16u);
        int16_t last;
        // Sample 199, the last of 10 x 20, lies at byte 2 * 199 = 398 of the pixels; reading 199
        // there shows that the 16-byte block header was skipped.
        std::memcpy(&last, images.profile.mData + 398, 2);
        EXPECT_EQ(last, 199);
    }
    {
        // Without a graphics block the result is false, the alpha and profile are read.
        CMapSegment segment;
        Images images;
        EXPECT_FALSE(read(SegmentWithProfile(dir, map, 10, 20, [](QByteArray &f) { PutInt(f, 76, 0); }), images,
                          segment));
        EXPECT_NE(images.alpha.mData, nullptr);
        EXPECT_EQ(images.profile.mWidth, 10);
        EXPECT_EQ(images.graphics.mData, nullptr);
    }
    // Each row spoils one thing in a valid segment, through the profile's claimed size or through
    // the patch. Only the wrong ident sets `mError`; the other rows expect it to stay empty, and
    // the failure shows in the result and the trace.
    const struct {
        const char *what;
        int width, height;
        std::function<void(QByteArray &)> patch;
        const char *error;
    } broken[] = {
        {"wrong ident", 10, 20, [](QByteArray &f) { f[0] = 'X'; }, "CMapSegment::CheckIdent: wrong Ident-String"},
        {"structure size 111", 10, 20, [](QByteArray &f) { PutInt(f, 4, 111); }, ""},
        {"profile 100000 x 100000", 100000, 100000, [](QByteArray &) {}, ""},
        {"negative width", -10, 20, [](QByteArray &) {}, ""},
        {"alpha beyond the file", 10, 20, [](QByteArray &f) { PutInt(f, 84, 1 << 20); }, ""},
        {"alpha at a negative offset", 10, 20, [](QByteArray &f) { PutInt(f, 80, -200); }, ""},
        {"graphics beyond the file", 10, 20, [](QByteArray &f) { PutInt(f, 72, f.size() - 10); }, ""},
        {"garbage graphics", 10, 20, [](QByteArray &f) { std::memset(f.data() + 120, 'g', 1000); }, ""},
        {"header cut short", 10, 20, [](QByteArray &f) { f.truncate(60); }, ""},
    };
    for (const auto &b : broken) {
        SCOPED_TRACE(b.what);
        // Traced() searches the recorded debug lines, so a message left from the previous row
        // would otherwise pass for this one's.
        TraceRecorder::clear();
        CMapSegment segment;
        Images images;
        EXPECT_FALSE(read(SegmentWithProfile(dir, map, b.width, b.height, b.patch), images, segment));
        EXPECT_EQ(segment.mError, b.error);
        // Holds also where only the alpha or the profile is broken: a failed read hands out no
        // graphics, even if that block was sound.
        EXPECT_EQ(images.graphics.mData, nullptr);
        EXPECT_TRUE(Traced("***** "));
    }
    CMapSegment none;
    Images images;
    EXPECT_FALSE(none.ReadMapSegment(dir.filePath("none").toLocal8Bit().constData(), 0, &images.graphics,
                                     &images.alpha, &images.profile));
}

// A picture that cannot be found does not stop the build: the call returns true, reports the path
// on stdout and writes a segment without that block.
TEST(MapSegment, InfoFilesAndMissingPictures)
{
    QTemporaryDir dir;
    const MapFolder map = MakeMapFolder(dir, "i", "north\t55\nnorth\t60\tignored\nrotation\t12.5\nfile\tgone.jpg\n");
    CMapSegment builder;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(builder.CreateMapSegmentFile(map.folder.toLocal8Bit().constData(), "i"));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("***** ERROR: GrafFile not found:" + map.folder.toStdString() + "/gone.jpg\n"),
              std::string::npos);
    const QByteArray file = ReadAll(map.folder + ".g3dmap");
    // Only the 112-byte header and the 8 zero bytes after it remain.
    ASSERT_EQ(file.size(), 120);
    // The later "north" line has a third field and is ignored, so 55 stays instead of 60.
    EXPECT_EQ(DoubleAt(file, 16), 55.0);
    EXPECT_EQ(DoubleAt(file, 24), 0.0); // south left out
    EXPECT_EQ(DoubleAt(file, 64), 12.5);
    EXPECT_EQ(IntAt(file, 76), 0);
    EXPECT_EQ(IntAt(file, 72), 0);
}

// Extracting takes the same folder name as building, reads "<folder>.g3dmap" and writes into
// "<folder>Ex". The pictures come back byte for byte, the description only up to the rounding of
// its numbers.
TEST(MapSegment, ExtractGivesBackTheInputs)
{
    QTemporaryDir dir;
    MapFolder map = MakeMapFolder(dir, "e");
    WriteAll(map.folder + "/e.txt", "north\t55.123456789012345\nsouth\t47\neast\t15.5\nwest\t5.5\nminalt\t-100\n"
                                    "maxalt\t2962\nrotation\t0.1\nfile\te.jpg\nalpha\te-A.tga\n");
    CMapSegment segment;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(segment.CreateMapSegmentFile(map.folder.toLocal8Bit().constData(), "e"));
    ASSERT_TRUE(segment.ExtractMapSegmentFile(map.folder.toLocal8Bit().constData()));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("mAlphaFo=1120\nmAlphaSize=300\n"), std::string::npos);
    EXPECT_EQ(ReadAll(map.folder + "Ex/e.jpg"), map.jpeg);
    EXPECT_EQ(ReadAll(map.folder + "Ex/e-A.tga"), map.tga);
    // Numbers are written with 14 significant digits: 55.123456789012345 is cut to
    // 55.123456789012, while 0.1 comes back as plain 0.1.
    EXPECT_EQ(ReadAll(map.folder + "Ex/e.txt"),
              QByteArray("north\t55.123456789012\nsouth\t47\neast\t15.5\nwest\t5.5\nminalt\t-100\nmaxalt\t2962\n"
                         "rotation\t0.1\nfile\te.jpg\nalpha\te-A.tga\n"));
}

TEST(MapSegment, ConvertBuildsTheListedMaps)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("atlas");
    QDir().mkpath(folder);
    // MakeMapFolder() works at the top of a temporary folder, so the maps are made in one of their
    // own and then moved below "atlas".
    QTemporaryDir inner;
    for (const char *name : {"m1", "m2", "m3"}) {
        const MapFolder map = MakeMapFolder(inner, name);
        QDir().rename(map.folder, folder + "/" + name);
    }
    // Only FILE lines with a name are built. The comment, the bare FILE and the OTHER line are
    // skipped without making the call fail, and m2 stays unbuilt although its folder exists.
    WriteAll(folder + "/atlas.txt", "FILE\tm1\n# comment\nFILE\tm3\nFILE\nOTHER\tm2\n");
    CMapSegment segment;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(segment.ConvertMapFolder(folder.toLocal8Bit().constData()));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Creating Map Segment File:m1\n"), std::string::npos);
    EXPECT_TRUE(QFile::exists(folder + "/m1.g3dmap"));
    EXPECT_FALSE(QFile::exists(folder + "/m2.g3dmap"));
    EXPECT_TRUE(QFile::exists(folder + "/m3.g3dmap"));
    // The same size as a map built on its own, so both pictures were found through the atlas
    // folder.
    EXPECT_EQ(QFileInfo(folder + "/m3.g3dmap").size(), 1420);
}

} // namespace
