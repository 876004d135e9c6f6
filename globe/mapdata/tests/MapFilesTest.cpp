// Atlas-map files: the map cache with its DMAP documents and the MSEG map segments.
#include "CException.h"
#include "CFileCache.h"
#include "CGraflibJpeg.h"
#include "CGraflibTga.h"
#include "CMapContainer.h"
#include "CMapSegment.h"
#include "FileBytes.h"
#include "TraceRecorder.h"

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

using FileBytes::ReadAll;

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void PutInt(QByteArray &bytes, int at, int32_t value)
{
    std::memcpy(bytes.data() + at, &value, 4);
}

int32_t IntAt(const QByteArray &bytes, int at)
{
    return FileBytes::At<int32_t>(bytes, at);
}

double DoubleAt(const QByteArray &bytes, int at)
{
    return FileBytes::At<double>(bytes, at);
}

QByteArray Int32s(std::initializer_list<int32_t> values)
{
    QByteArray bytes;
    for (const int32_t v : values)
        bytes.append(reinterpret_cast<const char *>(&v), 4);
    return bytes;
}

// A real JPEG of w x h colour pixels, padded with zeros to `size` bytes (the decoder
// stops at its end marker).
QByteArray Jpeg(const QTemporaryDir &dir, int w, int h, int size)
{
    CGraflibJpeg jpeg;
    jpeg.mWidth = w;
    jpeg.mHeight = h;
    jpeg.mBits = 24;
    jpeg.mData = new unsigned char[w * h * 3];
    for (int i = 0; i < w * h * 3; ++i)
        jpeg.mData[i] = static_cast<unsigned char>(i * 7);
    const QString path = dir.filePath("made.jpg");
    jpeg.Write(path.toLocal8Bit().constData(), nullptr);
    delete[] jpeg.mData;
    jpeg.mData = nullptr;
    QByteArray bytes = ReadAll(path);
    EXPECT_LE(bytes.size(), size);
    bytes.append(QByteArray(size - bytes.size(), 0));
    return bytes;
}

// An 8-bit grey TGA mask, padded to `size` bytes.
QByteArray Tga(const QTemporaryDir &dir, int w, int h, int size)
{
    CGraflibTga tga;
    tga.mWidth = w;
    tga.mHeight = h;
    tga.mBits = 8;
    tga.mData = new unsigned char[w * h];
    for (int i = 0; i < w * h; ++i)
        tga.mData[i] = i % 3 ? 255 : 0;
    const QString path = dir.filePath("made.tga");
    tga.Write(path.toLocal8Bit().constData(), nullptr);
    delete[] tga.mData;
    tga.mData = nullptr;
    QByteArray bytes = ReadAll(path);
    EXPECT_LE(bytes.size(), size);
    bytes.append(QByteArray(size - bytes.size(), 0));
    return bytes;
}

// A 16-bit height image (the caller frees the pixels).
CDataRect Heights(int w, int h)
{
    CDataRect rect;
    rect.mWidth = w;
    rect.mHeight = h;
    rect.mBits = 16;
    rect.mData = new unsigned char[2 * w * h];
    for (int i = 0; i < w * h; ++i) {
        const int16_t value = int16_t(i * 3 - 100);
        std::memcpy(rect.mData + 2 * i, &value, 2);
    }
    return rect;
}

bool Traced(const std::string &start)
{
    for (const std::string &line : TraceRecorder::texts(TraceLine::Debug))
        if (line.rfind(start, 0) == 0)
            return true;
    return false;
}

class MapCache : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TraceRecorder::clear();
        m_index = m_dir.filePath("mapcache.idx").toStdString();
    }
    QTemporaryDir m_dir;
    std::string m_index;
};

TEST_F(MapCache, IndexEntriesAndLookups)
{
    CFileCache cache;
    ASSERT_TRUE(cache.Init(m_index.c_str()));
    EXPECT_EQ(cache.DataFile(), m_dir.filePath("mapcache.dat").toStdString());
    EXPECT_EQ(cache.AddFile("maps/a.kmz", "abcdef", 6), 0);
    EXPECT_EQ(cache.AddFile("maps/b.kmz", "0123456789", 10), 1);
    EXPECT_EQ(cache.AddFile("maps/a.kmz", "second", 6), 2);
    const QByteArray index = ReadAll(QString::fromStdString(m_index));
    ASSERT_EQ(index.size(), 3 * 264);
    EXPECT_EQ(IntAt(index, 0), 0);
    EXPECT_EQ(IntAt(index, 4), 6);
    EXPECT_STREQ(index.constData() + 8, "maps/a.kmz");
    EXPECT_EQ(IntAt(index, 264), 6);
    EXPECT_EQ(IntAt(index, 264 + 4), 10);
    EXPECT_EQ(ReadAll(QString::fromStdString(cache.DataFile())), QByteArray("abcdef0123456789second"));

    EXPECT_EQ(cache.HasFile("maps/a.kmz"), 0);
    EXPECT_EQ(cache.HasFile("maps/b.kmz"), 1);
    EXPECT_EQ(cache.HasFile("maps/A.kmz"), -1);
    EXPECT_EQ(cache.HasFile(nullptr), -1);

    int size = 0;
    char *bytes = cache.GetFile(1, &size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(QByteArray(bytes, size), QByteArray("0123456789"));
    delete[] bytes;
    EXPECT_EQ(cache.GetFile(3, &size), nullptr);
    EXPECT_EQ(size, -1);
    EXPECT_EQ(cache.GetFile(-1, &size), nullptr);

    char *first = cache.GetBytes(0, 10);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(QByteArray(first, 6), QByteArray("abcdef"));
    delete[] first;
    SFileReadInfo info;
    cache.GetFri(2, &info);
    EXPECT_EQ(info.mFilePosition, 16u);
    EXPECT_EQ(info.mFileSize, 6);

    // A torn entry at the end of the index is not read: 600 bytes are two entries.
    QFile file(QString::fromStdString(m_index));
    ASSERT_TRUE(file.resize(600));
    CFileCache reloaded;
    reloaded.Init(m_index.c_str());
    EXPECT_EQ(reloaded.Count(), 2);
    EXPECT_TRUE(Traced("CFileCache::Init ok: " + m_index + "\n            Cache-Elements:2"));
}

TEST_F(MapCache, FailuresAndRefusals)
{
    CFileCache cache;
    for (const auto &use : std::initializer_list<std::function<void()>>{
             [&] { cache.AddFile("x", "1", 1); }, [&] { cache.HasFile("x"); },
             [&] {
                 int size;
                 cache.GetFile(0, &size);
             },
             [&] { cache.AddFile(m_index.c_str()); }}) {
        try {
            use();
            ADD_FAILURE() << "no exception before Init";
        } catch (const CException &e) {
            EXPECT_EQ(e.GetCode(), 3);
            EXPECT_STREQ(e.GetText(), "CFileCache::AddFile");
        }
    }

    cache.Init(m_index.c_str());
    EXPECT_EQ(cache.AddFile(std::string(256, 'n').c_str(), "abc", 3), -1);
    EXPECT_EQ(cache.AddFile(m_dir.filePath("missing").toLocal8Bit().constData()), -1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(m_index)));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(cache.DataFile())));
    EXPECT_EQ(cache.AddFile(std::string(255, 'n').c_str(), "abc", 3), 0);
    EXPECT_EQ(cache.HasFile(std::string(255, 'n').c_str()), 0);

    // A whole file under its path as name.
    const QString file = m_dir.filePath("doc.dmap");
    WriteAll(file, "document");
    EXPECT_EQ(cache.AddFile(file.toLocal8Bit().constData()), 1);
    CFileCache reloaded;
    reloaded.Init(m_index.c_str());
    EXPECT_EQ(reloaded.HasFile(file.toLocal8Bit().constData()), 1);

    // Without the data file every read comes back empty.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(cache.DataFile())));
    int size = 0;
    EXPECT_EQ(cache.GetFile(0, &size), nullptr);
    EXPECT_EQ(size, -1);
    EXPECT_EQ(cache.GetBytes(0, 3), nullptr);
    CDataRect image;
    EXPECT_FALSE(cache.GetJpegFile(&image, 0));
    EXPECT_EQ(image.mData, nullptr);
    SFileReadInfo info;
    cache.GetFri(0, &info);
    EXPECT_FALSE(cache.GetProfileFileIndex(&image, &info));
    EXPECT_FALSE(cache.GetTgaFileIndex(&image, &info));
}

TEST(MapContainer, HeaderSizesAndDescription)
{
    QTemporaryDir dir;
    WriteAll(dir.filePath("map.jpg"), QByteArray(1000, 'j'));
    WriteAll(dir.filePath("map.txt"), "north\t55.5\nsouth\t47\neast\t15.5\nwest\t5.5\nrotation\t90\nfile\tmap.jpg\n"
                                      "north\t1\t2\nbogus\tline\n");
    CMapContainer container;
    ASSERT_TRUE(container.ParseMapFile(dir.filePath("map.txt").toLocal8Bit().constData(), false));
    CDataRect heights = Heights(10, 20);
    container.AddProfileData(&heights);
    delete[] heights.mData;
    EXPECT_EQ(container.HeaderLength(), 76);
    EXPECT_EQ(container.mJpegSize, 1000);
    EXPECT_EQ(container.mTgaSize, 0);
    EXPECT_EQ(container.mProfileSize, 412);
    EXPECT_EQ(container.DataLength(), 1488);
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
    EXPECT_EQ(IntAt(bytes, 1076), 10);
    EXPECT_EQ(IntAt(bytes, 1080), 20);
    EXPECT_EQ(IntAt(bytes, 1084), 0);

    std::ostringstream test;
    container.WriteTest(test);
    EXPECT_EQ(test.str().substr(0, 21), "Headersize=76<br>\n  N");
    EXPECT_NE(test.str().find("ProfDataSize=412<br>\n"), std::string::npos);

    // A missing description leaves the container; an unreadable picture throws its path.
    CMapContainer unchanged;
    unchanged.mJpegSize = 7;
    EXPECT_TRUE(unchanged.ParseMapFile(dir.filePath("none.txt").toLocal8Bit().constData(), true));
    EXPECT_EQ(unchanged.mJpegSize, 7);
    WriteAll(dir.filePath("bad.txt"), "file\tgone.jpg\n");
    try {
        unchanged.ParseMapFile(dir.filePath("bad.txt").toLocal8Bit().constData(), false);
        ADD_FAILURE() << "no exception";
    } catch (const CException &e) {
        EXPECT_EQ(e.GetCode(), 1);
        EXPECT_EQ(std::string(e.GetText()), dir.filePath("gone.jpg").toStdString());
    }
}

// A document as the map server sends it: JPEG, TGA mask and a profile.
QByteArray Document(const QTemporaryDir &dir, int profileWidth, int profileHeight)
{
    WriteAll(dir.filePath("d.jpg"), Jpeg(dir, 16, 8, 1000));
    WriteAll(dir.filePath("d.tga"), Tga(dir, 16, 8, 300));
    WriteAll(dir.filePath("d.txt"), "north\t55\nsouth\t47\neast\t15\nwest\t5\nfile\td.jpg\nalpha\td.tga\n");
    CMapContainer container;
    container.ParseMapFile(dir.filePath("d.txt").toLocal8Bit().constData());
    CDataRect heights = Heights(profileWidth, profileHeight);
    container.AddProfileData(&heights);
    delete[] heights.mData;
    std::ostringstream out;
    container.WriteData(out);
    return QByteArray::fromStdString(out.str());
}

TEST_F(MapCache, DocumentsReadTheWayTheEngineReadsThem)
{
    CFileCache cache;
    cache.Init(m_index.c_str());
    cache.AddFile("before", "0123456789", 10);
    const int index = cache.AddFile("570210_012_3.kmz", Document(m_dir, 10, 20).constData(), 1000 + 300 + 412 + 76);
    char *header = cache.GetBytes(index, 76);
    ASSERT_NE(header, nullptr);
    const QByteArray head(header, 76);
    delete[] header;
    ASSERT_EQ(head.left(4), QByteArray("DMAP"));
    SFileReadInfo fri;
    cache.GetFri(index, &fri);
    const int o = int(fri.mFilePosition);
    EXPECT_EQ(o, 10);
    const int jpegSize = IntAt(head, 64), tgaSize = IntAt(head, 68), profileSize = IntAt(head, 72);

    CDataRect picture;
    ASSERT_TRUE(cache.GetJpegFileIndex(&picture, o + 76, jpegSize));
    EXPECT_EQ(picture.mWidth, 16);
    EXPECT_EQ(picture.mHeight, 8);
    EXPECT_EQ(picture.mBits, 24u);
    delete[] picture.mData;

    CDataRect mask;
    SFileReadInfo tga;
    tga.mFilePosition = unsigned(o + 76 + jpegSize);
    tga.mFileSize = tgaSize;
    ASSERT_TRUE(cache.GetTgaFileIndex(&mask, &tga));
    EXPECT_EQ(mask.mWidth, 16);
    EXPECT_EQ(mask.mHeight, 8);
    delete[] mask.mData;

    CDataRect profile;
    SFileReadInfo prof;
    prof.mFilePosition = unsigned(o + 76 + jpegSize + tgaSize);
    prof.mFileSize = profileSize;
    ASSERT_TRUE(cache.GetProfileFileIndex(&profile, &prof));
    EXPECT_EQ(profile.mWidth, 10);
    EXPECT_EQ(profile.mHeight, 20);
    EXPECT_EQ(profile.mBits, 16u);
    int16_t last;
    std::memcpy(&last, profile.mData + 398, 2);
    EXPECT_EQ(last, 199 * 3 - 100);
    delete[] profile.mData;
    EXPECT_FALSE(Traced("***** Warning"));
}

TEST_F(MapCache, ProfileHeaderAgainstStoredSize)
{
    // A header that says 10 x 21 for a block stored as 10 x 20 reads 20 bytes more: inside
    // the data file when another entry follows, past it when the entry is the last.
    QByteArray block = Int32s({10, 21, 0}) + QByteArray(400, 1);
    CFileCache cache;
    cache.Init(m_index.c_str());
    const int first = cache.AddFile("profile", block.constData(), block.size());
    cache.AddFile("next", QByteArray(40, 2).constData(), 40);
    SFileReadInfo info;
    cache.GetFri(first, &info);
    CDataRect profile;
    ASSERT_TRUE(cache.GetProfileFileIndex(&profile, &info));
    EXPECT_TRUE(Traced("***** Warning: TotalSize=432 mFileSize=412"));
    EXPECT_EQ(profile.mHeight, 21);
    delete[] profile.mData;

    QTemporaryDir other;
    CFileCache last;
    last.Init(other.filePath("mapcache.idx").toLocal8Bit().constData());
    const int only = last.AddFile("profile", block.constData(), block.size());
    last.GetFri(only, &info);
    TraceRecorder::clear();
    EXPECT_FALSE(last.GetProfileFileIndex(&profile, &info));
    EXPECT_EQ(profile.mData, nullptr);
    EXPECT_TRUE(Traced("***** CFileCache::GetProfileFileIndex"));
}

TEST_F(MapCache, HostileDocumentsAreRefused)
{
    CFileCache cache;
    cache.Init(m_index.c_str());
    const struct {
        const char *what;
        QByteArray profile;
    } profiles[] = {
        {"huge", Int32s({100000, 100000, 0}) + QByteArray(100, 0)},
        {"negative width", Int32s({-10, 20, 0}) + QByteArray(100, 0)},
        {"zero height", Int32s({10, 0, 0})},
        {"no header", QByteArray(5, 0)},
    };
    for (const auto &p : profiles) {
        const int index = cache.AddFile(p.what, p.profile.constData(), p.profile.size());
        SFileReadInfo info;
        cache.GetFri(index, &info);
        CDataRect image;
        EXPECT_FALSE(cache.GetProfileFileIndex(&image, &info)) << p.what;
        EXPECT_EQ(image.mData, nullptr) << p.what;
    }

    // A JPEG size that runs past the entry and the data file; garbage where a JPEG should be.
    const QByteArray document = Document(m_dir, 2, 2);
    const int doc = cache.AddFile("doc", document.constData(), document.size());
    SFileReadInfo fri;
    cache.GetFri(doc, &fri);
    CDataRect image;
    EXPECT_FALSE(cache.GetJpegFileIndex(&image, int(fri.mFilePosition) + 76, 1 << 30));
    EXPECT_EQ(image.mData, nullptr);
    const int garbage = cache.AddFile("garbage", QByteArray(500, 'g').constData(), 500);
    EXPECT_FALSE(cache.GetJpegFile(&image, garbage));
    EXPECT_EQ(image.mData, nullptr);
    SFileReadInfo tga;
    cache.GetFri(garbage, &tga);
    tga.mFileSize = 1 << 30;
    EXPECT_FALSE(cache.GetTgaFileIndex(&image, &tga));
}

// A map folder: "<folder>/<name>.txt" naming a JPEG and a TGA beside it.
struct MapFolder {
    QString folder;
    QByteArray jpeg, tga;
};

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

struct Images {
    CGraflibJpeg graphics;
    CGraflibTga alpha;
    CGraflibTga profile;
    ~Images()
    {
        for (CGraflib *image : {static_cast<CGraflib *>(&graphics), static_cast<CGraflib *>(&alpha),
                                static_cast<CGraflib *>(&profile)}) {
            delete[] image->mData;
            image->mData = nullptr;
        }
    }
};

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
    ASSERT_EQ(file.size(), 1420);
    EXPECT_EQ(file.left(4), QByteArray("MSEG"));
    EXPECT_EQ(IntAt(file, 4), 112);
    EXPECT_EQ(IntAt(file, 8), 1);
    EXPECT_EQ(DoubleAt(file, 64), 90.0);
    EXPECT_EQ(DoubleAt(file, 48), -100.0);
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
        EXPECT_EQ(images.profile.mData, nullptr);
        EXPECT_EQ(images.profile.mWidth, 0);
    }
}

// Writes a segment by hand: the built one with a profile block appended, then `patch`.
QString SegmentWithProfile(const QTemporaryDir &dir, const MapFolder &map, int width, int height,
                           const std::function<void(QByteArray &)> &patch)
{
    CMapSegment builder;
    testing::internal::CaptureStdout();
    builder.CreateMapSegmentFile(map.folder.toLocal8Bit().constData(), QFileInfo(map.folder).fileName().toLocal8Bit().constData());
    testing::internal::GetCapturedStdout();
    QByteArray file = ReadAll(map.folder + ".g3dmap");
    const int offset = file.size();
    file += Int32s({0, width, height, 16});
    // At most 1000 samples, whatever the header claims.
    const int samples = int(std::clamp<int64_t>(int64_t(width) * height, 0, 1000));
    for (int i = 0; i < samples; ++i)
        file += QByteArray::fromRawData(reinterpret_cast<const char *>(&i), 2);
    PutInt(file, 88, offset);
    PutInt(file, 92, 16 + 2 * samples);
    patch(file);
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
        TraceRecorder::clear();
        CMapSegment segment;
        Images images;
        EXPECT_FALSE(read(SegmentWithProfile(dir, map, b.width, b.height, b.patch), images, segment));
        EXPECT_EQ(segment.mError, b.error);
        EXPECT_EQ(images.graphics.mData, nullptr);
        EXPECT_TRUE(Traced("***** "));
    }
    CMapSegment none;
    Images images;
    EXPECT_FALSE(none.ReadMapSegment(dir.filePath("none").toLocal8Bit().constData(), 0, &images.graphics,
                                     &images.alpha, &images.profile));
}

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
    ASSERT_EQ(file.size(), 120);
    EXPECT_EQ(DoubleAt(file, 16), 55.0);
    EXPECT_EQ(DoubleAt(file, 24), 0.0); // south left out
    EXPECT_EQ(DoubleAt(file, 64), 12.5);
    EXPECT_EQ(IntAt(file, 76), 0);
    EXPECT_EQ(IntAt(file, 72), 0);
}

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
    EXPECT_EQ(ReadAll(map.folder + "Ex/e.txt"),
              QByteArray("north\t55.123456789012\nsouth\t47\neast\t15.5\nwest\t5.5\nminalt\t-100\nmaxalt\t2962\n"
                         "rotation\t0.1\nfile\te.jpg\nalpha\te-A.tga\n"));
}

TEST(MapSegment, ConvertBuildsTheListedMaps)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("atlas");
    QDir().mkpath(folder);
    QTemporaryDir inner;
    for (const char *name : {"m1", "m2", "m3"}) {
        const MapFolder map = MakeMapFolder(inner, name);
        QDir().rename(map.folder, folder + "/" + name);
    }
    WriteAll(folder + "/atlas.txt", "FILE\tm1\n# comment\nFILE\tm3\nFILE\nOTHER\tm2\n");
    CMapSegment segment;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(segment.ConvertMapFolder(folder.toLocal8Bit().constData()));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Creating Map Segment File:m1\n"), std::string::npos);
    EXPECT_TRUE(QFile::exists(folder + "/m1.g3dmap"));
    EXPECT_FALSE(QFile::exists(folder + "/m2.g3dmap"));
    EXPECT_TRUE(QFile::exists(folder + "/m3.g3dmap"));
    EXPECT_EQ(QFileInfo(folder + "/m3.g3dmap").size(), 1420);
}

} // namespace
