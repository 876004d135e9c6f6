// The container reader on containers written by the tools' writer: layout, names, entry
// reads, the stream interfaces, the diagnostics and damaged files.
#include "CReadContainer.h"
#include "ContainerWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

using Damage = ContainerWriter::Damage;

// The reader allocates the array when it gets a null buffer, and the caller must free it with
// delete[], which unique_ptr<char[]> does here. A failed read gives a null QByteArray, which
// compares equal to an empty one, so the bytes alone can't tell a missing entry from an empty one.
// Tests that care about this pass size, which stays -1 if GetFile never writes it.
QByteArray entryBytes(const char *name, CReadContainer &container, int *size = nullptr)
{
    int length = -1;
    const std::unique_ptr<char[]> data(container.GetFile(name, nullptr, &length));
    if (size)
        *size = length;
    return data ? QByteArray(data.get(), length) : QByteArray();
}

// The bytes go 3, 10, 17 and so on and wrap at 256: index 36 gives 255 and index 37 gives 262,
// stored as 6. As 7 and 256 share no factor, all 256 byte values occur before the pattern repeats,
// so data read from a slightly wrong offset doesn't match.
QByteArray counting(int length)
{
    QByteArray bytes(length, '\0');
    for (int i = 0; i < length; ++i)
        bytes[i] = char(i * 7 + 3);
    return bytes;
}

class ReadContainer : public testing::Test
{
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a usable
    // folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    std::string path(const char *fileName) const
    {
        return m_dir.filePath(QString::fromUtf8(fileName)).toStdString();
    }

    // Writes into the test's own folder and returns the full path. A second call with the same
    // file name replaces the first container, so tests that need two at once pass different names.
    // The record index counts from 0 and says which record the damage applies to.
    std::string write(const ContainerWriter &writer, const char *fileName = "c.kxmaps",
                      Damage damage = Damage::None, int record = 0) const
    {
        const std::string target = path(fileName);
        // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and so
        // compile only in void functions.
        EXPECT_TRUE(writer.writeFile(QString::fromStdString(target), damage, record));
        return target;
    }

    // The folder is removed with its contents when the fixture is destroyed, and as gtest builds a
    // new fixture for each test, no container is left over for the next one.
    QTemporaryDir m_dir;
};

// The parameter says whether the writer lays the data areas out in reverse. The same test body
// runs for both layouts, so a reader that relied on data following index order would fail in one
// of them.
class ReadContainerLayout : public ReadContainer, public testing::WithParamInterface<bool>
{
};

TEST_P(ReadContainerLayout, entriesReadBackAtTheirOffsets)
{
    ContainerWriter writer;
    writer.setReverseDataOrder(GetParam());
    // names and data run in parallel by index. The cases are plain text, an entry without bytes,
    // one holding each byte value including zero, and one of 70000 bytes, whose size cut to 16
    // bits would come out as 4464.
    const QByteArray names[] = {"legend.txt", "empty", "all-bytes.bin", "big.dat"};
    QByteArray allBytes(256, '\0');
    for (int i = 0; i < 256; ++i)
        allBytes[i] = char(i);
    const QByteArray data[] = {"Legende\nzweite Zeile", QByteArray(), allBytes, counting(70000)};
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(writer.addEntry(names[i], data[i]));

    CReadContainer container;
    // The path is a temporary string that lives only until this full expression ends, yet the
    // reads below must still work after it is gone.
    ASSERT_TRUE(container.OpenContainer(write(writer).c_str()));
    EXPECT_EQ(container.GetNumRecords(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i].constData());
        EXPECT_EQ(container.GetOffset(names[i].constData()), writer.dataOffset(i));
        // Starts at -1 so that for the empty entry a size of 0 proves that the reader really
        // stored it; the bytes would look the same after a failed read.
        int size = -1;
        EXPECT_EQ(entryBytes(names[i].constData(), container, &size), data[i]);
        EXPECT_EQ(size, data[i].size());
    }
    // An unknown name gives -1, which can't be mistaken for the position of an entry.
    EXPECT_EQ(container.GetOffset("missing.txt"), -1);
}

// testing::Bool() supplies false and then true. The lambda turns them into the test name suffixes
// indexOrder and reversed; gtest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(DataOrder, ReadContainerLayout, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &info) {
                             return info.param ? "reversed" : "indexOrder";
                         });

// Written byte by byte, not by the writer: filled header words, filled record words and
// data areas out of index order with a gap between them.
TEST(ReadHandmadeContainer, fieldsComeFromTheirPlaces)
{
    CReadContainer container;
    // The macro must expand to a string literal, as the compiler joins it to the file name that
    // follows.
    ASSERT_TRUE(container.OpenContainer(VELMORA_TEST_DATA "/handmade.kxmaps"));
    // Fatal, because the lines below index records 0 and 1 directly.
    ASSERT_EQ(container.GetNumRecords(), 2);

    const SFsrcRecord &karte = container.GetRecords()[0];
    EXPECT_EQ(karte.name, "KARTE.TXT");
    // 37 is 28 plus the nine bytes of KARTE.TXT, in line with the minimum record length of 28 used
    // in the damage cases.
    EXPECT_EQ(karte.length, 37);
    // The first record's data lies behind the second's: B.BIN takes 174 to 189, four bytes of gap
    // follow, and KARTE.TXT takes 194 to 200.
    EXPECT_EQ(karte.offset, 194);
    EXPECT_EQ(karte.size, 7);
    // Each word has a value of its own, so a field read from a neighbour's place shows up as a
    // mismatch.
    EXPECT_EQ(karte.word0, 0x11111111u);
    EXPECT_EQ(karte.word12, 0x22222222u);
    EXPECT_EQ(karte.word20, 0x33333333u);
    EXPECT_EQ(karte.word24, 0x44444444u);
    EXPECT_EQ(container.GetRecords()[1].name, "B.BIN");
    EXPECT_EQ(container.GetRecords()[1].offset, 174);

    // The literal is split before the last letter because e is a hex digit and would otherwise be
    // taken into the escape \x9F. The text is seven bytes long, matching the size checked above.
    EXPECT_EQ(entryBytes("karte.txt", container), QByteArray("Gr\xC3\xBC\xC3\x9F" "e"));
    // The data starts with a zero byte, so a read that treated it as a C string would come back
    // empty.
    QByteArray counted(16, '\0');
    for (int i = 0; i < 16; ++i)
        counted[i] = char(i);
    EXPECT_EQ(entryBytes("b.bin", container), counted);
}

// A container without records is valid: it opens and counts as open, and lookups fail just as for
// an unknown name. The empty name must not match anything either.
TEST_F(ReadContainer, emptyContainerOpensAndFindsNothing)
{
    CReadContainer container;
    ASSERT_TRUE(container.OpenContainer(write(ContainerWriter()).c_str()));
    EXPECT_TRUE(container.IsOpen());
    EXPECT_EQ(container.GetNumRecords(), 0);
    EXPECT_FALSE(container.FileExists("a"));
    EXPECT_FALSE(container.FileExists(""));
    EXPECT_EQ(container.GetOffset("a"), -1);
    int size = 0;
    EXPECT_EQ(container.GetFile("a", nullptr, &size), nullptr);
    EXPECT_EQ(container.OpenFileReadC("a", &size), nullptr);
}

// Only the letters A to Z are folded; bytes of multi-byte UTF-8 characters must match exactly. Ä
// is C3 84 and ä is C3 A4, so the ASCII rest of a name may differ in case while the umlaut may
// not.
TEST_F(ReadContainer, namesMatchIgnoringOnlyAsciiCase)
{
    ContainerWriter writer;
    writer.addEntry("LEGEND.PNG", "legend");
    writer.addEntry("\xC3\x84pfel.txt", "upper umlaut");   // "Äpfel.txt"
    writer.addEntry("\xC3\xA4rger.txt", "lower umlaut");   // "ärger.txt"
    CReadContainer container;
    ASSERT_TRUE(container.OpenContainer(write(writer).c_str()));

    // The queries one character short and one space too long check that whole names are compared,
    // with neither prefix matching nor trimming.
    const struct {
        const char *query;
        const char *expected;   // null: not found
    } cases[] = {
        {"legend.png", "legend"},
        {"Legend.Png", "legend"},
        {"LEGEND.PNG", "legend"},
        {"legend.pn", nullptr},
        {"legend.png ", nullptr},
        {"\xC3\x84PFEL.TXT", "upper umlaut"},
        {"\xC3\xA4pfel.txt", nullptr},   // "äpfel.txt": ä is not Ä
        {"\xC3\xA4RGER.TXT", "lower umlaut"},
        {"\xC3\x84rger.txt", nullptr},   // "Ärger.txt"
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(container.FileExists(c.query), c.expected != nullptr);
        // For a null expectation QByteArray(nullptr) is an empty array, equal to what entryBytes
        // returns for a missing entry, so one comparison serves both kinds of case.
        EXPECT_EQ(entryBytes(c.query, container), QByteArray(c.expected));
    }
}

// Both names fold to A.PNG. The index keeps both records, but a lookup stops at the first, and
// GetOffset and GetFile must agree on which one that is.
TEST_F(ReadContainer, firstOfTwoRecordsWithOneNameIsDelivered)
{
    ContainerWriter writer;
    writer.addEntry("A.PNG", "first");
    writer.addEntry("a.png", "second");
    CReadContainer container;
    ASSERT_TRUE(container.OpenContainer(write(writer).c_str()));

    EXPECT_EQ(container.GetNumRecords(), 2);
    EXPECT_EQ(entryBytes("a.png", container), QByteArray("first"));
    EXPECT_EQ(container.GetOffset("A.png"), writer.dataOffset(0));
    ASSERT_EQ(container.GetRecords().size(), 2u);
    EXPECT_EQ(container.GetRecords()[0].name, "A.PNG");
    // The second record stays visible in the index although no lookup by name reaches it.
    EXPECT_EQ(container.GetRecords()[1].name, "A.PNG");
}

TEST_F(ReadContainer, entryReadsIntoCallersBufferOrAnEmptyOne)
{
    ContainerWriter writer;
    writer.addEntry("zero", QByteArray());
    writer.addEntry("text", "abcdef");
    CReadContainer container;
    ASSERT_TRUE(container.OpenContainer(write(writer).c_str()));

    int size = -1;
    const std::unique_ptr<char[]> empty(container.GetFile("zero", nullptr, &size));
    // An entry of size 0 still gives a non-null array, so callers can take null to mean failure.
    EXPECT_NE(empty, nullptr);
    EXPECT_EQ(size, 0);

    // Seven dashes and the terminator fill the buffer. Reading six bytes must leave the seventh
    // dash standing, which shows that the reader writes exactly the entry and adds no terminator.
    // The caller has to supply a buffer of sufficient size, as GetFile isn't told its length.
    char buffer[8] = "-------";
    EXPECT_EQ(container.GetFile("text", buffer, &size), buffer);
    EXPECT_EQ(size, 6);
    EXPECT_STREQ(buffer, "abcdef-");

    // An unknown name leaves the size alone.
    size = 42;
    EXPECT_EQ(container.GetFile("none", nullptr, &size), nullptr);
    EXPECT_EQ(size, 42);
}

// The same refusals are expected before the first open and after CloseContainer. Without an index
// a name counts as unknown, so GetFile leaves the size at 42.
TEST_F(ReadContainer, nothingIsDeliveredWithoutAnIndex)
{
    ContainerWriter writer;
    writer.addEntry("text", "abc");
    const std::string file = write(writer);
    CReadContainer container;
    int size = 42;
    EXPECT_EQ(container.GetFile("text", nullptr, &size), nullptr);
    EXPECT_EQ(size, 42);

    ASSERT_TRUE(container.OpenContainer(file.c_str()));
    container.CloseContainer();
    EXPECT_FALSE(container.IsOpen());
    EXPECT_EQ(container.GetNumRecords(), 0);
    EXPECT_EQ(container.GetFile("text", nullptr, &size), nullptr);
    EXPECT_FALSE(container.OpenFileRead("text", &size));
    EXPECT_EQ(container.OpenFileReadC("text", &size), nullptr);
}

// A file that can't be opened leaves the old index usable, whereas a file that opens but turns out
// to be damaged clears it, as the damage test below expects.
TEST_F(ReadContainer, failedOpenKeepsTheIndexHeldBefore)
{
    ContainerWriter writer;
    writer.addEntry("text", "abc");
    CReadContainer container;
    ASSERT_TRUE(container.OpenContainer(write(writer).c_str()));
    EXPECT_FALSE(container.OpenContainer(path("missing.kxmaps").c_str()));
    EXPECT_EQ(entryBytes("text", container), QByteArray("abc"));
}

TEST_F(ReadContainer, stdioStreamStartsAtTheEntryAndBelongsToTheCaller)
{
    ContainerWriter writer;
    writer.addEntry("one", "first entry");
    writer.addEntry("two", "second");
    // With the data areas reversed, the first record's data no longer comes first, so the stream
    // has to be positioned by the record's offset.
    writer.setReverseDataOrder(true);
    CReadContainer container;
    ASSERT_TRUE(container.OpenContainer(write(writer).c_str()));

    // The second round shows that closing the stream, which is the caller's job, leaves the reader
    // able to hand out another.
    for (int round = 0; round < 2; ++round) {
        int size = 0;
        FILE *stream = container.OpenFileReadC("ONE", &size);
        ASSERT_NE(stream, nullptr);
        // Fatal because the array below has room for exactly these 11 bytes.
        ASSERT_EQ(size, 11);
        char bytes[11];
        EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, stream), sizeof bytes);
        EXPECT_EQ(QByteArray(bytes, sizeof bytes), QByteArray("first entry"));
        std::fclose(stream);
    }
}

// Between OpenFileRead and CloseFile the reader serves only that one entry. GetFile and a second
// OpenFileRead are refused, even for names that exist, and set the size to 0, unlike an unknown
// name, which leaves it alone.
TEST_F(ReadContainer, openEntryStreamBlocksOtherReadsUntilClosed)
{
    ContainerWriter writer;
    writer.addEntry("one", "first");
    writer.addEntry("two", "second");
    CReadContainer container;
    ASSERT_TRUE(container.OpenContainer(write(writer).c_str()));

    int size = -1;
    ASSERT_TRUE(container.OpenFileRead("two", &size));
    EXPECT_EQ(size, 6);

    size = -1;
    EXPECT_EQ(container.GetFile("one", nullptr, &size), nullptr);
    EXPECT_EQ(size, 0);
    size = -1;
    EXPECT_FALSE(container.OpenFileRead("one", &size));
    EXPECT_EQ(size, 0);

    // CloseFile ends the block; the index is untouched, so reads work again without reopening the
    // container.
    container.CloseFile();
    EXPECT_EQ(entryBytes("one", container), QByteArray("first"));
    EXPECT_TRUE(container.OpenFileRead("one", &size));
    EXPECT_EQ(size, 5);
    container.CloseFile();
}

TEST_F(ReadContainer, extractWritesTheEntryUnderTheNameAsGiven)
{
    ContainerWriter writer;
    writer.addEntry("Legend.png", counting(300));
    writer.addEntry("zero.txt", QByteArray());
    CReadContainer container;
    ASSERT_TRUE(container.OpenContainer(write(writer).c_str()));
    const QString folder = m_dir.filePath("out");
    ASSERT_TRUE(QDir().mkpath(folder));

    // The lookup ignores case, but the file on disk gets the spelling of the request and not the
    // stored LEGEND.PNG.
    EXPECT_TRUE(container.ExtractFile("legend.PNG", folder.toUtf8().constData()));
    QFile extracted(folder + "/legend.PNG");
    ASSERT_TRUE(extracted.open(QIODevice::ReadOnly));
    EXPECT_EQ(extracted.readAll(), counting(300));

    // An entry without bytes must still create a file, of length 0, and count as success.
    EXPECT_TRUE(container.ExtractFile("zero.txt", folder.toUtf8().constData()));
    EXPECT_TRUE(QFile::exists(folder + "/zero.txt"));
    EXPECT_EQ(QFileInfo(folder + "/zero.txt").size(), 0);

    // Without a folder the name is taken from the working folder.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder));
    EXPECT_TRUE(container.ExtractFile("LEGEND.png", nullptr));
    // The working folder belongs to the whole process, so it is put back before later tests run.
    QDir::setCurrent(before);
    EXPECT_EQ(QFileInfo(folder + "/LEGEND.png").size(), 300);
}

TEST_F(ReadContainer, extractOfAMissingEntryReportsIt)
{
    ContainerWriter writer;
    writer.addEntry("a.txt", "a");
    CReadContainer container;
    // The path is kept because the message checked below must contain it exactly as it was passed
    // to OpenContainer.
    const std::string file = write(writer);
    ASSERT_TRUE(container.OpenContainer(file.c_str()));

    // gtest allows one stdout capture at a time, so each CaptureStdout needs its GetCapturedStdout
    // before the next one starts.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(container.ExtractFile("b.txt", m_dir.path().toUtf8().constData()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "***** file b.txt not found in container " + file + "\n");
    EXPECT_FALSE(QFile::exists(m_dir.filePath("b.txt")));
}

// Each name is a real entry, so a refusal can come only from the name itself. Separators of both
// kinds are refused, and so is any name here with two dots in a row, even a..b.txt, which would
// stay in the folder.
TEST_F(ReadContainer, extractNeverLeavesTheTargetFolder)
{
    const char *names[] = {"../escape.txt", "..", "sub/inner.txt", "/abs.txt", "back\\slash.txt",
                           "a..b.txt"};
    ContainerWriter writer;
    for (const char *name : names)
        writer.addEntry(name, "payload");
    CReadContainer container;
    ASSERT_TRUE(container.OpenContainer(write(writer, "x.kxmaps").c_str()));
    const QString folder = m_dir.filePath("out");
    // The subfolder exists so that sub/inner.txt can't fail merely for want of a folder.
    ASSERT_TRUE(QDir().mkpath(folder + "/sub"));

    const QString before = QDir::currentPath();
    // A null folder means the working folder, so that is moved into the test's own tree before the
    // calls without a folder.
    ASSERT_TRUE(QDir::setCurrent(folder));
    for (const char *name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(container.FileExists(name));
        testing::internal::CaptureStdout();
        EXPECT_FALSE(container.ExtractFile(name, folder.toUtf8().constData()));
        // An absolute name without a folder would reach outside the test's own folder if
        // the check failed.
        if (name[0] != '/') {
            EXPECT_FALSE(container.ExtractFile(name, nullptr));
        }
        // A refused name prints nothing, unlike a missing entry, which is reported on stdout.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
    QDir::setCurrent(before);

    // Looks at the parent too, where ../escape.txt would have landed. Only the container and the
    // output folder may be there; entryList sorts by name, which fixes the order of the expected
    // list.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList({"out", "x.kxmaps"}));
    EXPECT_EQ(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList("sub"));
    EXPECT_TRUE(QDir(folder + "/sub").isEmpty());
}

// Goes through four states in turn: never opened, open without records, open with two, and closed
// again. "Container is empty!" stands for no open container, while an open one without records
// prints its path and a count of 0.
TEST_F(ReadContainer, infoPrintsTheIndex)
{
    CReadContainer container;
    testing::internal::CaptureStdout();
    container.ContainerInfo();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "*** Container Info ***\n  Container is empty!\n");

    const std::string empty = write(ContainerWriter(), "empty.kxmaps");
    ASSERT_TRUE(container.OpenContainer(empty.c_str()));
    testing::internal::CaptureStdout();
    container.ContainerInfo();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "*** Container Info ***\n  Name : " + empty + "\n  Records : 0\n");

    ContainerWriter writer;
    writer.addEntry("l_1.txt", "12345");
    writer.addEntry("Bild.png", QByteArray());
    const std::string file = write(writer);
    ASSERT_TRUE(container.OpenContainer(file.c_str()));
    testing::internal::CaptureStdout();
    container.ContainerInfo();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "*** Container Info ***\n  Name : " + file + "\n  Records : 2\n"
                  + "L_1.TXT Size=5 Offs=" + std::to_string(writer.dataOffset(0)) + "\n"
                  + "BILD.PNG Size=0 Offs=" + std::to_string(writer.dataOffset(1)) + "\n");

    container.CloseContainer();
    testing::internal::CaptureStdout();
    container.ContainerInfo();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "*** Container Info ***\n  Container is empty!\n");
}

// ReadFile is static and needs no container. It returns an array the caller must delete[]; for a
// missing file it returns null and sets the size to 0, where GetFile leaves the size alone for an
// unknown name.
TEST_F(ReadContainer, readFileReadsAWholeOrdinaryFile)
{
    const QByteArray bytes = counting(5000);
    QFile file(m_dir.filePath("plain.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes QFile's buffer, so all 5000 bytes are on disk before they are read back.
    file.close();

    int size = -1;
    std::unique_ptr<char[]> data(CReadContainer::ReadFile(path("plain.bin").c_str(), &size));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(QByteArray(data.get(), size), bytes);

    size = -1;
    data.reset(CReadContainer::ReadFile(path("missing.bin").c_str(), &size));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0);
}

// Every kind of damage on a container of three entries, the middle one damaged where a
// record is concerned: the container is refused, or only the damaged entry is missing.
TEST_F(ReadContainer, damagedContainersAreRefusedOrLoseOnlyTheDamagedEntry)
{
    // Damage to the header, the count or a record's length refuses the whole container; a bad
    // offset or size costs only the record that holds it.
    enum Outcome { Refused, EntryMissing };
    const struct {
        Damage damage;
        Outcome outcome;
        const char *label;
    } cases[] = {
        {Damage::TruncatedHeader, Refused, "truncated header"},
        {Damage::TruncatedIndex, Refused, "truncated index"},
        {Damage::NegativeCount, Refused, "negative count"},
        {Damage::CountTooLarge, Refused, "count too large"},
        {Damage::RecordLengthBelow28, Refused, "record length below 28"},
        {Damage::NegativeOffset, EntryMissing, "negative offset"},
        {Damage::OffsetPastEnd, EntryMissing, "offset past the end"},
        {Damage::NegativeSize, EntryMissing, "negative size"},
        {Damage::SizePastEnd, EntryMissing, "size past the end"},
    };
    ContainerWriter writer;
    writer.addEntry("first.txt", "one");
    writer.addEntry("second.txt", "two");
    writer.addEntry("third.txt", "three");
    const std::string sound = write(writer, "sound.kxmaps");

    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const std::string damaged = write(writer, "damaged.kxmaps", c.damage, 1);
        CReadContainer container;
        // Opening a sound container first gives the reader an index to lose. Without it, the
        // checks for a refused file would also pass if the old index were wrongly kept.
        ASSERT_TRUE(container.OpenContainer(sound.c_str()));
        const bool opened = container.OpenContainer(damaged.c_str());
        if (c.outcome == Refused) {
            EXPECT_FALSE(opened);
            EXPECT_FALSE(container.IsOpen());
            EXPECT_EQ(container.GetNumRecords(), 0);
            EXPECT_FALSE(container.FileExists("first.txt"));
            continue;
        }
        ASSERT_TRUE(opened);
        // The damaged record still counts, so GetNumRecords can be higher than the number of
        // entries that can be found by name.
        EXPECT_EQ(container.GetNumRecords(), 3);
        EXPECT_FALSE(container.FileExists("second.txt"));
        int size = 42;
        EXPECT_EQ(container.GetFile("second.txt", nullptr, &size), nullptr);
        EXPECT_EQ(container.OpenFileReadC("second.txt", &size), nullptr);
        EXPECT_EQ(entryBytes("first.txt", container), QByteArray("one"));
        EXPECT_EQ(entryBytes("third.txt", container), QByteArray("three"));
    }
}

// The index is read while the file is whole, so its check of offset and size has passed by the
// time the file shrinks. Only 10 of the 1000 bytes remain, and GetFile must return null with size
// 0 instead of a partly filled buffer. The entry before the cut stays readable.
TEST_F(ReadContainer, entryNoLongerInsideAShortenedFileIsNotDelivered)
{
    ContainerWriter writer;
    writer.addEntry("head.txt", "head");
    writer.addEntry("tail.bin", counting(1000));
    const std::string file = write(writer);
    CReadContainer container;
    ASSERT_TRUE(container.OpenContainer(file.c_str()));

    ASSERT_TRUE(QFile::resize(QString::fromStdString(file), writer.dataOffset(1) + 10));
    int size = -1;
    EXPECT_EQ(container.GetFile("tail.bin", nullptr, &size), nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(entryBytes("head.txt", container), QByteArray("head"));
}

} // namespace
