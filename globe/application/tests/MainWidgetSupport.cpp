#include "MainWidgetSupport.h"

#include "CG3DResChild.h"
#include "CGlobeServer.h"
#include "CG3DResHelper.h"
#include "CG3DReslistInterface.h"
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

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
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
    return count;
}
