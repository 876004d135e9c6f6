// The unpacking worker lists an archive's entries before it unpacks it and refuses the
// whole archive when one entry could land outside the folder: an absolute name, a ".."
// component or a symbolic link. A refused archive writes nothing, stays where it is and is
// not reported.
#include "StoredZip.h"
#include "Unzip2.h"
#include "Unzipper.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(UnzipEntryCheck, EntryNames)
{
    const struct {
        const char *name;
        bool inside;
    } cases[] = {
        {"K_570359_012_a.idx", true},
        {"570359_012_a/K_570359_012_a.ini", true},
        {"a/..b/c..", true},
        {"../x", false},
        {"a/../../x", false},
        {"a/..", false},
        {"..\\x", false},
        {"/etc/passwd", false},
        {"\\x", false},
        {"C:/x", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Unzipper::isInsideName(QString::fromLatin1(c.name)), c.inside) << c.name;
}

TEST(UnzipEntryCheck, RefusedArchivesWriteNothingAndStay)
{
    const struct {
        const char *archive;
        QVector<StoredZip::Entry> entries;
        bool unpacked;
    } cases[] = {
        {"gut", {{"gut/K_gut.ini", "SVG\t1\t1\n"}, {"gut/K_gut.idx", "idx"}, {"gut/.hidden", "h"}}, true},
        {"tief", {{"gut.txt", "a"}, {"a/../../x", "boese"}}, false},
        {"rueck", {{"gut.txt", "a"}, {"..\\x", "boese"}}, false},
        {"hoch", {{"gut.txt", "a"}, {"../x", "boese"}}, false},
        {"absolut", {{"gut.txt", "a"}, {"/tmp/velmora-unzip-absolut", "boese"}}, false},
        {"verweis", {{"gut.txt", "a"}, {"link", "/etc", true}}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.archive);
        QTemporaryDir outer;
        const QString folder = outer.filePath(QStringLiteral("Material"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString name = QString::fromLatin1(c.archive);
        const QString archive = QDir(folder).filePath(name + QStringLiteral(".zip"));
        ASSERT_TRUE(StoredZip::Write(archive, c.entries));

        Unzip2 unzip;
        QSignalSpy reported(&unzip, &Unzip2::signalUnzipFinished);
        QSignalSpy done(&unzip, &Unzip2::signalUnzipped);
        unzip.unzip(folder, name, UnzipInfo::DeleteArchive | UnzipInfo::ReportId);
        ASSERT_TRUE(done.count() > 0 || done.wait(60000));
        EXPECT_EQ(done.first().at(1).toBool(), c.unpacked);
        EXPECT_EQ(done.first().at(2).toInt(), c.unpacked ? 0 : int(Unzipper::EntriesRefused));
        // The report of an unpacked archive is queued after the job's end and may come later.
        if (c.unpacked)
            ASSERT_TRUE(reported.count() > 0 || reported.wait(60000));
        else
            QCoreApplication::processEvents();
        EXPECT_EQ(reported.count(), c.unpacked ? 1 : 0);
        if (c.unpacked) {
            EXPECT_EQ(reported.first().at(0).toString(), name);
            EXPECT_FALSE(QFile::exists(archive));
            EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("gut/K_gut.idx"))));
        } else {
            EXPECT_TRUE(QFile::exists(archive));
            // Not even the harmless entry was written, and nothing beside the folder.
            EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                      QStringList{name + QStringLiteral(".zip")});
            EXPECT_EQ(QDir(outer.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                      QStringList{QStringLiteral("Material")});
            EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/velmora-unzip-absolut")));
        }
    }
}
