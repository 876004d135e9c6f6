// The directory locks against a second running instance (a second process holds locks of
// its own) and the thumbnail loader: its passes over a table, cancelling, and the pixels
// and sizes of the pictures it sends.
#include "BoxAnswerer.h"
#include "Lock.h"
#include "TestServices.h"
#include "ThumbnailLoader.h"
#include "WaitFor.h"
#include "ZEPH_CGraflibAlpha.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHostInfo>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const char *const kDownloadLock = "~vlDvow8602.lock";
const char *const kPublicLock = "~vlOfpf5312.lock";
const char *const kMaterialLock = "~vlLaqk1640.lock";

struct Folders
{
    Folders()
    {
        services.setSettingFile(root.filePath(QStringLiteral("atlas.ini")));
        for (const QString &name : {download, publicFolder, material})
            QDir().mkpath(name);
    }

    // A lock with the three temporary folders registered.
    void registerAll(Lock &lock) const
    {
        lock.setPath(L_Download, download);
        lock.setPath(L_Public, publicFolder);
        lock.setPath(L_Material, material);
    }

    QTemporaryDir root;
    TestServices services;
    QString download = root.filePath(QStringLiteral("Download"));
    QString publicFolder = root.filePath(QStringLiteral("Public"));
    QString material = root.filePath(QStringLiteral("Material"));
};

// The test binary started again, holding the lock file given until it is killed.
class Holder
{
public:
    explicit Holder(const QString &lockFile)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VELMORA_LOCK_CHILD_FILE"), lockFile);
        m_process.setProcessEnvironment(environment);
        m_process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=Lock.ChildHolds")});
        m_started = m_process.waitForStarted() && waitFor([&] { return QFileInfo::exists(lockFile); }, 30000);
    }
    ~Holder() { stop(); }

    bool started() const { return m_started; }
    qint64 pid() const { return m_process.processId(); }
    void stop()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    bool m_started = false;
};

QString expectedText(const QString &label, const QString &folder)
{
    return label + QStringLiteral(": Das Zielverzeichnis (") + QDir::toNativeSeparators(folder)
           + QStringLiteral(") ist höchstwahrscheinlich durch eine andere \"") + QCoreApplication::applicationName()
           + QStringLiteral("\" Anwendung geblockt. Bitte warten Sie bis diese Anwendung den Bereich wieder freigibt "
                            "und wiederholen Sie den Vorgang.");
}

// The message for a folder that another operation of this program holds.
QString ownProgramText(const QString &label, const QString &folder, const QString &holder)
{
    return label + QStringLiteral(": Das Zielverzeichnis (") + QDir::toNativeSeparators(folder)
           + QStringLiteral(") wird gerade von diesem Programm selbst benutzt (Vorgang \"") + holder
           + QStringLiteral("\"). Bitte warten Sie, bis dieser Vorgang abgeschlossen ist, und wiederholen Sie dann "
                            "den Vorgang.");
}

QString holderDetails(qint64 pid)
{
    return QStringLiteral("\n\nPID: %1\nHostname: %2\nAnwendung: %3")
        .arg(pid)
        .arg(QSysInfo::machineHostName(), QCoreApplication::applicationName());
}

} // namespace

// The child half of the two-process tests: holds one lock file until it is killed.
TEST(Lock, ChildHolds)
{
    const QString name = QString::fromLocal8Bit(qgetenv("VELMORA_LOCK_CHILD_FILE"));
    if (name.isEmpty())
        GTEST_SKIP() << "runs only as the holder of the two-process lock tests";
    QLockFile file(name);
    ASSERT_TRUE(file.tryLock(1000));
    waitFor([] { return false; }, 120000);
}

TEST(Lock, FreeFoldersAreAllTakenAndReleased)
{
    Folders f;
    Lock lock;
    f.registerAll(lock);
    BoxAnswerer boxes({});
    EXPECT_FALSE(lock.lock(QStringLiteral("Download")));
    const QStringList files{QDir(f.download).filePath(kDownloadLock), QDir(f.publicFolder).filePath(kPublicLock),
                            QDir(f.material).filePath(kMaterialLock)};
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_TRUE(QFileInfo::exists(file));
        struct stat info;
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & (S_IWGRP | S_IWOTH), 0u);
    }
    lock.unlock();
    for (const QString &file : files)
        EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(lock.lock(QStringLiteral("Download")));
    for (const QString &file : files)
        EXPECT_TRUE(QFileInfo::exists(file));
    lock.unlock();
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST(Lock, FolderHeldByAnotherProcessIsNamedWithItsHolder)
{
    Folders f;
    Holder holder(QDir(f.publicFolder).filePath(kPublicLock));
    ASSERT_TRUE(holder.started());

    Lock lock;
    f.registerAll(lock);
    {
        BoxAnswerer boxes({QMessageBox::Ok});
        EXPECT_TRUE(lock.lock(QStringLiteral("Download")));
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.titles.value(0), QStringLiteral("Information"));
        EXPECT_EQ(boxes.texts.value(0),
                  expectedText(QStringLiteral("Download"), f.publicFolder) + holderDetails(holder.pid()));
    }
    // The download folder's lock was taken before the refusal and stays until unlock().
    QLockFile other(QDir(f.download).filePath(kDownloadLock));
    EXPECT_FALSE(other.tryLock(0));
    lock.unlock();
    EXPECT_FALSE(QFileInfo::exists(QDir(f.download).filePath(kDownloadLock)));

    // A second lock() of an object that still holds its files names this very program.
    holder.stop();
    BoxAnswerer again({QMessageBox::Ok});
    EXPECT_FALSE(lock.lock(QStringLiteral("Start")));
    EXPECT_TRUE(lock.lock(QStringLiteral("Start")));
    ASSERT_EQ(again.texts.size(), 1);
    EXPECT_EQ(again.texts.value(0), ownProgramText(QStringLiteral("Start"), f.download, QStringLiteral("Start")));
    lock.unlock();
}

// The downloads page's load while the starter installation still runs in the background:
// both are this program, and the user learns that it is busy, not that another copy of it
// blocks the folder. Once the first operation ends, the folder is free again, and a real
// second program is named as before.
TEST(Lock, FolderHeldByThisProgramNamesItsOperationNotAnotherApplication)
{
    Folders f;
    Lock download;
    f.registerAll(download);
    {
        Lock starter;
        f.registerAll(starter);
        ASSERT_FALSE(starter.lock(QStringLiteral("Start")));

        BoxAnswerer boxes({QMessageBox::Ok, QMessageBox::Ok});
        EXPECT_TRUE(download.lock(QStringLiteral("Download")));
        download.unlock();
        QTranslator english;
        ASSERT_TRUE(english.load(QStringLiteral(":/lang/vl_en.qm")));
        QCoreApplication::installTranslator(&english);
        EXPECT_TRUE(download.lock(QStringLiteral("Download")));
        QCoreApplication::removeTranslator(&english);
        download.unlock();
        ASSERT_EQ(boxes.texts.size(), 2);
        EXPECT_EQ(boxes.texts.value(0), ownProgramText(QStringLiteral("Download"), f.download, QStringLiteral("Start")));
        EXPECT_EQ(boxes.texts.value(1),
                  QStringLiteral("Download: The target directory (%1) is in use by this program itself (operation "
                                 "\"Start\"). Please wait until that operation has finished and repeat the process.")
                      .arg(QDir::toNativeSeparators(f.download)));

        // The starter run ends (it unlocks, then its lock object goes with the manager).
        starter.unlock();
        EXPECT_FALSE(download.lock(QStringLiteral("Download")));
        download.unlock();
        ASSERT_FALSE(starter.lock(QStringLiteral("Start")));
        EXPECT_EQ(boxes.texts.size(), 2);
    }
    {
        BoxAnswerer none({});
        EXPECT_FALSE(download.lock(QStringLiteral("Download")));
        download.unlock();
        EXPECT_TRUE(none.texts.isEmpty());
    }

    // Another process in the same folder afterwards is another application again.
    Holder holder(QDir(f.download).filePath(kDownloadLock));
    ASSERT_TRUE(holder.started());
    BoxAnswerer other({QMessageBox::Ok});
    EXPECT_TRUE(download.lock(QStringLiteral("Download")));
    ASSERT_EQ(other.texts.size(), 1);
    EXPECT_EQ(other.texts.value(0), expectedText(QStringLiteral("Download"), f.download) + holderDetails(holder.pid()));
    download.unlock();
}

TEST(Lock, EnglishMessageNamesTheHolder)
{
    Folders f;
    Holder holder(QDir(f.download).filePath(kDownloadLock));
    ASSERT_TRUE(holder.started());
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/lang/vl_en.qm")));
    QCoreApplication::installTranslator(&english);
    Lock lock;
    f.registerAll(lock);
    BoxAnswerer boxes({QMessageBox::Ok});
    EXPECT_TRUE(lock.lock(QStringLiteral("Download")));
    QCoreApplication::removeTranslator(&english);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts.value(0),
              QStringLiteral("Download: The target directory (%1) is most likely blocked by another \"%2\" "
                             "application. Please wait until this application releases storage area and repeat the "
                             "process.\n\nPID: %3\nHostname: %4\nApplication:%2")
                  .arg(QDir::toNativeSeparators(f.download), QCoreApplication::applicationName())
                  .arg(holder.pid())
                  .arg(QSysInfo::machineHostName()));
    lock.unlock();
}

TEST(Lock, OldLockOfALiveHolderIsNotStale)
{
    Folders f;
    const QString file = QDir(f.download).filePath(kDownloadLock);
    Holder holder(file);
    ASSERT_TRUE(holder.started());
    // An hour back: Qt's default would call that stale after 30 seconds.
    QFile touched(file);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    touched.close();

    Lock lock;
    f.registerAll(lock);
    {
        BoxAnswerer boxes({QMessageBox::Ok});
        EXPECT_TRUE(lock.lock(QStringLiteral("Download")));
        EXPECT_EQ(boxes.texts.size(), 1);
    }
    holder.stop();
    BoxAnswerer none({});
    EXPECT_FALSE(lock.lock(QStringLiteral("Download")));
    EXPECT_TRUE(none.texts.isEmpty());
    lock.unlock();
}

TEST(Lock, PathsAndErrors)
{
    Folders f;
    // A material folder below a regular file cannot hold a lock file (whoever runs the test).
    QFile plain(f.root.filePath(QStringLiteral("datei")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString blocked = f.root.filePath(QStringLiteral("datei/Material"));
    {
        Lock lock;
        f.registerAll(lock);
        lock.setPath(L_Material, blocked);
        BoxAnswerer boxes({QMessageBox::Ok});
        EXPECT_TRUE(lock.lock(QStringLiteral("Download")));
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.texts.value(0), expectedText(QStringLiteral("Download"), blocked) + QStringLiteral("\n\nFehler: 3"));
    }
    {
        // The same folder again changes nothing; another one releases the held file at once.
        Lock lock;
        f.registerAll(lock);
        BoxAnswerer none({});
        EXPECT_FALSE(lock.lock(QStringLiteral("Download")));
        lock.setPath(L_Material, f.material);
        EXPECT_TRUE(QFileInfo::exists(QDir(f.material).filePath(kMaterialLock)));
        const QString moved = f.root.filePath(QStringLiteral("Material2"));
        QDir().mkpath(moved);
        lock.setPath(L_Material, moved);
        EXPECT_FALSE(QFileInfo::exists(QDir(f.material).filePath(kMaterialLock)));
        lock.unlock();
        EXPECT_TRUE(none.texts.isEmpty());
    }
    {
        // forId registers the product's material folder.
        QSettings(f.services.settingFile(), QSettings::IniFormat).setValue(QStringLiteral("produkt/materialpath"), f.material);
        Lock lock;
        lock.setPath(L_Download, f.download);
        lock.setPath(L_Public, f.publicFolder);
        lock.forId(QStringLiteral("570310"));
        BoxAnswerer none({});
        EXPECT_FALSE(lock.lock(QStringLiteral("Start")));
        EXPECT_TRUE(QFileInfo::exists(QDir(f.material).filePath(kMaterialLock)));
        lock.unlock();
    }
    {
        // Without a material folder nothing is made anywhere, and the lock refuses.
        Lock lock;
        lock.setPath(L_Download, f.download);
        lock.setPath(L_Public, f.publicFolder);
        BoxAnswerer boxes({QMessageBox::Ok});
        EXPECT_TRUE(lock.lock(QStringLiteral("Download")));
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts.value(0).endsWith(QStringLiteral("\n\nFehler: 3")));
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/") + kMaterialLock));
        lock.unlock();
    }
}

namespace {

// An RGBA picture file of w × h filled with `pixel`, with a transparent border of `border`
// pixels around it.
bool WritePicture(const QString &path, int w, int h, const QColor &pixel, int border = 0)
{
    ZEPH_CGraflibAlpha picture;
    picture.mWidth = w + 2 * border;
    picture.mHeight = h + 2 * border;
    picture.mBits = 32;
    picture.mData = new unsigned char[size_t(picture.mWidth) * picture.mHeight * 4]();
    for (int y = border; y < border + h; ++y) {
        for (int x = border; x < border + w; ++x) {
            unsigned char *p = picture.mData + (size_t(y) * picture.mWidth + x) * 4;
            p[0] = uchar(pixel.red());
            p[1] = uchar(pixel.green());
            p[2] = uchar(pixel.blue());
            p[3] = uchar(pixel.alpha());
        }
    }
    return picture.Write(QFile::encodeName(path).constData());
}

// What a loader sent, heard on the test's thread.
struct Received : QObject
{
    explicit Received(ThumbnailLoader *loader)
    {
        connect(loader, &ThumbnailLoader::signalImageReady, this,
                [this](const QString &key, const QImage &image) {
                    keys << key;
                    images << image;
                });
    }
    QStringList keys;
    QList<QImage> images;
};

} // namespace

TEST(ThumbnailLoader, PassesInKeyOrderAndCancel)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.ialpha"));
    const QString c = dir.filePath(QStringLiteral("c.ialpha"));
    ASSERT_TRUE(WritePicture(a, 64, 64, Qt::red));
    ASSERT_TRUE(WritePicture(c, 64, 64, Qt::blue));

    ThumbnailLoader loader;
    Received heard(&loader);
    loader.requestImage({});
    EXPECT_FALSE(waitFor([&] { return !heard.keys.isEmpty(); }, 300));

    StringMap table;
    table.insert(QStringLiteral("c"), c);
    table.insert(QStringLiteral("a"), a);
    table.insert(QStringLiteral("b"), dir.filePath(QStringLiteral("fehlt.ialpha")));
    loader.requestImage(table);
    ASSERT_TRUE(waitFor([&] { return heard.keys.size() == 3; }));
    EXPECT_EQ(heard.keys, (QStringList{"a", "b", "c"}));
    EXPECT_FALSE(heard.images.value(0).isNull());
    EXPECT_TRUE(heard.images.value(1).isNull());
    EXPECT_FALSE(loader.isCanceled());

    // Cancelled before the pass begins: nothing arrives; a new request runs again.
    heard.keys.clear();
    loader.requestImage(table);
    loader.cancel();
    EXPECT_TRUE(loader.isCanceled());
    EXPECT_FALSE(waitFor([&] { return !heard.keys.isEmpty(); }, 300));
    loader.requestImage(table);
    ASSERT_TRUE(waitFor([&] { return heard.keys.size() == 3; }));

    // A newer request ends the older pass before its next entry: the last three are the new table's.
    heard.keys.clear();
    StringMap big;
    for (int i = 0; i < 200; ++i)
        big.insert(QStringLiteral("old%1").arg(i, 3, 10, QLatin1Char('0')), a);
    StringMap fresh{{QStringLiteral("neu"), c}};
    loader.requestImage(big);
    loader.requestImage(fresh);
    ASSERT_TRUE(waitFor([&] { return heard.keys.contains(QStringLiteral("neu")); }));
    EXPECT_FALSE(waitFor([&] { return heard.keys.last() != QStringLiteral("neu"); }, 300));
    EXPECT_LT(heard.keys.size(), 201);
}

TEST(ThumbnailLoader, PixelsAndSizes)
{
    QTemporaryDir dir;
    const struct Row {
        const char *what;
        int w, h, border;
        QColor colour;
        double scale;
        QSize size;
        QRgb premultiplied;
    } rows[] = {
        {"core inside a transparent border", 513, 257, 20, QColor(255, 0, 0), 1.0, QSize(256, 128), qRgba(255, 0, 0, 255)},
        {"square at 1.5", 512, 512, 0, QColor(255, 0, 0), 1.5, QSize(384, 384), qRgba(255, 0, 0, 255)},
        {"half-transparent red", 32, 32, 0, QColor(255, 0, 0, 128), 1.0, QSize(256, 256), qRgba(128, 0, 0, 128)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const QString path = dir.filePath(QString::fromLatin1(row.what) + QStringLiteral(".ialpha"));
        ASSERT_TRUE(WritePicture(path, row.w, row.h, row.colour, row.border));
        const QImage cropped = ThumbnailLoader::internThumbnailFrom(path);
        EXPECT_EQ(cropped.size(), QSize(row.w, row.h));
        EXPECT_EQ(cropped.format(), QImage::Format_ARGB32_Premultiplied);
        const QImage image = ThumbnailLoader::readThumbnail(path, int(256 * row.scale));
        EXPECT_EQ(image.size(), row.size);
        // The raw premultiplied pixel, so a lost or doubled swap of red and blue shows. The
        // picture's colour planes are stored lossily: a step or two off is the codec's.
        const QRgb raw = reinterpret_cast<const QRgb *>(image.constScanLine(image.height() / 2))[image.width() / 2];
        EXPECT_NEAR(qRed(raw), qRed(row.premultiplied), 2);
        EXPECT_NEAR(qGreen(raw), qGreen(row.premultiplied), 2);
        EXPECT_NEAR(qBlue(raw), qBlue(row.premultiplied), 2);
        EXPECT_EQ(qAlpha(raw), qAlpha(row.premultiplied));
    }
}

TEST(ThumbnailLoader, DeletedInThePassSendsNothingMore)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.ialpha"));
    ASSERT_TRUE(WritePicture(a, 256, 256, Qt::red));
    StringMap big;
    for (int i = 0; i < 500; ++i)
        big.insert(QString::number(i), a);
    auto *loader = new ThumbnailLoader;
    auto *heard = new Received(loader);
    loader->requestImage(big);
    waitFor([&] { return !heard->keys.isEmpty(); });
    delete loader; // returns after the pass ends
    const int count = heard->keys.size();
    QCoreApplication::processEvents();
    delete heard;
    QCoreApplication::processEvents();
    EXPECT_LT(count, 500);
}
