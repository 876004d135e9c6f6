// The Qt wrappers of the container reader: names as QString, pictures, byte arrays and
// the open/closed states. Pictures need a QGuiApplication, hence a widget test.
#include "ContainerWriter.h"
#include "FileContainer2.h"
#include "LegendeFileContainer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace {

// The result of save isn't checked: if Qt has no encoder for the format, the array stays empty and
// the picture test fails on the size it expects.
QByteArray encodedPicture(const char *format, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

class FileContainer : public testing::Test
{
protected:
    // Builds one container with six entries for the tests to share: text, an empty entry, two real
    // pictures, bytes that are no picture, and a name beginning with an umlaut. Adding or removing
    // an entry changes the count that emptyPathLeavesTheOpenContainerOpen expects.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ContainerWriter writer;
        writer.addEntry("L_Karte.txt", "Legende");
        writer.addEntry("zero.png", QByteArray());
        writer.addEntry("Bild.png", encodedPicture("png", 7, 5));
        writer.addEntry("foto.jpg", encodedPicture("jpg", 12, 9));
        writer.addEntry("noise.png", "this is no picture at all");
        writer.addEntry("\xC3\xA4rger.txt", "umlaut");   // "ärger.txt"
        m_legend = write(writer, "legend.kxmaps");
    }

    // Writing to a file name already in use replaces that container, which the test for reopening
    // the same path relies on.
    QString write(const ContainerWriter &writer, const QString &fileName) const
    {
        const QString path = m_dir.filePath(fileName);
        EXPECT_TRUE(writer.writeFile(path));
        return path;
    }

    QTemporaryDir m_dir;
    QString m_legend;
};

// The list shows names as stored, with ASCII letters in upper case and ä unchanged, and repeats a
// name held by two records. Its length therefore equals count(), while getFile delivers only the
// first of the two.
TEST_F(FileContainer, listsStoredNamesInIndexOrder)
{
    ContainerWriter writer;
    writer.addEntry("A.PNG", "first");
    writer.addEntry("\xC3\xA4.png", "umlaut");   // "ä.png"
    writer.addEntry("a.png", "second");
    FileContainer2 container;
    ASSERT_TRUE(container.openFileContainer(write(writer, "dup.kxmaps")));

    EXPECT_EQ(container.count(), 3);
    EXPECT_EQ(container.getFileList(),
              QStringList({"A.PNG", QString::fromUtf8("\xC3\xA4.PNG"), "A.PNG"}));
    int size = 0;
    const std::unique_ptr<char[]> data(container.getFile("a.png", nullptr, &size));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(QByteArray(data.get(), size), QByteArray("first"));
}

// The name must reach the reader as UTF-8: ä is C3 A4 there, while Latin-1 would send the single
// byte E4 and find nothing. The case rule stays that of the reader, so Ä doesn't find ä.
TEST_F(FileContainer, namesCrossAsUtf8)
{
    LegendeFileContainer container;
    ASSERT_TRUE(container.openFileContainer(m_legend));
    QByteArray bytes;
    EXPECT_TRUE(container.getFileBuffer(QString::fromUtf8("\xC3\xA4RGER.TXT"), &bytes));
    EXPECT_EQ(bytes, QByteArray("umlaut"));
    EXPECT_FALSE(container.getFileBuffer(QString::fromUtf8("\xC3\x84rger.txt"), &bytes));
}

TEST_F(FileContainer, picturesDecodeOrGiveANullPixmap)
{
    FileContainer2 container;
    ASSERT_TRUE(container.openFileContainer(m_legend));

    const struct {
        const char *name;
        const char *format;
        // A default QSize is -1 by -1 and so invalid, which marks the cases expecting a null
        // pixmap. Undecodable bytes, an empty entry and a missing name all look the same to the
        // caller.
        QSize size;   // invalid: null pixmap
    } cases[] = {
        {"bild.png", "png", QSize(7, 5)},
        {"FOTO.JPG", "jpg", QSize(12, 9)},
        {"noise.png", "png", QSize()},
        {"zero.png", "png", QSize()},
        {"missing.png", "png", QSize()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QPixmap picture = container.getImageData(c.name, c.format);
        EXPECT_EQ(picture.isNull(), !c.size.isValid());
        if (c.size.isValid()) {
            // Only the dimensions are compared, since JPEG is lossy and its colours need not come
            // back exactly.
            EXPECT_EQ(picture.size(), c.size);
        }
    }
}

// getFileBuffer adds to what the array already holds, so a caller who reuses an array has to clear
// it first. An empty entry and a missing one both leave the bytes unchanged; only the return value
// tells them apart.
TEST_F(FileContainer, bufferAppendsExactlyTheEntry)
{
    LegendeFileContainer container;
    ASSERT_TRUE(container.openFileContainer(m_legend));

    QByteArray bytes("old|");
    EXPECT_TRUE(container.getFileBuffer("l_karte.TXT", &bytes));
    EXPECT_TRUE(container.getFileBuffer("L_KARTE.TXT", &bytes));
    EXPECT_EQ(bytes, QByteArray("old|LegendeLegende"));

    EXPECT_TRUE(container.getFileBuffer("zero.png", &bytes));
    EXPECT_FALSE(container.getFileBuffer("missing.txt", &bytes));
    EXPECT_EQ(bytes, QByteArray("old|LegendeLegende"));
}

TEST_F(FileContainer, nothingIsDeliveredWhileClosed)
{
    LegendeFileContainer container;
    // Round 0 checks the state before any open, round 1 the state after closeFileContainer. The
    // open at the end of each round also shows that a closed wrapper can be used again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "never opened" : "closed again");
        int size = 42;
        EXPECT_EQ(container.getFile("bild.png", nullptr, &size), nullptr);
        EXPECT_TRUE(container.getImageData("bild.png", "png").isNull());
        QByteArray bytes("kept");
        EXPECT_FALSE(container.getFileBuffer("l_karte.txt", &bytes));
        EXPECT_EQ(bytes, QByteArray("kept"));
        EXPECT_EQ(container.count(), 0);
        EXPECT_TRUE(container.getFileList().isEmpty());

        ASSERT_TRUE(container.openFileContainer(m_legend));
        EXPECT_FALSE(container.getImageData("bild.png", "png").isNull());
        container.closeFileContainer();
    }
}

// An empty path is turned down without touching the container in use, unlike a real path that
// fails to open, which closes it.
TEST_F(FileContainer, emptyPathLeavesTheOpenContainerOpen)
{
    FileContainer2 container;
    ASSERT_TRUE(container.openFileContainer(m_legend));
    EXPECT_FALSE(container.openFileContainer(QString()));
    EXPECT_EQ(container.count(), 6);
    EXPECT_FALSE(container.getImageData("bild.png", "png").isNull());
}

TEST_F(FileContainer, failedOpenClosesTheContainerOpenBefore)
{
    ContainerWriter writer;
    writer.addEntry("bild.png", "x");
    const QString damaged = m_dir.filePath("damaged.kxmaps");
    ASSERT_TRUE(writer.writeFile(damaged, ContainerWriter::Damage::CountTooLarge));

    // The reader alone keeps its index when a file is missing and drops it when one is damaged.
    // The wrapper has to give one result for both: closed, with no names and no pictures.
    for (const QString &path : {m_dir.filePath("missing.kxmaps"), damaged}) {
        SCOPED_TRACE(path.toStdString());
        FileContainer2 container;
        ASSERT_TRUE(container.openFileContainer(m_legend));
        EXPECT_FALSE(container.openFileContainer(path));
        EXPECT_EQ(container.count(), 0);
        EXPECT_TRUE(container.getFileList().isEmpty());
        EXPECT_TRUE(container.getImageData("bild.png", "png").isNull());
    }
}

// The file changes on disk while its path is already open. Opening the same path again must not be
// skipped as a repeat, or the old names would stay listed and the new entries would not be found.
TEST_F(FileContainer, openingTheOpenPathReadsTheIndexAgain)
{
    ContainerWriter first;
    first.addEntry("old.txt", "old");
    const QString path = write(first, "changing.kxmaps");
    LegendeFileContainer container;
    ASSERT_TRUE(container.openFileContainer(path));

    ContainerWriter second;
    second.addEntry("new.txt", "new entry");
    second.addEntry("more.txt", "more");
    write(second, "changing.kxmaps");
    ASSERT_TRUE(container.openFileContainer(path));

    EXPECT_EQ(container.getFileList(), QStringList({"NEW.TXT", "MORE.TXT"}));
    QByteArray bytes;
    EXPECT_FALSE(container.getFileBuffer("old.txt", &bytes));
    EXPECT_TRUE(container.getFileBuffer("new.txt", &bytes));
    EXPECT_EQ(bytes, QByteArray("new entry"));
}

} // namespace
