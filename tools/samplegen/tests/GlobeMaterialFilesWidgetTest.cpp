// The material files of the globe-server stand-in: a one-page worksheet, a small picture
// and a script, in the folder the stand-in serves "/files/<name>" from.
#include "GlobeMaterialFiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Writes the material files into a temporary folder and checks what lands there. The first test
// reads each file back through ReadMaterialFile and looks at its leading bytes, page count or
// pixels; the second provokes the two failures, a null picture and a folder that cannot be made.
// An unreadable file yields an empty array, which fails the content checks.
QByteArray ReadMaterialFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(GlobeMaterialFiles, WorksheetPictureAndScriptInTheFilesFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage map(1200, 800, QImage::Format_RGB32);
    map.fill(QColor(40, 120, 60));
    QString error;
    ASSERT_TRUE(GlobeMaterialFiles::write(dir.path(), map, &error)) << error.toStdString();
    const QDir files(dir.filePath(QStringLiteral("files")));
    // The listing is sorted by name and compared as a whole, so an additional file fails the test
    // just as a missing one does.
    EXPECT_EQ(files.entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("Bild.png"), QStringLiteral("Karte.pdf"), QStringLiteral("run.sh")}));

    const QByteArray pdf = ReadMaterialFile(files.filePath(GlobeMaterialFiles::worksheet()));
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.contains("/Count 1")) << "one page";
    EXPECT_TRUE(pdf.contains("/CreationDate (D:20240101000000")) << "the same bytes on every run";

    QImage picture;
    ASSERT_TRUE(picture.loadFromData(ReadMaterialFile(files.filePath(GlobeMaterialFiles::picture())), "PNG"));
    // 1200 x 800 scaled by 0.4 gives 480 x 320.
    EXPECT_EQ(picture.size(), QSize(480, 320)) << "made small, the map's proportions kept";
    // The source is one flat colour and PNG is lossless, so the centre pixel must match exactly
    // after scaling.
    EXPECT_EQ(picture.pixelColor(240, 160), QColor(40, 120, 60));

    EXPECT_TRUE(ReadMaterialFile(files.filePath(GlobeMaterialFiles::script())).startsWith("#!/bin/sh\n"));
}

TEST(GlobeMaterialFiles, NoPictureOrNoFolderIsAnError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    EXPECT_FALSE(GlobeMaterialFiles::write(dir.path(), QImage(), &error));
    EXPECT_TRUE(error.contains(QLatin1String("Bild.png"))) << error.toStdString();

    // A file stands where the folder would have to be made.
    QFile blocker(dir.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Cleared so that the message from the first failure cannot satisfy the last check. The
    // picture below is valid, which leaves the blocked folder as the cause.
    error.clear();
    QImage map(64, 64, QImage::Format_RGB32);
    map.fill(Qt::white);
    EXPECT_FALSE(GlobeMaterialFiles::write(dir.filePath(QStringLiteral("blocked")), map, &error));
    EXPECT_FALSE(error.isEmpty());
}
