// The unpacking and copying workers: the unzip command of a job and its follow-ups, the
// codes of failed unpacking, copy and move jobs of every kind on small folder trees one
// after the other on the worker's thread, and the files that must survive a copy that fails.
#include "Copier.h"
#include "Unzip2.h"
#include "Unzipper.h"
#include "WaitFor.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Tree = QMap<QString, QByteArray>;

// Keys are paths relative to the root, and folders arise only from the files in them, so a tree
// can't describe an empty folder. Stops at the first file that can't be written in full.
bool WriteTree(const QString &root, const Tree &tree)
{
    if (!QDir().mkpath(root))
        return false;
    for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
        const QString path = QDir(root).filePath(it.key());
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            return false;
    }
    return true;
}

// Every file below the root with its content; empty when the root is missing.
Tree ReadTree(const QString &root)
{
    Tree tree;
    // Hidden files are not listed without QDir::Hidden, and empty folders leave no trace, so tests
    // that care about either look separately.
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            tree.insert(QDir(root).relativeFilePath(file.fileName()), file.readAll());
    }
    return tree;
}

// "<name>.zip" in the folder holding the tree, made with the system's zip.
bool WriteZip(const QString &folder, const QString &name, const Tree &tree)
{
    QTemporaryDir content;
    if (!QDir().mkpath(folder) || !WriteTree(content.path(), tree))
        return false;
    QProcess zip;
    // Run inside the content folder, so that the tree's keys serve as file arguments and become
    // the entry names in the archive.
    zip.setWorkingDirectory(content.path());
    // The archive path must be absolute, because a relative one would be resolved in the temporary
    // folder and vanish with it.
    zip.start(QStringLiteral("zip"), QStringList{QStringLiteral("-qr"), QDir(folder).absoluteFilePath(name + ".zip")}
                                         + tree.keys());
    return zip.waitForFinished(30000) && zip.exitStatus() == QProcess::NormalExit && zip.exitCode() == 0;
}

// Leaves target and copyDestination at their defaults; tests that need them set them on the
// returned job.
UnzipInfo Job(const QString &folder, const QString &name, int flags)
{
    UnzipInfo job;
    job.folder = folder;
    job.name = name;
    job.flags = flags;
    return job;
}

// The copier's signals as the test's thread hears them. The copier emits on its own thread,
// so they are counted by queued calls here, never by a spy filled on the worker's thread.
struct CopierSignals : QObject
{
    explicit CopierSignals(Copier *copier)
    {
        // With this object as context, Qt queues the call when the signal comes from another
        // thread and calls directly when it comes from this one. Either way both members are
        // touched only on the test's thread and need no lock.
        connect(copier, &Copier::signalCopyProgress, this, [this](int files) { progress.append(files); });
        connect(copier, &Copier::signalCopyFinished, this, [this] { ++finished; });
    }

    // True once `count` armed queues have ended in all.
    bool waitFinished(int count, int timeoutMs = 10000)
    {
        // The count runs from the creation of this object, not from the last wait, so the second
        // armed queue is awaited with 2.
        return waitFor([this, count] { return finished >= count; }, timeoutMs);
    }

    // One entry per progress signal, holding its argument.
    QList<int> progress;
    int finished = 0;
};

// Gives 0 when the path can't be examined.
dev_t DeviceOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_dev : 0;
}

// A rename keeps the inode number while a copy makes a new file with its own, which lets a test
// tell the two apart. Gives 0 when the path can't be examined.
ino_t InodeOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

// The table shows how the name is completed: ".zip" is added unless the name already contains it
// somewhere, in lower case. So "a.zip.alt" stays as it is and "K.ZIP" becomes "K.ZIP.zip". The
// leading "./" keeps unzip from reading "-x.zip" as an option, and -o makes it overwrite without
// asking. DeleteArchive and ReportId add no arguments.
TEST(Unzipper, CommandTable)
{
    const struct {
        const char *name;
        int flags;
        const char *target;
        QStringList arguments;
    } rows[] = {
        {"K123", UnzipInfo::DeleteArchive | UnzipInfo::ReportId, "", {"-o", "./K123.zip"}},
        {"K123.zip", UnzipInfo::JunkPaths, "", {"-o", "-j", "./K123.zip"}},
        {"K1", UnzipInfo::ToTarget, "/T", {"-o", "-d/T", "./K1.zip"}},
        {"-x", 0, "", {"-o", "./-x.zip"}},
        {"a.zip.alt", 0, "", {"-o", "./a.zip.alt"}},
        {"K.ZIP", 0, "", {"-o", "./K.ZIP.zip"}},
    };
    for (const auto &row : rows) {
        UnzipInfo job = Job(QStringLiteral("/F"), QString::fromLatin1(row.name), row.flags);
        job.target = QString::fromLatin1(row.target);
        EXPECT_EQ(Unzipper::arguments(job), row.arguments) << row.name;
    }
}

TEST(Unzipper, FollowUps)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("F"));
    ASSERT_TRUE(WriteZip(folder, QStringLiteral("K123"), {{"K123/a.txt", "a"}}));
    ASSERT_TRUE(WriteZip(folder, QStringLiteral("K2"), {{"b.txt", "b"}}));
    ASSERT_TRUE(WriteZip(folder, QStringLiteral("K3"), {{"c.txt", "c"}}));
    ASSERT_TRUE(WriteTree(dir.filePath(QStringLiteral("Ziel")), {{"alt.txt", "alt"}}));

    Unzip2 unzip;
    QSignalSpy unzipped(&unzip, &Unzip2::signalUnzipped);
    QSignalSpy reported(&unzip, &Unzip2::signalUnzipFinished);
    QSignalSpy finished(&unzip, &Unzip2::signalFinishedAll);
    // Given with its ending, and reported later under exactly this name.
    unzip.add(Job(folder, QStringLiteral("K123.zip"), UnzipInfo::DeleteArchive | UnzipInfo::ReportId));
    // Unpacked into its own folder first and copied from there to the destination, which already
    // holds an older file.
    UnzipInfo copied = Job(folder, QStringLiteral("K2"), UnzipInfo::ToTarget | UnzipInfo::CopyResult);
    copied.target = dir.filePath(QStringLiteral("Auspacken"));
    copied.copyDestination = dir.filePath(QStringLiteral("Ziel"));
    unzip.add(copied);
    // The same flags but no copy destination, so the unpacked files have to stay in the target.
    UnzipInfo uncopied = Job(folder, QStringLiteral("K3"), UnzipInfo::ToTarget | UnzipInfo::CopyResult);
    uncopied.target = dir.filePath(QStringLiteral("Bleibt"));
    unzip.add(uncopied);
    // Arming asks for one signalFinishedAll once the jobs added so far have ended.
    unzip.arm();
    ASSERT_TRUE(finished.wait(30000));
    // Delivers reports that may still be queued behind the finishing signal before they are
    // counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(unzipped.count(), 3);
    for (const QList<QVariant> &report : unzipped)
        EXPECT_EQ(report.at(2).toInt(), 0) << report.at(0).toString().toStdString();
    // Only the first job carries ReportId.
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(reported.first().at(0).toString(), QStringLiteral("K123.zip"));

    // The archive went, and its name, the default target, stands for no folder either.
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("K123.zip"))));
    // The archives' own bytes are read back as their expected values, so for K2 and K3 this checks
    // just that they are still there: a missing one would read as an empty value under an extra
    // key.
    EXPECT_EQ(ReadTree(folder), (Tree{{"K123/a.txt", "a"}, {"K2.zip", ReadTree(folder).value("K2.zip")},
                                      {"K3.zip", ReadTree(folder).value("K3.zip")}}));
    // The older alt.txt is gone: the copy replaces the destination folder and does not merge into
    // it.
    EXPECT_EQ(ReadTree(dir.filePath(QStringLiteral("Ziel"))), (Tree{{"b.txt", "b"}}));
    // After a successful copy the folder unpacked into is removed.
    EXPECT_FALSE(QFileInfo::exists(copied.target));
    EXPECT_EQ(ReadTree(uncopied.target), (Tree{{"c.txt", "c"}}));

    // An empty queue ends at once; jobs added afterwards need their own arm.
    unzip.arm();
    // Checked without running the event loop, so for an empty queue the signal must come from
    // within arm().
    EXPECT_EQ(finished.count(), 2);
    // The job runs without being armed, so its own report comes but no second end of the queue.
    unzip.add(Job(folder, QStringLiteral("K3"), 0));
    ASSERT_TRUE(unzipped.wait(10000));
    EXPECT_FALSE(finished.wait(300));
    EXPECT_EQ(finished.count(), 2);
}

TEST(Unzipper, AtMostFourRunAtOnce)
{
    QTemporaryDir dir;
    // A stand-in tool that marks its start and ends when the test lets it go.
    const QString tool = dir.filePath(QStringLiteral("langsam"));
    QFile script(tool);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The second argument is the archive, "./job0.zip", and the shell strips "./" from it, giving
    // "started-job0.zip" and "go-job0.zip". Both are relative names, so the marks land where the
    // test looks only if the tool runs in the job's folder.
    script.write("#!/bin/sh\nname=${2#./}\ntouch \"started-$name\"\n"
                 "while [ ! -f \"go-$name\" ]; do sleep 0.02; done\n");
    // Must be closed before it is run, since Linux refuses to execute a file that is open for
    // writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto started = [&dir] {
        return QDir(dir.path()).entryList({QStringLiteral("started-*")}, QDir::Files).size();
    };
    const auto release = [&dir](int job) {
        QFile go(dir.filePath(QStringLiteral("go-job%1.zip").arg(job)));
        return go.open(QIODevice::WriteOnly);
    };

    Unzipper unzipper;
    unzipper.setProgram(tool);
    QSignalSpy unzipped(&unzipper, &Unzipper::signalUnzipped);
    QSignalSpy finished(&unzipper, &Unzipper::signalFinishedAll);
    for (int job = 0; job < 6; ++job) {
        ASSERT_TRUE(WriteZip(dir.path(), QStringLiteral("job%1").arg(job), {{"f.txt", "f"}}));
        // Works on the Unzipper directly and on the test's own thread, so plain spies can be used.
        unzipper.addImpl(Job(dir.path(), QStringLiteral("job%1").arg(job), 0));
    }
    unzipper.armImpl();
    EXPECT_TRUE(QTest::qWaitFor([&] { return started() == 4; }, 10000));
    // Reaching four is not enough: this pause gives a fifth tool time to show itself.
    QTest::qWait(300);
    EXPECT_EQ(started(), 4);
    // Each tool let go frees one place, and exactly one waiting job may take it: 4 marks become 5,
    // then 6.
    ASSERT_TRUE(release(0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return started() == 5; }, 10000));
    ASSERT_TRUE(release(1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return started() == 6; }, 10000));
    EXPECT_EQ(finished.count(), 0);
    for (int job = 2; job < 6; ++job)
        ASSERT_TRUE(release(job));
    ASSERT_TRUE(finished.wait(10000));
    // The end of the queue may be signalled once only, after all six jobs.
    EXPECT_FALSE(finished.wait(300));
    EXPECT_EQ(unzipped.count(), 6);
    EXPECT_EQ(finished.count(), 1);
}

TEST(Unzipper, FailureCodes)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    QFile corrupt(dir.filePath(QStringLiteral("kaputt.zip")));
    ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
    corrupt.write("no archive at all");
    corrupt.close();
    // Eight bytes before a good archive: unzip unpacks it all and warns with code 1.
    ASSERT_TRUE(WriteZip(folder, QStringLiteral("vorne"), {{"v.txt", "v"}}));
    QFile prefixed(dir.filePath(QStringLiteral("vorne.zip")));
    // ReadWrite does not truncate, so the archive can be read and then written again from the
    // start, eight bytes longer.
    ASSERT_TRUE(prefixed.open(QIODevice::ReadWrite));
    const QByteArray zip = prefixed.readAll();
    prefixed.seek(0);
    prefixed.write("12345678" + zip);
    prefixed.close();
    // A tool that dies by SIGKILL, run directly, not through a shell.
    const QString killer = dir.filePath(QStringLiteral("stirbt"));
    QFile script(killer);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nkill -9 $$\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A sound archive, so that the failures below which use it come from the tool and not from the
    // data.
    ASSERT_TRUE(WriteZip(folder, QStringLiteral("gut"), {{"g.txt", "g"}}));

    const int flags = UnzipInfo::DeleteArchive;
    // A failed job keeps its archive even though DeleteArchive is set.
    EXPECT_EQ(Unzipper::unpackOne(Job(folder, QStringLiteral("kaputt"), flags)), 9);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("kaputt.zip"))));
    // Code 1 is only a warning from unzip, so the job counts as done: its archive is deleted and
    // the file is there.
    EXPECT_EQ(Unzipper::unpackOne(Job(folder, QStringLiteral("vorne"), flags)), 1);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("vorne.zip"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("v.txt"))));
    // Death by a signal leaves no exit code to pass on, so it has a value of its own, as does a
    // program that can't be started.
    EXPECT_EQ(Unzipper::unpackOne(Job(folder, QStringLiteral("gut"), flags), killer), int(Unzipper::Crashed));
    EXPECT_EQ(Unzipper::unpackOne(Job(folder, QStringLiteral("gut"), flags), dir.filePath("fehlt")),
              int(Unzipper::NotStarted));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("gut.zip"))));
    // Failed jobs leave no empty target folder behind.
    for (const char *name : {"kaputt", "gut"})
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QString::fromLatin1(name)))) << name;

    Unzip2 unzip;
    QSignalSpy unzipped(&unzip, &Unzip2::signalUnzipped);
    QSignalSpy reported(&unzip, &Unzip2::signalUnzipFinished);
    QSignalSpy finished(&unzip, &Unzip2::signalFinishedAll);
    // Needs neither add() nor arm(): this one call runs the job and also brings the end of the
    // queue.
    unzip.unzip(folder, QStringLiteral("kaputt"), UnzipInfo::DeleteArchive | UnzipInfo::ReportId);
    ASSERT_TRUE(finished.wait(30000));
    QCoreApplication::processEvents();
    ASSERT_EQ(unzipped.count(), 1);
    EXPECT_EQ(unzipped.first(), (QList<QVariant>{QStringLiteral("kaputt"), false, 9}));
    // ReportId announces successful jobs only; the failure shows in signalUnzipped, with its code.
    EXPECT_EQ(reported.count(), 0);
    EXPECT_EQ(finished.count(), 1);
}

TEST(Copier, JobTable)
{
    // Two files, so a move of this tree reports progress twice.
    const Tree source{{"a.txt", "neu"}, {"sub/b.txt", "neu b"}};
    // Shares a.txt with the source and has keep.txt besides, so the result tells a merge, a
    // replacement and a refusal apart.
    const Tree existing{{"a.txt", "alt"}, {"keep.txt", "bleibt"}};
    // Move merges file by file and reports each file. Copy reports none, treats the destination as
    // a whole and, unless refused, also removes the source. With neither bit the source is deleted
    // and nothing is written. PerSubfolder applies the same to each folder directly below the
    // source: m1 is merged or replaced on its own, m3 stays untouched, and a loose file stays
    // behind together with the source folder.
    const struct Row {
        const char *what;
        int flags;
        Tree source;
        bool destinationExists;
        Tree destination;
        Tree destinationAfter;
        // Whether the source folder itself still exists; sourceAfter then gives the files in it
        // and is empty when it is gone.
        bool sourceStays;
        Tree sourceAfter;
        // Number of progress signals expected, each with the value 1.
        int progress;
    } rows[] = {
        {"move merges into an existing folder", CopyInfo::Move, source, true, existing,
         {{"a.txt", "neu"}, {"keep.txt", "bleibt"}, {"sub/b.txt", "neu b"}}, false, {}, 2},
        {"move 10 as the program uses it", CopyInfo::Move | CopyInfo::ReplaceExisting, source, false, {}, source,
         false, {}, 2},
        {"copy refuses an existing destination", CopyInfo::Copy, source, true, existing, existing, true, source, 0},
        {"copy with replace replaces", CopyInfo::Copy | CopyInfo::ReplaceExisting, source, true, existing, source,
         false, {}, 0},
        {"copy into a new folder", CopyInfo::Copy, source, false, {}, source, false, {}, 0},
        {"no bit deletes the source", 0, source, true, existing, existing, false, {}, 0},
        {"26 moves each subfolder and leaves loose files",
         CopyInfo::PerSubfolder | CopyInfo::ReplaceExisting | CopyInfo::Move,
         {{"m1/a.txt", "a"}, {"m2/x/b.txt", "b"}, {"lose.txt", "l"}}, true, {{"m1/alt.txt", "alt"}},
         {{"m1/a.txt", "a"}, {"m1/alt.txt", "alt"}, {"m2/x/b.txt", "b"}}, true, {{"lose.txt", "l"}}, 2},
        {"per-subfolder copy with replace", CopyInfo::PerSubfolder | CopyInfo::Copy | CopyInfo::ReplaceExisting,
         {{"m1/a.txt", "a"}}, true, {{"m1/alt.txt", "alt"}, {"m3/c.txt", "c"}},
         {{"m1/a.txt", "a"}, {"m3/c.txt", "c"}}, false, {}, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        QTemporaryDir dir;
        const QString from = dir.filePath(QStringLiteral("von"));
        const QString to = dir.filePath(QStringLiteral("nach"));
        ASSERT_TRUE(WriteTree(from, row.source));
        if (row.destinationExists) {
            ASSERT_TRUE(WriteTree(to, row.destination));
        }

        Copier copier;
        CopierSignals heard(&copier);
        copier.add({from, to, row.flags});
        copier.arm();
        ASSERT_TRUE(heard.waitFinished(1));
        EXPECT_EQ(ReadTree(to), row.destinationAfter);
        EXPECT_EQ(QFileInfo::exists(from), row.sourceStays);
        EXPECT_EQ(ReadTree(from), row.sourceAfter);
        // A count of 2 becomes the list {1, 1} and 0 the empty list. Queued calls from one thread
        // arrive in order, so all progress is in before the end is counted.
        EXPECT_EQ(heard.progress, QVector<int>(row.progress, 1).toList());
        EXPECT_EQ(heard.finished, 1);
    }
}

TEST(Copier, ArmedQueueEndsOnceAfterItsLastJob)
{
    Copier copier;
    CopierSignals heard(&copier);
    // An armed queue without jobs must still signal its end, or its owner would wait for ever.
    copier.arm();
    ASSERT_TRUE(heard.waitFinished(1));

    QTemporaryDir dir;
    for (int i = 0; i < 5; ++i) {
        const QString from = dir.filePath(QStringLiteral("von%1").arg(i));
        ASSERT_TRUE(WriteTree(from, {{"f.txt", QByteArray::number(i)}}));
        // All five jobs write the same f.txt into one folder, so its final content shows which
        // came last.
        copier.add({from, dir.filePath(QStringLiteral("nach")), CopyInfo::Move});
    }
    copier.arm();
    ASSERT_TRUE(heard.waitFinished(2));
    // Waits in vain for a third end: five jobs under one arm() give one signal, not five.
    EXPECT_FALSE(heard.waitFinished(3, 300));
    EXPECT_EQ(heard.finished, 2);
    // One after the other in the order added: the last job's file is the one left.
    EXPECT_EQ(ReadTree(dir.filePath(QStringLiteral("nach"))), (Tree{{"f.txt", "4"}}));
}

TEST(Copier, FileThatCannotBeReplacedKeepsBothVersionsAndTheSource)
{
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("von"));
    const QString to = dir.filePath(QStringLiteral("nach"));
    ASSERT_TRUE(WriteTree(from, {{"a.txt", "neu a"}, {"b.txt", "neu b"}}));
    // A folder stands where a.txt would go.
    ASSERT_TRUE(WriteTree(to, {{"a.txt/drin.txt", "alt"}, {"b.txt", "alt b"}}));

    Copier copier;
    CopierSignals heard(&copier);
    // Called on the test's thread, the progress arrives directly.
    EXPECT_FALSE(copier.movePath(from, to));
    EXPECT_EQ(heard.progress, (QList<int>{1, 1}));
    EXPECT_EQ(ReadTree(to), (Tree{{"a.txt/drin.txt", "alt"}, {"b.txt", "neu b"}}));
    // b.txt went over by rename; a.txt stays where it was.
    EXPECT_EQ(ReadTree(from), (Tree{{"a.txt", "neu a"}}));
    // A missing source is a failure as well, not an empty move that succeeds.
    EXPECT_FALSE(copier.movePath(dir.filePath(QStringLiteral("fehlt")), to));

    // As a job, the failed move keeps its source.
    copier.add({from, to, CopyInfo::Move});
    copier.arm();
    ASSERT_TRUE(heard.waitFinished(1));
    EXPECT_EQ(ReadTree(from), (Tree{{"a.txt", "neu a"}}));
    // No temporary file is left beside the destination.
    EXPECT_EQ(QDir(to).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("b.txt")});
}

TEST(Copier, MoveRenamesWithinAVolumeAndCopiesAcrossVolumes)
{
    QTemporaryDir sameVolume;
    // The shared-memory folder is a volume of its own on most Linux machines.
    QTemporaryDir otherVolume(QStringLiteral("/dev/shm/velmora-copier-XXXXXX"));
    ASSERT_TRUE(sameVolume.isValid());
    const struct Row {
        const char *what;
        QString destinationRoot;
        bool renamed;
    } rows[] = {
        {"same volume", sameVolume.path(), true},
        {"other volume", otherVolume.path(), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // Skips the second row when the folder could not be created or turns out to lie on the
        // same device, where a rename would be the right result.
        if (!row.renamed && (!otherVolume.isValid() || DeviceOf(row.destinationRoot) == DeviceOf(sameVolume.path())))
            continue; // no second volume on this machine
        const QString from = sameVolume.filePath(QStringLiteral("von"));
        const QString to = QDir(row.destinationRoot).filePath(QStringLiteral("nach"));
        ASSERT_TRUE(WriteTree(from, {{"a.txt", "neu a"}, {"sub/b.txt", "neu b"}}));
        // Only a.txt has an older version, so one move covers both replacing a file and creating
        // one in a new subfolder.
        ASSERT_TRUE(WriteTree(to, {{"a.txt", "alt a"}}));
        // Taken before the move, because afterwards the file is no longer at this path.
        const ino_t before = InodeOf(QDir(from).filePath(QStringLiteral("sub/b.txt")));

        Copier copier;
        CopierSignals heard(&copier);
        EXPECT_TRUE(copier.movePath(from, to));
        EXPECT_EQ(heard.progress, (QList<int>{1, 1}));
        EXPECT_EQ(ReadTree(to), (Tree{{"a.txt", "neu a"}, {"sub/b.txt", "neu b"}}));
        // An unchanged inode means the file was renamed. The comparison must come out true on one
        // volume and false across two, where a rename is impossible and the bytes have to be
        // copied.
        EXPECT_EQ(InodeOf(QDir(to).filePath(QStringLiteral("sub/b.txt"))) == before, row.renamed);
        // Nothing but the moved files is left beside them.
        EXPECT_EQ(QDir(to).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.txt")});
        // Both rows use the same source folder, so whatever the move left of it goes before the
        // next row.
        QDir(from).removeRecursively();
    }
}
