// The hand-off file as the globe program reads it, and the globe's own writers.
#include "CHrzFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>

namespace {

// Flattens the record into its file order, so one comparison covers all eight values and a failure
// prints them side by side.
std::array<int32_t, 8> Fields(const SHrzFileMap &m)
{
    return {m.size, m.kind, m.value1, m.value2, m.value3, m.value4, m.value5, m.value6};
}

// The globe program's preset before it reads a file.
SHrzFileMap Preset()
{
    // The remaining fields keep the defaults of SHrzFileMap: size 32, kind 1 and zeros, as the
    // missing-file case below shows. Setting value2 to 1 makes it visible whether the reader
    // touched that field.
    SHrzFileMap m;
    m.value2 = 1;
    return m;
}

QString WriteBytes(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    // The file object goes out of scope on return, which flushes and closes it before the caller
    // opens the path again.
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

// Runs in a fresh working folder and returns to the old one.
class InTemporaryFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_old = QDir::currentPath();
        // The globe's writer is given no folder, so its relative file name lands in the current
        // one. Changing to the temporary folder keeps the output out of the source or build tree.
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    }
    // This runs before m_dir is destroyed, so the process has already left the folder when it is
    // removed.
    void TearDown() override { QDir::setCurrent(m_old); }

    QTemporaryDir m_dir;
    QString m_old;
};

using HrzFileGlobe = InTemporaryFolder;

TEST_F(HrzFileGlobe, WriterUsesTheDefaultNameAndReadsBack)
{
    testing::internal::CaptureStdout();
    CHrzFile::WriteHrzFileMap(570210, 1, 12, 3, 0, 2);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "File=hrz_570210_1_12_3.hrzfile\n");

    QFile file("hrz_570210_1_12_3.hrzfile");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Little-endian 32-bit words: the magic and two header words take 12 bytes, then the eight
    // fields follow. 0x20 is the size 32, and 62b30800 is 0x0008b362, which is 570210.
    EXPECT_EQ(file.readAll(), QByteArray::fromHex("6d48525a" "01000000" "01000000" "20000000" "01000000" "62b30800"
                                                  "01000000" "0c000000" "03000000" "00000000" "02000000"));

    SHrzFileMap read = Preset();
    ASSERT_TRUE(CHrzFile::ReadHrzFileMap("hrz_570210_1_12_3.hrzfile", &read));
    EXPECT_EQ(Fields(read), (std::array<int32_t, 8>{32, 1, 570210, 1, 12, 3, 0, 2}));
}

TEST_F(HrzFileGlobe, RecordFormPrintsTheNameAndNegativeValuesAreUnsigned)
{
    // Size, kind and value5 are left alone and read back as 32, 1 and 0, so the record form relies
    // on the defaults of the struct.
    SHrzFileMap record;
    record.value1 = -1;
    record.value2 = 1;
    record.value3 = 7;
    record.value4 = 2;
    record.value6 = -5;
    testing::internal::CaptureStdout();
    CHrzFile::Write(record);
    // The name takes value1 to value4 and formats them unsigned, so -1 becomes 4294967295. The
    // file still holds the same 32 bits, which read back as -1. Neither value5 nor value6 is part
    // of the name.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "File=hrz_4294967295_1_7_2.hrzfile\n");
    SHrzFileMap read = Preset();
    ASSERT_TRUE(CHrzFile::ReadHrzFileMap("hrz_4294967295_1_7_2.hrzfile", &read));
    EXPECT_EQ(Fields(read), (std::array<int32_t, 8>{32, 1, -1, 1, 7, 2, 0, -5}));
}

TEST(HrzFileRead, ShortForeignAndMissingFiles)
{
    QTemporaryDir dir;
    // The reader lays the bytes after the 12-byte header over the caller's record, and whatever
    // the file does not reach keeps its preset. With 20 bytes only size and kind change. With 22
    // bytes the pair 34 12 fills the low half of value1, whose high half stays zero, giving
    // 0x1234. Header contents are not compared, and bytes beyond the eighth field are ignored.
    const struct {
        const char *what;
        QByteArray bytes; // empty: no file at all
        bool opened;
        std::array<int32_t, 8> fields;
    } cases[] = {
        {"missing file", QByteArray(), false, {32, 1, 0, 1, 0, 0, 0, 0}},
        {"20 bytes", QByteArray::fromHex("6d48525a0100000001000000" "07000000" "09000000"), true,
         {7, 9, 0, 1, 0, 0, 0, 0}},
        {"22 bytes: half a field", QByteArray::fromHex("6d48525a0100000001000000" "07000000" "09000000" "3412"),
         true, {7, 9, 0x1234, 1, 0, 0, 0, 0}},
        {"header only", QByteArray::fromHex("6d48525a0100000001000000"), true, {32, 1, 0, 1, 0, 0, 0, 0}},
        {"foreign magic and header", QByteArray::fromHex("78485a52" "07000000" "09000000" "20000000" "01000000"
                                                         "62b30800" "01000000" "0c000000" "03000000" "00000000"
                                                         "02000000"),
         true, {32, 1, 570210, 1, 12, 3, 0, 2}},
        {"longer file", QByteArray::fromHex("6d48525a0100000001000000" "20000000" "01000000" "05000000"
                                            "02000000" "06000000" "07000000" "08000000" "09000000" "ffffffff"),
         true, {32, 1, 5, 2, 6, 7, 8, 9}},
    };
    int n = 0;
    for (const auto &c : cases) {
        // The counter advances only when a file is written, so each case with bytes gets a file
        // name of its own and "missing" is never created.
        const QString path = c.bytes.isEmpty() ? dir.filePath("missing")
                                               : WriteBytes(dir, QByteArray::number(n++).constData(), c.bytes);
        SHrzFileMap map = Preset();
        EXPECT_EQ(CHrzFile::ReadHrzFileMap(path.toLocal8Bit().constData(), &map), c.opened) << c.what;
        EXPECT_EQ(Fields(map), c.fields) << c.what;
    }
    // A null name counts as a file that cannot be opened and gives false.
    SHrzFileMap map = Preset();
    EXPECT_FALSE(CHrzFile::ReadHrzFileMap(nullptr, &map));
}

TEST(HrzFileRead, ReadsWhatTheAtlasWriterWrote)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("hrz.hrzfile");
    // This overload takes the path from the caller and returns a text that is not empty on
    // success, unlike the globe's form, which builds the name from the values.
    ASSERT_FALSE(CHrzFile::WriteHrzFileMap(path.toLocal8Bit().constData(), 570310, 1, 12, 3, 1, 2).empty());
    SHrzFileMap map = Preset();
    ASSERT_TRUE(CHrzFile::ReadHrzFileMap(path.toLocal8Bit().constData(), &map));
    EXPECT_EQ(Fields(map), (std::array<int32_t, 8>{32, 1, 570310, 1, 12, 3, 1, 2}));
}

} // namespace
