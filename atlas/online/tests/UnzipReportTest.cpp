// The unpacking worker reports the ids of archives queued for a report once they are
// unpacked, and only those that unpacked.
#include "Unzip2.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A zip archive "<name>.zip" in the folder holding one small text file.
bool WriteZip(const QString &folder, const QString &name)
{
    const QString source = QDir(folder).filePath(name + QStringLiteral(".txt"));
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly) || file.write("inhalt") < 0)
        return false;
    file.close();
    QProcess zip;
    zip.setWorkingDirectory(folder);
    zip.start(QStringLiteral("zip"), { QStringLiteral("-q"), name + QStringLiteral(".zip"), name + QStringLiteral(".txt") });
    const bool ok = zip.waitForFinished(30000) && zip.exitCode() == 0;
    // With the text file gone, a "<name>.txt" found later can only have come out of the archive.
    QFile::remove(source);
    return ok;
}

} // namespace

TEST(UnzipReport, OnlyUnpackedArchivesQueuedForAReportAreReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteZip(dir.path(), QStringLiteral("karte_a")));
    ASSERT_TRUE(WriteZip(dir.path(), QStringLiteral("karte_b")));
    // karte_c has the right name but is no zip archive. It is queued with ReportId like karte_a,
    // so its missing report comes from the failed unpacking and not from its flags.
    QFile broken(dir.filePath(QStringLiteral("karte_c.zip")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no archive");
    broken.close();

    Unzip2 unzip;
    QSignalSpy reported(&unzip, &Unzip2::signalUnzipFinished);
    QSignalSpy finished(&unzip, &Unzip2::signalFinishedAll);
    // One job for each outcome: karte_a unpacks and asks for a report, karte_b unpacks without
    // asking, karte_c asks but cannot unpack. That leaves one report out of three jobs.
    const struct {
        const char *name;
        int flags;
    } jobs[] = {
        { "karte_a", UnzipInfo::DeleteArchive | UnzipInfo::ReportId },
        { "karte_b", UnzipInfo::DeleteArchive },
        { "karte_c", UnzipInfo::DeleteArchive | UnzipInfo::ReportId },
    };
    for (const auto &job : jobs) {
        UnzipInfo info;
        info.folder = dir.path();
        info.name = QString::fromLatin1(job.name);
        info.flags = job.flags;
        unzip.add(info);
    }
    // The whole batch is queued before arm(), and the wait is for signalFinishedAll, so the count
    // below is taken after karte_b and karte_c had their turn as well.
    unzip.arm();
    ASSERT_TRUE(finished.wait(30000));
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(reported.first().at(0).toString(), QStringLiteral("karte_a"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("karte_a.txt"))));
    // DeleteArchive took the archive away, while the text file it held stays in the folder.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("karte_a.zip"))));
}
