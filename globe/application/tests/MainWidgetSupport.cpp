/*
 * Gives each widget test a temporary resource folder and, in the recorded fixture, replaces
 * program exit and message boxes with recorders. The recorded fixture builds on the base one:
 * settings first, then hooks, with the widget destroyed before either is undone. The free helpers
 * write files, look up interface children and count server requests.
 */
#include "MainWidgetSupport.h"

#include "CG3DResChild.h"
#include "CGlobeServer.h"
#include "CG3DResHelper.h"
#include "CG3DReslistInterface.h"
#include "GlobalBoxes.h"
#include "GlobalErrorLog.h"
#include "SG3DcomData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void GlobeProgramTest::SetUp()
{
    ASSERT_TRUE(mDir.isValid());
    mFolder = std::make_unique<GlobeTestFolder>(mDir.path());
    ASSERT_TRUE(mFolder->Ready());
    mResources = mFolder->Resources();
    mHome = mFolder->Home();
    WriteFile(mResources + QStringLiteral("/daten/settings3_intel.txt"), "Landscape\tINT\t0\n");
}

void GlobeProgramTest::TearDown()
{
    mWidget.reset();
    mFolder.reset();
}

std::optional<int> &RecordedProgramTest::ExitStatus()
{
    // The exit hook is a plain function, so the status it records lives outside the test.
    static std::optional<int> status;
    return status;
}

void RecordedProgramTest::SetUp()
{
    GlobeProgramTest::SetUp();
    // A failed ASSERT in the base only leaves the base's SetUp; going on would write below an
    // empty mResources, at "/daten".
    if (HasFatalFailure())
        return;
    WriteFile(mResources + QStringLiteral("/daten/config3.txt"),
              "ATLASCODE\tINT\t570280\nLANGUAGE\tSTR\tGER\nLOCALMAPS\tINT\t1\nGLOBESERVER\tSTR\t127.0.0.1\n");
    // The static outlives each test, so an earlier status must be cleared.
    ExitStatus().reset();
    GlobalSetExitFunction([](int status) { ExitStatus() = status; });
    GlobalSetBoxRunner([this](const SBoxRequest &box) {
        mBoxes << box.text;
        return 0;
    });
}

void RecordedProgramTest::TearDown()
{
    // The widget goes first, so an exit or box during its destruction still reaches the recorders.
    mWidget.reset();
    GlobalSetBoxRunner({});
    GlobalSetExitFunction(nullptr);
    GlobeProgramTest::TearDown();
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failure returns from this function only; the caller carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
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

int MapDataRequests(const CGlobeServer &server, const char *part)
{
    int count = 0;
    for (const CGlobeServer::SRequestRecord &request : server.Requests())
        count += request.mLine.contains("/cgi-bin/ImMapfiles?") && request.mLine.contains(part) ? 1 : 0;
    // Both substrings must occur in the same request line to add 1.
    return count;
}
