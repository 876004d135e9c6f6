// The single-file downloader against the content-server stand-in, and the delegate of the
// downloads tree.
#include "CContentStandIn.h"
#include "DownloadDelegate.h"
#include "SimpleDownloadManager.h"
#include "TestServices.h"
#include "WaitFor.h"

#include "SCol.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Fault = CContentStandIn::Fault;

// The fill works in whole 32-bit words, so size has to be a multiple of 4; with 1026 the last two
// bytes would stay uninitialised. The same seed gives the same bytes on every run, which keeps a
// failure repeatable.
QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    // The count is in words, not bytes: 1024 bytes are 256 words.
    generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

QByteArray sha1Of(const QByteArray &bytes)
{
    // Lower-case hex, 40 characters, the form in which the tests pass expected hashes and compare
    // reported ones.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

// A missing file and an empty one both come back as an empty array, so tests that care about
// absence ask QFile::exists instead.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the folders above the path and truncates an existing file. The ASSERT leaves only this
// helper, which must return void for it; the calling test records the failure and runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The stand-in serving files/, a download folder holding an older good file of each name,
// and settings whose content server is the stand-in (plain HTTP, so http URLs are allowed).
struct Fixture
{
    // EXPECT is used here because ASSERT needs a return statement, which a constructor does not
    // allow. The download folder starts out empty, so a test that needs an older file there writes
    // it itself.
    Fixture()
    {
        services.setSettingFile(settings.filePath(QStringLiteral("atlas.ini")));
        server.SetRoot(root.path());
        EXPECT_TRUE(server.Listen());
        // The QSettings object is a temporary that writes the ini file when it is destroyed at the
        // end of the statement, so the address is on disk before a test creates its downloader.
        QSettings(services.settingFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("contentserver/baseurl"), server.BaseUrl());
        downloads = settings.filePath(QStringLiteral("Download"));
        QDir().mkpath(downloads);
    }

    // The name goes into the address unescaped, so it should consist of characters that are plain
    // in a URL.
    QUrl url(const QString &name) const { return QUrl(server.Origin() + QStringLiteral("/files/") + name); }
    void serve(const QString &name, const QByteArray &bytes) { writeFile(root.filePath("files/" + name), bytes); }
    QString downloaded(const QString &name) const { return downloads + QLatin1Char('/') + name; }

    // One transfer to its completion signal: whether it came, and what the owner sees.
    bool fetch(SimpleDownloadManager &downloader, const QUrl &address, const QByteArray &expected = QByteArray(),
               int id = 7)
    {
        // The spy has to exist before the transfer starts. A true result says only that completion
        // was signalled with the right id; a failed transfer also returns true, so callers look at
        // hasError() themselves.
        QSignalSpy complete(&downloader, &SimpleDownloadManager::signalDownloadComplete);
        downloader.slotDownload(address, id, expected);
        // wait() notices only signals that arrive while it runs. A completion emitted inside
        // slotDownload() would be missed and end in the 20 second timeout, so this helper relies
        // on completion being signalled later.
        if (!complete.wait(20000))
            return false;
        lastHash = complete.first().at(1).toByteArray();
        return complete.first().at(0).toInt() == id;
    }

    // Members are destroyed in reverse order, so both temporary folders outlive the services and
    // the server that use them.
    QTemporaryDir settings;
    QTemporaryDir root;
    TestServices services;
    CContentStandIn server;
    QString downloads;
    // Hash from the last completed fetch(); after a timeout it still holds the value of the one
    // before.
    QByteArray lastHash;
};

TEST(Downloader, NamesPlacesAndPermissions)
{
    Fixture f;
    const QByteArray bytes = randomBytes(1024, 1);
    f.serve("K_1.zip", bytes);
    // A leftover part from some earlier run. The final file must equal the served bytes exactly,
    // so these five bytes may not end up in front of them.
    writeFile(f.downloaded("K_1.zip.part"), "stale");
    SimpleDownloadManager downloader;
    downloader.setDownloadDirectory(f.downloads);
    // This folder does not exist, and the transfer is expected to succeed all the same and leave
    // its file in the download folder, as finalPath() shows below.
    downloader.setTargetDirectory(f.settings.filePath("gibt-es-nicht"));
    // New files get their mode through the process-wide umask, so it is pinned for this transfer:
    // 0666 without 022 is the 0644 checked below. The old mask is put back for the tests that
    // follow.
    const mode_t old = umask(022);
    ASSERT_TRUE(f.fetch(downloader, f.url("K_1.zip")));
    umask(old);
    EXPECT_FALSE(downloader.hasError()) << downloader.errorString().toStdString();
    EXPECT_EQ(f.lastHash, sha1Of(bytes));
    EXPECT_EQ(downloader.finalPath(), f.downloaded("K_1.zip"));
    EXPECT_EQ(readFile(f.downloaded("K_1.zip")), bytes);
    EXPECT_FALSE(QFile::exists(f.downloaded("K_1.zip.part")));
    // Mode 0644 as Qt reports it. Qt lists the rights of the owner and of the current user
    // separately, and here both are the same person, hence the doubled read and write flags.
    EXPECT_EQ(QFile::permissions(f.downloaded("K_1.zip")),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup
                  | QFile::ReadOther);

    // Into an existing target folder, replacing an older file there.
    const QString target = f.settings.filePath("Ziel");
    writeFile(target + "/K_1.zip", "alt");
    // The same downloader is used again, now with a target folder that exists because writeFile()
    // created it.
    downloader.setTargetDirectory(target);
    ASSERT_TRUE(f.fetch(downloader, f.url("K_1.zip")));
    EXPECT_FALSE(downloader.hasError());
    EXPECT_EQ(readFile(target + "/K_1.zip"), bytes);
    // The exact list also shows that no part file was left in the target folder.
    EXPECT_EQ(QDir(target).entryList(QDir::Files), QStringList{ "K_1.zip" });
}

TEST(Downloader, HashTable)
{
    // Each name reads "hash given by the caller, hash in the server's header".
    struct Row
    {
        const char *name;
        bool expectedGiven;
        // Has a meaning only when expectedGiven is true; otherwise no hash is passed at all.
        bool expectedRight;
        Fault header; // None: right header
        bool ok;
    };
    // The rule behind the table: at least one hash must be present, and each one present must
    // match. So a right hash from the caller does not outweigh a wrong header, and an empty header
    // counts for nothing.
    const QList<Row> rows = {
        { "right, absent", true, true, Fault::NoHash, true },
        { "absent, right", false, false, Fault::None, true },
        { "right, right", true, true, Fault::None, true },
        { "right, wrong", true, true, Fault::WrongHash, false },
        { "wrong, right", true, false, Fault::None, false },
        { "absent, wrong", false, false, Fault::WrongHash, false },
        { "absent, absent", false, false, Fault::NoHash, false },
        { "absent, empty", false, false, Fault::EmptyHash, false },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new fixture per row keeps the fault, the stored file and any part file of one row out
        // of the next.
        Fixture f;
        const QByteArray bytes = randomBytes(1024, 2);
        f.serve("A.zip", bytes);
        writeFile(f.downloaded("A.zip"), "guter alter Stand");
        f.server.SetFault("/files/A.zip", row.header);
        SimpleDownloadManager downloader;
        downloader.setDownloadDirectory(f.downloads);
        // The wrong hash is a real SHA-1 of other content, so it is well formed and can fail only
        // by comparison.
        const QByteArray expected = !row.expectedGiven ? QByteArray() : row.expectedRight ? sha1Of(bytes) : sha1Of("x");
        ASSERT_TRUE(f.fetch(downloader, f.url("A.zip"), expected));
        EXPECT_EQ(!downloader.hasError(), row.ok) << downloader.errorString().toStdString();
        // The old file has to survive each refused download, although by then all the bytes have
        // arrived and only the check fails.
        EXPECT_EQ(readFile(f.downloaded("A.zip")), row.ok ? bytes : QByteArray("guter alter Stand"));
        EXPECT_FALSE(QFile::exists(f.downloaded("A.zip.part")));
        // Either code is accepted for a failing row; the table does not fix which row gives which.
        if (!row.ok) {
            EXPECT_TRUE(downloader.errorCode() == SimpleDownloadManager::WrongHash
                        || downloader.errorCode() == SimpleDownloadManager::MissingHash);
        }
    }
}

TEST(Downloader, FailedTransfersLeaveTheOldFile)
{
    Fixture f;
    const QByteArray bytes = randomBytes(64 * 1024, 3);
    f.serve("B.zip", bytes);
    writeFile(f.downloaded("B.zip"), "alt");
    SimpleDownloadManager downloader;
    downloader.setDownloadDirectory(f.downloads);

    // Half of 65536, so the connection closes after 32768 bytes, in the middle of the body.
    f.server.SetFault("/files/B.zip", Fault::CloseAfter, QByteArray::number(bytes.size() / 2));
    // A broken transfer must still signal completion, or fetch() would time out and return false.
    ASSERT_TRUE(f.fetch(downloader, f.url("B.zip")));
    EXPECT_TRUE(downloader.hasError());
    // Network failures appear as the plain QNetworkReply error number, in the same errorCode()
    // that carries the downloader's own codes such as WrongHash.
    EXPECT_EQ(downloader.errorCode(), int(QNetworkReply::RemoteHostClosedError));
    EXPECT_EQ(readFile(f.downloaded("B.zip")), "alt");
    EXPECT_FALSE(QFile::exists(f.downloaded("B.zip.part")));

    f.server.SetFault("/files/B.zip", Fault::NotFound);
    ASSERT_TRUE(f.fetch(downloader, f.url("B.zip")));
    EXPECT_EQ(downloader.errorCode(), int(QNetworkReply::ContentNotFoundError));
    EXPECT_EQ(readFile(f.downloaded("B.zip")), "alt");

    // The error state is cleared by the next transfer.
    f.server.SetFault("/files/B.zip", Fault::None);
    ASSERT_TRUE(f.fetch(downloader, f.url("B.zip")));
    EXPECT_FALSE(downloader.hasError());
    EXPECT_EQ(readFile(f.downloaded("B.zip")), bytes);
}

// The child half of the killed-download test: downloads until it is killed.
TEST(Downloader, ChildTransfer)
{
    // The address doubles as the switch: in an ordinary run of the test program the variable is
    // unset and the test skips itself.
    const QByteArray url = qgetenv("VELMORA_DOWNLOAD_CHILD_URL");
    if (url.isEmpty())
        GTEST_SKIP() << "runs only as the child of KilledTransferLeavesTheOldFile";
    TestServices services;
    // The child reads the parent's settings file, so it sees the same content server and accepts
    // the plain http address.
    services.setSettingFile(QString::fromLocal8Bit(qgetenv("VELMORA_DOWNLOAD_CHILD_SETTINGS")));
    SimpleDownloadManager downloader;
    downloader.setDownloadDirectory(QString::fromLocal8Bit(qgetenv("VELMORA_DOWNLOAD_CHILD_DIR")));
    downloader.slotDownload(QUrl(QString::fromLatin1(url)), 1);
    // The condition never holds, so the child stays here until it is killed; the 120 seconds bound
    // its life should the parent fail to do that.
    waitFor([] { return false; }, 120000);
}

// Killing the transfer means killing its whole process, so the test program starts itself a second
// time with only ChildTransfer selected and watches the part file from outside.
TEST(Downloader, KilledTransferLeavesTheOldFile)
{
    Fixture f;
    const QByteArray bytes = randomBytes(1024 * 1024, 4);
    f.serve("C.zip", bytes);
    writeFile(f.downloaded("C.zip"), "alt");
    // Slowed down so that the transfer is still running when the part file passes 64 KiB of its 1
    // MiB.
    f.server.SetThrottle("/files/C.zip", 200 * 1024);

    QProcess child;
    // Built on the parent's environment, so the child keeps the search paths and platform settings
    // it needs to start.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VELMORA_DOWNLOAD_CHILD_URL", f.url("C.zip").toString());
    environment.insert("VELMORA_DOWNLOAD_CHILD_DIR", f.downloads);
    environment.insert("VELMORA_DOWNLOAD_CHILD_SETTINGS", f.services.settingFile());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), { "--gtest_filter=Downloader.ChildTransfer" });
    ASSERT_TRUE(child.waitForStarted());
    const QString part = f.downloaded("C.zip.part");
    // An EXPECT, so that the kill and the checks below still run when the wait times out.
    EXPECT_TRUE(waitFor([&] { return QFileInfo(part).size() > 64 * 1024; }, 30000));
    child.kill(); // SIGKILL: nothing of the child's own clean-up runs
    child.waitForFinished();
    EXPECT_EQ(readFile(f.downloaded("C.zip")), "alt");
    const QByteArray left = readFile(part);
    // A shorter part proves that the kill came before the end, and the prefix check that the bytes
    // on disk were written in order and without gaps.
    EXPECT_LT(left.size(), bytes.size());
    EXPECT_TRUE(bytes.startsWith(left));

    f.server.SetThrottle("/files/C.zip", 0);
    // A new downloader meets the part file the child left behind. It must still deliver the whole
    // file and remove the part.
    SimpleDownloadManager downloader;
    downloader.setDownloadDirectory(f.downloads);
    ASSERT_TRUE(f.fetch(downloader, f.url("C.zip")));
    EXPECT_FALSE(downloader.hasError());
    EXPECT_EQ(readFile(f.downloaded("C.zip")), bytes);
    EXPECT_FALSE(QFile::exists(part));
}

TEST(Downloader, PercentAndProgress)
{
    // The third argument counts on both sides: (30 + 40) of (60 + 40) is 70 percent, as for a
    // resumed transfer that already holds 40 bytes.
    EXPECT_EQ(SimpleDownloadManager::percent(30, 60, 40), 70);
    // A total of zero must give 0 and not divide by it.
    EXPECT_EQ(SimpleDownloadManager::percent(0, 0, 0), 0);
    // Qt reports an unknown total as -1; the result is then negative, which can't be mistaken for
    // a real percentage.
    EXPECT_LT(SimpleDownloadManager::percent(10, -1, 0), 0);
    // Both counts exceed 32 bits, so the arithmetic has to be done in 64 bits to reach 50.
    EXPECT_EQ(SimpleDownloadManager::percent(3000000000LL, 6000000000LL, 0), 50);

    Fixture f;
    const QByteArray bytes = randomBytes(256 * 1024, 5);
    f.serve("D.zip", bytes);
    f.server.SetThrottle("/files/D.zip", 1024 * 1024);
    SimpleDownloadManager downloader;
    downloader.setDownloadDirectory(f.downloads);
    QList<qint64> partSizes;
    QList<QPair<qint64, qint64>> counts;
    QList<int> percents;
    QObject::connect(&downloader, &SimpleDownloadManager::signalProgress, [&](int percent, int id) {
        // Id 9 differs from the default 7 of fetch(), so a fixed or forgotten id would show.
        EXPECT_EQ(id, 9);
        percents << percent;
    });
    QObject::connect(&downloader, &SimpleDownloadManager::signalBytesReceived, [&](qint64 received, qint64 total, int) {
        counts << qMakePair(received, total);
        // Sampled inside the signal, one entry per entry of counts, so an index into one list fits
        // the other.
        partSizes << QFileInfo(f.downloaded("D.zip.part")).size();
    });
    ASSERT_TRUE(f.fetch(downloader, f.url("D.zip"), QByteArray(), 9));
    // With fewer than two reports the first, middle and last samples checked below would be the
    // same one.
    ASSERT_GE(counts.size(), 2);
    EXPECT_EQ(counts.last(), qMakePair(qint64(bytes.size()), qint64(bytes.size())));
    EXPECT_EQ(percents.last(), 100);
    // The ".part" grows while the bytes arrive, before the transfer ends.
    EXPECT_GT(partSizes[counts.size() / 2], 0);
    EXPECT_LT(partSizes.first(), bytes.size());
}

TEST(Downloader, PauseAndResume)
{
    // Runs once against a server that honours the Range header and once against one that answers
    // with the whole file. In the second case the kept bytes must not be followed by the file from
    // its start.
    for (bool ignoreRange : { false, true }) {
        SCOPED_TRACE(ignoreRange ? "range ignored" : "range kept");
        Fixture f;
        const QByteArray bytes = randomBytes(5 * 1024 * 1024, 6);
        f.serve("E.zip", bytes);
        f.server.SetThrottle("/files/E.zip", 4 * 1024 * 1024);
        if (ignoreRange)
            f.server.SetFault("/files/E.zip", Fault::IgnoreRange);
        SimpleDownloadManager downloader;
        downloader.setDownloadDirectory(f.downloads);
        QSignalSpy complete(&downloader, &SimpleDownloadManager::signalDownloadComplete);
        QSignalSpy progress(&downloader, &SimpleDownloadManager::signalProgress);
        // The expected hash covers the whole file, so the check at the end has to take in the
        // bytes from before the pause as well as those after it.
        downloader.slotDownload(f.url("E.zip"), 3, sha1Of(bytes));
        const QString part = f.downloaded("E.zip.part");
        ASSERT_TRUE(waitFor([&] { return QFileInfo(part).size() > 256 * 1024; }));
        downloader.slotPause();
        // Measured right after the pause: this size must not change while paused, and it is the
        // offset the resumed request has to ask for.
        const qint64 kept = QFileInfo(part).size();
        const int signalsBefore = progress.count();
        // Data and events pile up during the sleep, and processEvents() then delivers them. If the
        // pause let anything through, the counts below would change.
        QThread::msleep(300);
        QCoreApplication::processEvents();
        EXPECT_EQ(progress.count(), signalsBefore);
        EXPECT_EQ(complete.count(), 0);
        EXPECT_EQ(QFileInfo(part).size(), kept);
        EXPECT_TRUE(bytes.startsWith(readFile(part)));

        f.server.SetThrottle("/files/E.zip", 0);
        downloader.slotResume();
        ASSERT_TRUE(complete.wait(20000));
        EXPECT_FALSE(downloader.hasError()) << downloader.errorString().toStdString();
        // With 300000 bytes kept the request must hold "Range: bytes=300000-". It is sent in both
        // runs, since the downloader can't know beforehand that the server will ignore it.
        EXPECT_TRUE(f.server.Requests().last().contains("Range: bytes=" + QByteArray::number(kept) + "-"));
        EXPECT_EQ(readFile(f.downloaded("E.zip")), bytes);
    }
}

TEST(Downloader, Cancel)
{
    Fixture f;
    SimpleDownloadManager downloader;
    downloader.setDownloadDirectory(f.downloads);
    // With nothing running, cancel() answers -1; otherwise it returns the id of the transfer it
    // ended.
    EXPECT_EQ(downloader.cancel(), -1);

    const QByteArray bytes = randomBytes(1024 * 1024, 7);
    f.serve("F.zip", bytes);
    writeFile(f.downloaded("F.zip"), "alt");
    f.server.SetThrottle("/files/F.zip", 200 * 1024);
    QSignalSpy complete(&downloader, &SimpleDownloadManager::signalDownloadComplete);
    downloader.slotDownload(f.url("F.zip"), 5);
    ASSERT_TRUE(waitFor([&] { return QFileInfo(f.downloaded("F.zip.part")).size() > 0; }));
    EXPECT_EQ(downloader.cancel(), 5);
    // Checked before the event loop runs again, so the part file must be gone by the time cancel()
    // returns.
    EXPECT_FALSE(QFile::exists(f.downloaded("F.zip.part")));
    QThread::msleep(200);
    QCoreApplication::processEvents();
    // A cancelled transfer signals no completion; its owner learns the id from the return value.
    // That is why this test can't use fetch().
    EXPECT_EQ(complete.count(), 0);
    EXPECT_EQ(readFile(f.downloaded("F.zip")), "alt");
}

TEST(Downloader, RefusedBeforeAnyRequest)
{
    Fixture f;
    const QString origin = f.server.Origin();
    // First schemes other than http and https, then paths whose last piece is no acceptable file
    // name: empty, "..", a leading dot or dash, and escaped forms of a space, a semicolon and a
    // letter outside ASCII.
    const QStringList refused = {
        "file:///etc/passwd", "ftp://127.0.0.1/files/a.zip", "qrc:/files/a.zip", "data:text/plain,x",
        origin + "/files/", origin + "/files/..", origin + "/files/.x", origin + "/files/-x",
        origin + "/files/a%20b.zip", origin + "/files/a%3Bb.zip", origin + "/files/%C3%A4.zip",
    };
    SimpleDownloadManager downloader;
    downloader.setDownloadDirectory(f.downloads);
    for (const QString &address : refused) {
        SCOPED_TRACE(address.toStdString());
        // A new spy for each address, so its count starts at zero.
        QSignalSpy complete(&downloader, &SimpleDownloadManager::signalDownloadComplete);
        downloader.slotDownload(QUrl(address), 4);
        EXPECT_EQ(complete.count(), 0); // queued: after the call
        ASSERT_TRUE(complete.wait(5000));
        EXPECT_EQ(complete.first().at(0).toInt(), 4);
        EXPECT_TRUE(complete.first().at(1).toByteArray().isEmpty());
        EXPECT_TRUE(downloader.hasError());
    }
    // The refusals must come from looking at the address alone, before the server hears of it.
    EXPECT_EQ(f.server.RequestCount(), 0);
    EXPECT_TRUE(QDir(f.downloads).entryList(QDir::Files).isEmpty());

    // http while the content server is https.
    QSettings(f.services.settingFile(), QSettings::IniFormat)
        .setValue(QStringLiteral("contentserver/baseurl"), QStringLiteral("https://inhalte.test/vlw/xml/desktop/"));
    QSignalSpy complete(&downloader, &SimpleDownloadManager::signalDownloadComplete);
    // The file name is acceptable here, so only the scheme can be the reason. The downloader is
    // older than the changed setting, so it has to look up the content server anew to refuse.
    downloader.slotDownload(f.url("ok.zip"), 4);
    ASSERT_TRUE(complete.wait(5000));
    EXPECT_EQ(downloader.errorCode(), SimpleDownloadManager::RefusedUrl);
    EXPECT_EQ(f.server.RequestCount(), 0);
}

// The delegate, drawn into an image.
struct DelegateFixture
{
    DelegateFixture()
    {
        loadKnownColours();
        // The tests below use column 0 for the title, 1 for the progress and 2 for the state.
        // "Europa" is a file row under the top-level row "Karten".
        model.setColumnCount(3);
        auto *parent = new QStandardItem(QStringLiteral("Karten"));
        parent->appendRow({ new QStandardItem(QStringLiteral("Europa")), new QStandardItem, new QStandardItem });
        model.appendRow({ parent, new QStandardItem, new QStandardItem });
        // The delegate gets the addresses of the maps, and tests fill them afterwards, so entries
        // must be looked up when painting. The maps are declared before the delegate and therefore
        // outlive it.
        delegate.setStateIcons(&icons);
        delegate.setStateTexts(&texts);
    }

    QImage draw(const QModelIndex &index, const QSize &size = QSize(200, 30))
    {
        QImage image(size, QImage::Format_ARGB32);
        // Magenta marks pixels the delegate has not touched; the tests read it as "nothing drawn
        // here".
        image.fill(Qt::magenta);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(QPoint(0, 0), size);
        delegate.paint(&painter, option, index);
        return image;
    }

    QStandardItemModel model;
    QMap<int, QPixmap> icons;
    QMap<int, QString> texts;
    DownloadDelegate delegate;
    TestServices services;
};

TEST(DownloadDelegate, ProgressBarAndSize)
{
    DelegateFixture f;
    const QModelIndex child = f.model.index(0, 1, f.model.index(0, 0));
    f.model.setData(child, 40, DownloadDelegate::ProgressRole);
    const QImage image = f.draw(child);
    // Along a row below the text: the bar's gradient, then the white frame.
    const int y = 6;
    int bar = 0;
    for (int x = 2; x < 198; ++x) {
        const QColor pixel = image.pixelColor(x, y);
        if (pixel != Qt::white && pixel != Qt::magenta)
            ++bar;
    }
    // The loop covers the 196 pixels from x = 2 to 197; 40 percent of them is 78.4, cut to 78.
    EXPECT_EQ(bar, 78);
    // Beyond the bar, which ends near x = 80, but still inside the frame.
    EXPECT_EQ(image.pixelColor(150, y), QColor(Qt::white));

    // A progress of -1 means no bar at all: x = 10 lay inside the bar before and must now be
    // untouched.
    f.model.setData(child, -1, DownloadDelegate::ProgressRole);
    const QImage none = f.draw(child);
    EXPECT_EQ(none.pixelColor(10, y), QColor(Qt::magenta));

    QStyleOptionViewItem option;
    const QSize base = QStyledItemDelegate().sizeHint(option, child);
    // Half as high again as the standard delegate's row, cut to a whole pixel: 17 gives 25.
    // Measuring the base at run time keeps the test independent of the font.
    EXPECT_EQ(f.delegate.sizeHint(option, child).height(), int(base.height() * 1.5f));
}

TEST(DownloadDelegate, StateOfAFileRowAndInstalledRows)
{
    DelegateFixture f;
    QPixmap icon(16, 16);
    icon.fill(Qt::green);
    f.icons.insert(5, icon);
    f.texts.insert(5, QStringLiteral("Fertig"));
    const QModelIndex top = f.model.index(0, 2);
    const QModelIndex child = f.model.index(0, 2, f.model.index(0, 0));
    f.model.setData(child, 5, DownloadDelegate::StateRole);
    f.model.setData(top, 5, DownloadDelegate::StateRole);
    const QImage childImage = f.draw(child);
    // The middle of a 16 pixel icon whose corner is at (3, 7); 7 centres it in the 30 pixel cell,
    // as (30 - 16) / 2.
    EXPECT_EQ(childImage.pixelColor(3 + 8, 7 + 8), QColor(Qt::green));
    // The top-level row carries the same state but must not show the icon.
    const QImage topImage = f.draw(top);
    EXPECT_NE(topImage.pixelColor(3 + 8, 7 + 8), QColor(Qt::green));

    // An installed row: its title greyed at alpha 128.
    f.model.setData(f.model.index(0, 2, f.model.index(0, 0)), DownloadDelegate::InstalledState,
                    DownloadDelegate::StateRole);
    // The state was set in column 2 while column 0 is drawn, so the delegate has to look at the
    // neighbouring column of the same row.
    const QImage installed = f.draw(f.model.index(0, 0, f.model.index(0, 0)));
    bool grey = false;
    for (int x = 31; x < 200 && !grey; ++x) {
        for (int y = 0; y < 28 && !grey; ++y) {
            const QColor pixel = installed.pixelColor(x, y);
            // Black at alpha 128 over magenta leaves red at about 127 and green at 0, which these
            // bounds accept; full black and the bare background fall outside them.
            grey = pixel != Qt::magenta && pixel.red() > 100 && pixel.red() < 160 && pixel.green() < 60;
        }
    }
    EXPECT_TRUE(grey);
}

TEST(DownloadDelegate, LongInstalledTitleStaysInsideItsCell)
{
    DelegateFixture f;
    const QModelIndex title = f.model.index(0, 0, f.model.index(0, 0));
    f.model.setData(title, QStringLiteral("Deutschland - Deutschland und seine Nachbarstaaten im Überblick"));
    f.model.setData(f.model.index(0, 2, f.model.index(0, 0)), DownloadDelegate::InstalledState,
                    DownloadDelegate::StateRole);
    // The cell is 160 pixels wide on a wider picture: what lies right of it is the next column.
    QImage image(QSize(320, 30), QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 160, 30);
        f.delegate.paint(&painter, option, title);
    }
    int inside = 0;
    int outside = 0;
    for (int x = 31; x < 320; ++x) {
        for (int y = 0; y < 28; ++y) {
            if (image.pixelColor(x, y) != QColor(Qt::magenta))
                ++(x < 160 ? inside : outside);
        }
    }
    // Without this, a delegate that draws nothing would pass the check for stray pixels.
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

TEST(DownloadDelegate, PlainLeftReleaseTogglesTheTick)
{
    DelegateFixture f;
    QStandardItem *item = f.model.item(0, 0);
    item->setCheckable(true);
    item->setCheckState(Qt::Unchecked);
    const QModelIndex index = item->index();
    QStyleOptionViewItem option;
    const auto release = [&](Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
        // The option has an empty rectangle and the point lies far from it, so the toggle must not
        // depend on hitting the tick box itself.
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(100, 100), button, button, modifiers);
        f.delegate.editorEvent(&event, &f.model, option, index);
    };
    release(Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(item->checkState(), Qt::Checked);
    release(Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(item->checkState(), Qt::Unchecked);
    release(Qt::LeftButton, Qt::ShiftModifier);
    release(Qt::LeftButton, Qt::ControlModifier);
    release(Qt::RightButton, Qt::NoModifier);
    EXPECT_EQ(item->checkState(), Qt::Unchecked);
    // Disabling takes the enabled flag from the item, and then even the plain left release has to
    // leave the tick alone.
    item->setEnabled(false);
    release(Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(item->checkState(), Qt::Unchecked);
}

} // namespace
