#include "MainWidgetSupport.h"

#include "CG3DResChild.h"
#include "CG3DResHelper.h"
#include "CG3DReslistInterface.h"
#include "GlobalMetrics.h"
#include "GlobalStartState.h"
#include "SG3DcomData.h"
#include "SampleInterface.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

void GlobeProgramTest::SetUp()
{
    ASSERT_TRUE(mDir.isValid());
    mSavedCurrent = QDir::currentPath();
    mResources = mDir.filePath(QStringLiteral("Resources"));
    for (const char *folder : {"Resource1x", "Resource2x", "daten"})
        QDir().mkpath(mResources + QLatin1Char('/') + QLatin1String(folder));
    // The in-view interface the program reads at start, as the sample generator writes it.
    ASSERT_TRUE(LinkSampleInterface(mResources));
    ASSERT_TRUE(LevelPicture().save(mResources + QStringLiteral("/daten/Level1sat.jpg"), "JPG", 95));
    ASSERT_TRUE(LevelPicture().save(mResources + QStringLiteral("/daten/Level1phy.jpg"), "JPG", 95));
    WriteFile(mResources + QStringLiteral("/daten/settings3_intel.txt"), "Landscape\tINT\t0\n");
    qputenv("VELMORA_GLOBE_RESOURCES", QFile::encodeName(mResources));
    qputenv("VELMORA_GLOBE_LOG_DIR", QFile::encodeName(mDir.filePath(QStringLiteral("log"))));
    mSavedHome = qgetenv("HOME");
    mHome = mDir.filePath(QStringLiteral("home"));
    QDir().mkpath(mHome);
    qputenv("HOME", QFile::encodeName(mHome));
    GlobalSetInitStage(EINITSTAGE_NONE);
    GlobalSetPanelHeight(0.0f);
    SetGlobalRetinaScaleFactor(1.0f);
    GlobalArg1 = nullptr;
}

void GlobeProgramTest::TearDown()
{
    mWidget.reset();
    QDir::setCurrent(mSavedCurrent);
    qunsetenv("VELMORA_GLOBE_RESOURCES");
    qunsetenv("VELMORA_GLOBE_LOG_DIR");
    qputenv("HOME", mSavedHome);
    GlobalSetInitStage(EINITSTAGE_NONE);
    GlobalSetPanelHeight(0.0f);
    GlobalSetWidget(nullptr);
}

void WaitMapped(QWidget &widget)
{
    for (int i = 0; i < 400 && (!widget.testAttribute(Qt::WA_Mapped) || GlobalGetInitStage() == EINITSTAGE_NONE);
         ++i) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QImage LevelPicture()
{
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(QColor(30, 60, 200));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 400; ++x)
            picture.setPixelColor(x, y, QColor(220, 180, 90));
    return picture;
}

CG3DResChild *Child(const char *name)
{
    SG3DcomData data;
    data.mName = name;
    if (!gReslistInterface)
        return nullptr;
    gReslistInterface->SendCommand(EG3DcomSearchChild, &data);
    return data.mChild.Child();
}
