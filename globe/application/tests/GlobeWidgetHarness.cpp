/*
 * Gives each widget test a private resource folder, home and log folder, and pumps Qt events while
 * a test waits. The constructor builds the folders and textures, then redirects the environment
 * and resets global start state; the destructor puts the environment back. Both work on
 * process-wide state, so two of these objects must not overlap in time. Setup failures are not
 * thrown but collected in a flag that the test has to check.
 */
#include "GlobeWidgetHarness.h"

#include "CPaths.h"
#include "GlobalIdentity.h"
#include "GlobalMetrics.h"
#include "GlobalStartState.h"
#include "SMapInfoFile.h"
#include "SampleInterface.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QWidget>

QImage LandAndSea()
{
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(QColor(30, 60, 200));
    // Row 0 is the top edge, so rows 0 to 99 become land and rows 100 to 199 keep the sea fill.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 400; ++x)
            picture.setPixelColor(x, y, QColor(220, 180, 90));
    return picture;
}

GlobeTestFolder::GlobeTestFolder(const QString &root)
    : mResources(root + QStringLiteral("/Resources")), mHome(root + QStringLiteral("/home")),
      mSavedCurrent(QDir::currentPath()), mSavedHome(qgetenv("HOME"))
{
    for (const char *folder : {"Resource1x", "Resource2x", "daten"})
        QDir().mkpath(mResources + QLatin1Char('/') + QLatin1String(folder));
    QDir().mkpath(mHome);
    mReady = LinkSampleInterface(mResources);
    // The && short-circuits: once linking or one save has failed, no further texture is written
    // and the flag stays false.
    for (const char *texture : {"daten/Level1sat.jpg", "daten/Level1phy.jpg"})
        mReady = mReady && LandAndSea().save(mResources + QLatin1Char('/') + QLatin1String(texture), "JPG", 95);
    qputenv("VELMORA_GLOBE_RESOURCES", QFile::encodeName(mResources));
    qputenv("VELMORA_GLOBE_LOG_DIR", QFile::encodeName(root + QStringLiteral("/log")));
    qputenv("HOME", QFile::encodeName(mHome));
    MakeUserFolders();
    // Map information starts off and empty, also after a test that ended early with it on.
    GlobalMapInfo = false;
    GlobalMapInfoVec().clear();
    GlobalSetInitStage(EINITSTAGE_NONE);
    GlobalSetPanelHeight(0.0f);
    SetGlobalRetinaScaleFactor(1.0f);
    GlobalArg1 = nullptr;
}

void GlobeTestFolder::MakeUserFolders() const
{
    // The program makes them at the first initialisation of its process only; each test is
    // a first start with a home of its own, also when several tests share one process.
    CPaths paths;
    paths.InitDirNames(GLOBAL_APP_NAME, true);
}

GlobeTestFolder::~GlobeTestFolder()
{
    QDir::setCurrent(mSavedCurrent);
    qunsetenv("VELMORA_GLOBE_RESOURCES");
    qunsetenv("VELMORA_GLOBE_LOG_DIR");
    qputenv("HOME", mSavedHome);
    GlobalSetInitStage(EINITSTAGE_NONE);
    GlobalSetPanelHeight(0.0f);
    GlobalSetWidget(nullptr);
}

bool GlobeTestFolder::Write(const QString &relativePath, const QByteArray &bytes) const
{
    const QString path = mResources + QLatin1Char('/') + relativePath;
    // QFile creates no missing parent folders, so they are made first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool GlobeTestFolder::LinkSampleData(const char *name) const
{
    const QString sample = SampleGlobeResources();
    const QString path = QStringLiteral("/daten/") + QLatin1String(name);
    // QFile::link does not replace an existing entry, so a name already written or linked gives
    // false.
    return !sample.isEmpty() && QFile::link(sample + path, mResources + path);
}

bool WaitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    // Asked once more after the loop, so `done` must bear repeated calls, and an answer arriving
    // in the last round still counts.
    return done();
}

void WaitMapped(QWidget &widget)
{
    // Gives up silently after 400 rounds of at least 5 ms, about two seconds. The stage must be
    // EINITSTAGE_NONE before the widget is shown, or a leftover stage ends the wait too early.
    for (int i = 0; i < 400 && (!widget.testAttribute(Qt::WA_Mapped) || GlobalGetInitStage() == EINITSTAGE_NONE);
         ++i) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
}
