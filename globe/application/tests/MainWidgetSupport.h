#pragma once

#include "CQGL_VelmoraRavave.h"
#include "GlobeWidgetHarness.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <optional>

class CG3DResChild;
class CGlobeServer;

// Pieces the tests of the main widget and the control overlay share.

// Counts the repaints the widget is asked for.
class CountingWidget : public CQGL_VelmoraRavave
{
public:
    void updateGL() override
    {
        ++mRepaints;
        CQGL_VelmoraRavave::updateGL();
    }
    int mRepaints = 0;
};

// A test of the whole main widget in a resource folder of its own (GlobeTestFolder). The
// test writes "config3.txt" and "settings3.txt".
class GlobeProgramTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The widget shown at 1280 x 720 with the splash clock at mNow, its first resize done.
    template <class Widget>
    Widget &ShowWidget()
    {
        auto *made = new Widget;
        mWidget.reset(made);
        mWidget->SetStartClockFactory([this] { return std::make_unique<StepClock>(&mNow); });
        mWidget->setMinimumSize(0, 0);
        mWidget->resize(1280, 720);
        mWidget->show();
        WaitMapped(*mWidget);
        return *made;
    }

    QTemporaryDir mDir;
    std::unique_ptr<GlobeTestFolder> mFolder;
    QString mResources;
    QString mHome;
    qint64 mNow = 0;
    std::unique_ptr<CQGL_VelmoraRavave> mWidget;
};

// A test of the main widget on the local maps of edition 570280 in German, the globe server
// named at the loopback address. The program's end and its message boxes are recorded
// instead of carried out.
class RecordedProgramTest : public GlobeProgramTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The status the program ended with; none while it runs.
    static std::optional<int> &ExitStatus();

    // The texts of the boxes shown, each answered with its first button.
    QStringList mBoxes;
};

// Writes a file, making its folder; the test fails when it cannot.
void WriteFile(const QString &path, const QByteArray &bytes);

// Records the pages the desktop would open (install it with QDesktopServices::setUrlHandler).
class UrlSpy : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> mOpened;
public slots:
    void open(const QUrl &url) { mOpened << url; }
};

// The placed control or group of that name in the loaded interface, null when there is none.
CG3DResChild *Child(const char *name);

// How many map-data requests the stand-in has heard whose line contains `part`.
int MapDataRequests(const CGlobeServer &server, const char *part);
