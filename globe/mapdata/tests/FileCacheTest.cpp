// The map cache: its index and data file, the documents the globe drapes from it, and
// what it does with damaged, cut and hostile files.
#include "CException.h"
#include "CFileCache.h"
#include "CMapContainer.h"
#include "MapDocuments.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace MapDocuments;
using FileBytes::ReadAll;

// One index entry as the file holds it.
QByteArray Entry(int32_t offset, int32_t size, const char *name)
{
    // Offset and size take 8 bytes and the name field 256, together 264.
    QByteArray entry = Int32s({offset, size});
    entry.append(name);
    // The zeros that fill the field also end the name. A name of 256 characters leaves none to
    // add, which is how a test makes an entry without a terminator.
    entry.append(QByteArray(CFileCache::kEntrySize - entry.size(), 0));
    return entry;
}

// The pictures of one document read back from the cache; freed at the end.
struct SReadDocument {
    // The header and the three pictures one read fills. Used as a temporary, it lives until the
    // end of the full expression, so its read flag can be tested in the same line.
    CMapContainer header;
    CDataRect picture, mask, relief;
    bool read = false;
    SReadDocument(const CFileCache &cache, int index)
    {
        read = header.ReadFromCache(cache, index, &picture, &mask, &relief);
    }
    // Runs for refused reads too, when the pictures were never filled.
    ~SReadDocument()
    {
        picture.DeleteData();
        mask.DeleteData();
        relief.DeleteData();
    }
    // A refused read must leave no picture behind, not even one that was read before the fault was
    // found.
    bool Empty() const { return !picture.mData && !mask.mData && !relief.mData; }
};

class MapCache : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The trace log is shared by the whole process; without clearing it, Traced could find
        // lines of an earlier test.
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
    // The data file takes the index's path with the ending dat.
    EXPECT_EQ(cache.DataFile(), m_dir.filePath("mapcache.dat").toStdString());
    EXPECT_EQ(cache.AddFile("maps/a.kmz", "abcdef", 6), 0);
    EXPECT_EQ(cache.AddFile("maps/b.kmz", "0123456789", 10), 1);
    // Adding a name again does not replace the older entry. It gets an index of its own, while
    // HasFile further down still returns the first match, 0.
    EXPECT_EQ(cache.AddFile("maps/a.kmz", "second", 6), 2);
    const QByteArray index = ReadAll(QString::fromStdString(m_index));
    ASSERT_EQ(index.size(), 3 * 264);
    // Each entry holds its offset at byte 0, its size at byte 4 and its name from byte 8. The
    // offsets are running sums of the sizes: 0, then 6, then 6 + 10 = 16.
    EXPECT_EQ(IntAt(index, 0), 0);
    EXPECT_EQ(IntAt(index, 4), 6);
    EXPECT_STREQ(index.constData() + 8, "maps/a.kmz");
    EXPECT_EQ(IntAt(index, 264), 6);
    EXPECT_EQ(IntAt(index, 264 + 4), 10);
    EXPECT_EQ(ReadAll(QString::fromStdString(cache.DataFile())), QByteArray("abcdef0123456789second"));

    EXPECT_EQ(cache.HasFile("maps/a.kmz"), 0);
    EXPECT_EQ(cache.HasFile("maps/b.kmz"), 1);
    // Names are compared with their case, and a null name is simply not found.
    EXPECT_EQ(cache.HasFile("maps/A.kmz"), -1);
    EXPECT_EQ(cache.HasFile(nullptr), -1);

    int size = 0;
    char *bytes = cache.GetFile(1, &size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(QByteArray(bytes, size), QByteArray("0123456789"));
    delete[] bytes;
    // There are entries 0 to 2. An index outside them gives null, and the size becomes -1 so that
    // it cannot be taken for an empty file.
    EXPECT_EQ(cache.GetFile(3, &size), nullptr);
    EXPECT_EQ(size, -1);
    EXPECT_EQ(cache.GetFile(-1, &size), nullptr);

    // Ten bytes are asked from an entry of six. GetBytes does not stop at the entry's end but
    // reads on into the next one, so callers have to keep to the size themselves.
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
    // These calls need Init first, because it sets the paths they work on. Each must throw; if one
    // returns, ADD_FAILURE reports it.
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
            // The text names AddFile also when HasFile or GetFile threw, so it does not tell which
            // call it was.
            EXPECT_STREQ(e.GetText(), "CFileCache::AddFile");
        }
    }

    cache.Init(m_index.c_str());
    // 256 characters would fill the name field without room for the terminator and are refused;
    // 255 is the limit and is accepted below.
    EXPECT_EQ(cache.AddFile(std::string(256, 'n').c_str(), "abc", 3), -1);
    EXPECT_EQ(cache.AddFile(m_dir.filePath("missing").toLocal8Bit().constData()), -1);
    // Neither Init nor a refused AddFile creates a file. Both files appear with the first entry
    // that is really stored.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(m_index)));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(cache.DataFile())));
    EXPECT_EQ(cache.AddFile(std::string(255, 'n').c_str(), "abc", 3), 0);
    EXPECT_EQ(cache.HasFile(std::string(255, 'n').c_str()), 0);

    // A whole file under its path as name.
    const QString file = m_dir.filePath("doc.dmap");
    WriteAll(file, "document");
    // With one argument AddFile reads the file itself and uses the path as the entry's name. The
    // reload shows that this name reached the index on disk.
    EXPECT_EQ(cache.AddFile(file.toLocal8Bit().constData()), 1);
    CFileCache reloaded;
    reloaded.Init(m_index.c_str());
    EXPECT_EQ(reloaded.HasFile(file.toLocal8Bit().constData()), 1);

    // Without the data file every read comes back empty.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(cache.DataFile())));
    // The index still lists the entries, so each read gets as far as opening the data file and has
    // to report the failure from there.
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

TEST_F(MapCache, DocumentsReadTheWayTheEngineReadsThem)
{
    CFileCache cache;
    cache.Init(m_index.c_str());
    // This entry moves the document to offset 10. At offset 0, a position counted from the
    // document's start would look the same as one counted from the start of the data file.
    cache.AddFile("before", "0123456789", 10);
    // The document is a header of 76 bytes, a JPEG of 1000, a mask of 300 and a profile of 412,
    // which is 12 bytes of header and 10 x 20 values of 2 bytes.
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
    // The header keeps the three block sizes at bytes 64, 68 and 72, in the order in which the
    // blocks follow it.
    const int jpegSize = IntAt(head, 64), tgaSize = IntAt(head, 68), profileSize = IntAt(head, 72);

    CDataRect picture;
    // Positions count from the start of the data file: the JPEG begins at 10 + 76 = 86, the mask
    // at 1086 and the profile at 1386.
    ASSERT_TRUE(cache.GetJpegFileIndex(&picture, o + 76, jpegSize));
    EXPECT_EQ(picture.mWidth, 16);
    EXPECT_EQ(picture.mHeight, 8);
    EXPECT_EQ(picture.mBits, 24u);
    // The readers allocate the pixels with new[], and the caller owns them.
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
    // Of the 200 values of 2 bytes the last starts at byte 398. It has the number 199 and the
    // value 199 x 3 - 100 = 497, so the block was read right to its end.
    std::memcpy(&last, profile.mData + 398, 2);
    EXPECT_EQ(last, 199 * 3 - 100);
    delete[] profile.mData;
    // No warning, since the profile's own header and its stored size agree on 412 bytes.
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
    // These 40 bytes supply the 20 that the profile's header claims too many: 12 + 10 x 21 x 2 =
    // 432 against the 412 stored.
    cache.AddFile("next", QByteArray(40, 2).constData(), 40);
    SFileReadInfo info;
    cache.GetFri(first, &info);
    CDataRect profile;
    // A mismatch alone is only traced. The header's height is used, and the last row comes from
    // the neighbour's bytes.
    ASSERT_TRUE(cache.GetProfileFileIndex(&profile, &info));
    EXPECT_TRUE(Traced("***** Warning: TotalSize=432 mFileSize=412"));
    EXPECT_EQ(profile.mHeight, 21);
    delete[] profile.mData;

    // A directory of its own gives the second cache its own data file, in which the profile is the
    // last entry and the file ends 20 bytes too early.
    QTemporaryDir other;
    CFileCache last;
    last.Init(other.filePath("mapcache.idx").toLocal8Bit().constData());
    const int only = last.AddFile("profile", block.constData(), block.size());
    last.GetFri(only, &info);
    // Removes the lines of the first part, so that the trace found below comes from the failed
    // read.
    TraceRecorder::clear();
    EXPECT_FALSE(last.GetProfileFileIndex(&profile, &info));
    EXPECT_EQ(profile.mData, nullptr);
    EXPECT_TRUE(Traced("***** CFileCache::GetProfileFileIndex"));
}

TEST_F(MapCache, HostileDocumentsAreRefused)
{
    CFileCache cache;
    cache.Init(m_index.c_str());
    // The first profile would need 2 x 100000 x 100000 bytes, far more than 32 bits can count, so
    // the sizes have to be checked before they are multiplied in an int or allocated. The last has
    // 5 bytes where its own header alone takes 12.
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
        // AddFile stores any bytes without looking at them; the checks belong to the reader.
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
    // The start is right and only the size is wrong, so the refusal has to come from comparing it
    // with what the data file holds.
    EXPECT_FALSE(cache.GetJpegFileIndex(&image, int(fri.mFilePosition) + 76, 1 << 30));
    EXPECT_EQ(image.mData, nullptr);
    const int garbage = cache.AddFile("garbage", QByteArray(500, 'g').constData(), 500);
    EXPECT_FALSE(cache.GetJpegFile(&image, garbage));
    EXPECT_EQ(image.mData, nullptr);
    SFileReadInfo tga;
    cache.GetFri(garbage, &tga);
    // The entry holds 500 bytes. The size is raised by hand, because callers fill this record
    // themselves from a document's header.
    tga.mFileSize = 1 << 30;
    EXPECT_FALSE(cache.GetTgaFileIndex(&image, &tga));
}


TEST_F(MapCache, DocumentsAreReadWithTheirHeaderAndPictures)
{
    CFileCache cache;
    cache.Init(m_index.c_str());
    cache.AddFile("before", "0123456789", 10);
    const QByteArray document = Document(m_dir, 10, 20);
    const int index = cache.AddFile("570210_012_3.kmz", document.constData(), document.size());
    // One call does what the test above does step by step: header, then JPEG, mask and profile at
    // the places the header gives.
    const SReadDocument read(cache, index);
    ASSERT_TRUE(read.read);
    // The box is kept in radians: 55 degrees / 57.29578 is about 0.96.
    EXPECT_DOUBLE_EQ(read.header.mBox.mNorth, 55 / 57.29577951308232);
    EXPECT_EQ(read.header.mJpegSize, 1000);
    EXPECT_EQ(read.picture.mWidth, 16);
    EXPECT_EQ(read.mask.mWidth, 16);
    EXPECT_EQ(read.relief.mWidth, 10);
    EXPECT_EQ(read.relief.mHeight, 20);
}

// Index entries as crashes, full disks and hand edits leave them, beside a sound document
// at offset 0: each is refused, nothing outside a buffer is read, and the cache goes on
// working, also after the next start.
TEST_F(MapCache, DamagedIndexEntriesAreRefused)
{
    const QByteArray document = Document(m_dir, 4, 4);
    const int32_t n = document.size();
    // After the document: the start of a second one, cut short.
    const QByteArray tail = QByteArray("DMAP") + Int32s({76}) + QByteArray(67, '\xf6');
    // The tail after the document has 4 + 4 + 67 = 75 bytes. A size of 75 from offset n therefore
    // just fits the data file and is a valid entry, while 76 is one byte too many. The overlaps
    // start inside the good document, one of them on its very last byte.
    const struct {
        const char *what;
        int32_t offset, size;
        bool keptAsEntry; // a sound entry that is no sound document
    } cases[] = {
        {"size 0", n, 0, false},
        {"size 75, shorter than a document's header", n, 75, true},
        {"negative size", n, -151587082, false},
        {"larger than the data file", n, 0x7fffffff, false},
        {"one byte past the data file", n, int32_t(tail.size()) + 1, false},
        {"offset past the end", n + 1000, 10, false},
        {"negative offset", -5, 20, false},
        {"overlapping the document", 100, 100, false},
        {"overlapping its end", n - 1, 2, false},
        {"a name without its terminator", n, 10, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const std::string index = dir.filePath("mapcache.idx").toStdString();
        WriteAll(dir.filePath("mapcache.dat"), document + tail);
        const bool unterminated = std::string(c.what) == "a name without its terminator";
        // The good entry comes first, so it must keep index 0 and stay readable when the one
        // behind it is dropped.
        WriteAll(QString::fromStdString(index),
                 Entry(0, n, "good") + Entry(c.offset, c.size, unterminated ? std::string(256, 'd').c_str() : "damaged"));

        CFileCache cache;
        cache.Init(index.c_str());
        ASSERT_EQ(cache.HasFile("good"), 0);
        EXPECT_EQ(cache.HasFile("damaged") >= 0, c.keptAsEntry);
        EXPECT_EQ(cache.Dropped(), c.keptAsEntry ? 0 : 1);
        if (c.keptAsEntry) {
            // The cache checks only that an entry lies within its data file. That 75 bytes are
            // less than a document's header of 76 is noticed by the document reader.
            const SReadDocument short_(cache, cache.HasFile("damaged"));
            EXPECT_FALSE(short_.read);
            EXPECT_TRUE(short_.Empty());
        } else {
            // Dropped from the file too: what is appended later cannot make it readable.
            EXPECT_EQ(ReadAll(index).size(), CFileCache::kEntrySize);
        }
        int size = 0;
        // GetFile returns an array made with new[], which unique_ptr<char[]> releases properly.
        std::unique_ptr<char[]> bytes(cache.GetFile(0, &size));
        EXPECT_EQ(QByteArray(bytes.get(), size), document);

        // Storing has to work after a drop too, and the new document must be readable wherever in
        // the data file it was put.
        const int next = cache.AddFile("next", document.constData(), n);
        ASSERT_GE(next, 0);
        EXPECT_TRUE(SReadDocument(cache, next).read);
        CFileCache restarted;
        restarted.Init(index.c_str());
        // Nothing is left to drop after a restart: the first Init already wrote the index without
        // the damaged entry, and the entry added since is sound.
        EXPECT_EQ(restarted.Dropped(), 0);
        EXPECT_EQ(restarted.HasFile("damaged") >= 0, c.keptAsEntry);
        EXPECT_TRUE(SReadDocument(restarted, restarted.HasFile("good")).read);
        EXPECT_TRUE(SReadDocument(restarted, restarted.HasFile("next")).read);
    }
}

// A sound entry whose document header names blocks it does not hold.
TEST_F(MapCache, DocumentsWhoseHeaderDoesNotFitAreRefused)
{
    const QByteArray document = Document(m_dir, 4, 4);
    // Each case changes one thing in a sound document: its first letter, the data offset at byte 4
    // or a block size at byte 64, 68 or 72. The entry itself stays valid, so the cache accepts it
    // and the document reader has to refuse it.
    const struct {
        const char *what;
        std::function<void(QByteArray &)> damage;
    } cases[] = {
        {"not DMAP", [](QByteArray &d) { d[0] = 'X'; }},
        {"blocks beyond the entry", [](QByteArray &d) { PutInt(d, 64, IntAt(d, 64) + 1); }},
        {"a block larger than the data file", [](QByteArray &d) { PutInt(d, 68, 0x7fffffff); }},
        {"blocks adding up past 2 GiB", [](QByteArray &d) {
             // Added as 32-bit numbers, the two sizes wrap round to -131072, which would pass a
             // plain check against the entry's size. The sum needs a wider type or a check of each
             // step.
             PutInt(d, 64, 0x7fff0000);
             PutInt(d, 68, 0x7fff0000);
         }},
        {"a negative block", [](QByteArray &d) { PutInt(d, 72, -12); }},
        {"data offset inside the header", [](QByteArray &d) { PutInt(d, 4, 8); }},
        {"negative data offset", [](QByteArray &d) { PutInt(d, 4, -1000); }},
    };
    CFileCache cache;
    cache.Init(m_index.c_str());
    for (const auto &c : cases) {
        // A fresh copy for each case, so that the damage does not add up.
        QByteArray damaged = document;
        c.damage(damaged);
        const int index = cache.AddFile(c.what, damaged.constData(), damaged.size());
        const SReadDocument read(cache, index);
        EXPECT_FALSE(read.read) << c.what;
        EXPECT_TRUE(read.Empty()) << c.what;
    }
    // The undamaged document is read from the same cache, which shows that the refusals came from
    // the damage and left the cache usable.
    EXPECT_TRUE(SReadDocument(cache, cache.AddFile("sound", document.constData(), document.size())).read);
    // -1 is what HasFile returns for an unknown name and AddFile for a refused one, so it can
    // arrive here unchecked. Count() is the first index past the end.
    EXPECT_FALSE(SReadDocument(cache, -1).read);
    EXPECT_FALSE(SReadDocument(cache, cache.Count()).read);
}

// The data file cut, or removed, while the program runs: the entries past its new end are
// given up before the next document is stored where their bytes were.
TEST_F(MapCache, ADataFileCutWhileRunning)
{
    const QByteArray document = Document(m_dir, 4, 4);
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "cut");
        QTemporaryDir dir;
        const std::string index = dir.filePath("mapcache.idx").toStdString();
        CFileCache cache;
        cache.Init(index.c_str());
        ASSERT_EQ(cache.AddFile("first", document.constData(), document.size()), 0);
        ASSERT_EQ(cache.AddFile("second", document.constData(), document.size()), 1);
        QFile data(QString::fromStdString(cache.DataFile()));
        // The cut leaves the first document whole and 10 bytes of the second; the removal leaves
        // neither.
        ASSERT_TRUE(removed ? data.remove() : data.resize(document.size() + 10));
        int size = 0;
        // The index in memory still lists the second document, so the read itself has to notice
        // that the bytes are gone.
        EXPECT_EQ(cache.GetFile(1, &size), nullptr);
        EXPECT_EQ(size, -1);

        // AddFile compares the entries with the data file's present length before it appends.
        // Otherwise the old entry "second" would point into the bytes of "third" and return them
        // under the wrong name. The new index is not fixed here, as it depends on how many entries
        // were given up.
        const int third = cache.AddFile("third", document.constData(), document.size());
        ASSERT_GE(third, 0);
        EXPECT_EQ(cache.HasFile("second"), -1);
        EXPECT_EQ(cache.HasFile("first") >= 0, !removed);
        EXPECT_TRUE(SReadDocument(cache, third).read);
        CFileCache restarted;
        restarted.Init(index.c_str());
        // The entries were removed from the index file as well, not just from memory. What remains
        // is "first" and "third" after the cut, and "third" alone after the removal.
        EXPECT_EQ(restarted.Dropped(), 0);
        EXPECT_EQ(restarted.Count(), removed ? 1 : 2);
        EXPECT_TRUE(SReadDocument(restarted, restarted.HasFile("third")).read);
    }
}

TEST_F(MapCache, AnEntryAfterATornOneIsReadBack)
{
    CFileCache cache;
    cache.Init(m_index.c_str());
    cache.AddFile("a", "abc", 3);
    // A crash in the middle of writing the next entry.
    QFile index(QString::fromStdString(m_index));
    ASSERT_TRUE(index.open(QIODevice::Append));
    // 100 bytes are less than an entry's 264. Appended right behind them, the next entry would
    // start at 364, no multiple of 264, and every later read of the index would be out of step.
    index.write(QByteArray(100, 'x'));
    index.close();
    // The torn piece does not count as an entry, so the new one gets index 1.
    EXPECT_EQ(cache.AddFile("b", "defg", 4), 1);
    CFileCache restarted;
    restarted.Init(m_index.c_str());
    EXPECT_EQ(restarted.Count(), 2);
    int size = 0;
    std::unique_ptr<char[]> bytes(restarted.GetFile(restarted.HasFile("b"), &size));
    EXPECT_EQ(QByteArray(bytes.get(), size), QByteArray("defg"));
}

// A map cache above its bound keeps its newest documents that fill three quarters of the
// bound, readable under their names; the oldest go. A cache is cut when it is opened under
// the bound, and an open one when the bound is set; within the bound nothing changes.
TEST_F(MapCache, TheBoundKeepsTheNewestDocuments)
{
    // Ten documents of 100 bytes, each filled with a letter of its own, so that bytes returned
    // under a wrong name show at once.
    const auto name = [](int i) { return "map" + std::to_string(i) + ".kmz"; };
    const auto bytes = [](int i) { return QByteArray(100, char('a' + i)); };
    const QString data = m_dir.filePath("mapcache.dat");
    for (const bool whenOpened : {true, false}) {
        SCOPED_TRACE(whenOpened ? "opened under the bound" : "bound set on the open cache");
        // Both rounds use the same paths, so the second has to start without the files of the
        // first.
        QFile::remove(QString::fromStdString(m_index));
        QFile::remove(data);
        {
            CFileCache cache;
            // A bound of 0 means no bound: all ten documents stay.
            cache.SetMaxBytes(0);
            cache.Init(m_index.c_str());
            for (int i = 0; i < 10; ++i)
                ASSERT_EQ(cache.AddFile(name(i).c_str(), bytes(i).constData(), 100), i);
            // Exactly 1000 bytes at a bound of 1000 is still within it, so nothing is cut.
            cache.SetMaxBytes(1000);
            EXPECT_EQ(cache.Count(), 10);
        }
        CFileCache cache;
        // In the first round Init does the cutting, and the later SetMaxBytes finds 600 bytes and
        // changes nothing. In the second round Init runs without a bound and the later call does
        // the work. Both must end the same.
        cache.SetMaxBytes(whenOpened ? 800 : 0);
        cache.Init(m_index.c_str());
        cache.SetMaxBytes(800);
        // 1000 bytes exceed the bound of 800, so the cache goes down to three quarters of it, 600
        // bytes: the six newest documents, map4 to map9. Cutting below the bound leaves room for
        // new documents before the next cut.
        EXPECT_EQ(cache.Count(), 6);
        EXPECT_EQ(QFileInfo(data).size(), 600);
        // A second cache reads the files afresh, which shows that index and data file agree on
        // disk after the documents moved to new offsets.
        CFileCache reopened;
        reopened.SetMaxBytes(800);
        reopened.Init(m_index.c_str());
        for (const CFileCache *c : {&cache, &reopened})
            for (int i = 0; i < 10; ++i) {
                const int index = c->HasFile(name(i).c_str());
                EXPECT_EQ(index >= 0, i >= 4) << i;
                if (index < 0)
                    continue;
                int size = 0;
                std::unique_ptr<char[]> stored(c->GetFile(index, &size));
                EXPECT_EQ(QByteArray(stored.get(), size), bytes(i)) << i;
            }
        // The working copy next to the data file must not be left behind once the cut is done.
        EXPECT_FALSE(QFile::exists(data + QStringLiteral(".new")));
    }
}

} // namespace
