// The copying worker: jobs of every kind on small folder trees, one after the other on
// the worker's thread, and the files that must survive a copy that fails.
#include "Copier.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Tree = QMap<QString, QByteArray>;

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
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            tree.insert(QDir(root).relativeFilePath(file.fileName()), file.readAll());
    }
    return tree;
}

} // namespace

TEST(Copier, JobTable)
{
    const Tree source{{"a.txt", "neu"}, {"sub/b.txt", "neu b"}};
    const Tree existing{{"a.txt", "alt"}, {"keep.txt", "bleibt"}};
    const struct Row {
        const char *what;
        int flags;
        Tree source;
        bool destinationExists;
        Tree destination;
        Tree destinationAfter;
        bool sourceStays;
        Tree sourceAfter;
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
        if (row.destinationExists)
            ASSERT_TRUE(WriteTree(to, row.destination));

        Copier copier;
        QSignalSpy progress(&copier, &Copier::signalCopyProgress);
        QSignalSpy finished(&copier, &Copier::signalCopyFinished);
        copier.add({from, to, row.flags});
        copier.arm();
        ASSERT_TRUE(finished.wait(10000));
        EXPECT_EQ(ReadTree(to), row.destinationAfter);
        EXPECT_EQ(QFileInfo::exists(from), row.sourceStays);
        EXPECT_EQ(ReadTree(from), row.sourceAfter);
        EXPECT_EQ(progress.count(), row.progress);
        for (const QList<QVariant> &step : progress)
            EXPECT_EQ(step.at(0).toInt(), 1);
        EXPECT_EQ(finished.count(), 1);
    }
}

TEST(Copier, ArmedQueueEndsOnceAfterItsLastJob)
{
    Copier copier;
    QSignalSpy finished(&copier, &Copier::signalCopyFinished);
    copier.arm();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(finished.count(), 1);

    QTemporaryDir dir;
    for (int i = 0; i < 5; ++i) {
        const QString from = dir.filePath(QStringLiteral("von%1").arg(i));
        ASSERT_TRUE(WriteTree(from, {{"f.txt", QByteArray::number(i)}}));
        copier.add({from, dir.filePath(QStringLiteral("nach")), CopyInfo::Move});
    }
    copier.arm();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_FALSE(finished.wait(300));
    EXPECT_EQ(finished.count(), 2);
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
    QSignalSpy progress(&copier, &Copier::signalCopyProgress);
    EXPECT_FALSE(copier.movePath(from, to));
    EXPECT_EQ(progress.count(), 2);
    EXPECT_EQ(ReadTree(to), (Tree{{"a.txt/drin.txt", "alt"}, {"b.txt", "neu b"}}));
    EXPECT_EQ(ReadTree(from), (Tree{{"a.txt", "neu a"}, {"b.txt", "neu b"}}));
    EXPECT_FALSE(copier.movePath(dir.filePath(QStringLiteral("fehlt")), to));

    // As a job, the failed move keeps its source.
    QSignalSpy finished(&copier, &Copier::signalCopyFinished);
    copier.add({from, to, CopyInfo::Move});
    copier.arm();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(ReadTree(from).size(), 2);
    // No temporary file is left beside the destination.
    EXPECT_EQ(QDir(to).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("b.txt")});
}
