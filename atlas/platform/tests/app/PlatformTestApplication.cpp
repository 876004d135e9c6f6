#include "PlatformTestApplication.h"

#include "Unzip2.h"
#include "UpdateManager.h"
#include "VLOptionenManager.h"
#include "VLPlattform2.h"

PlatformTestApplication::PlatformTestApplication(int &argc, char **argv)
    : BasisApplication(QStringList(), argc, argv)
{
    setApplicationName(QStringLiteral("VelmoraAtlas"));
}

PlatformTestApplication::~PlatformTestApplication()
{
    delete m_options;
    delete m_unzip;
    delete m_updateManager;
}

PlatformTestApplication *PlatformTestApplication::instance()
{
    return qobject_cast<PlatformTestApplication *>(QCoreApplication::instance());
}

VLOptionenManager *PlatformTestApplication::optionenManager()
{
    if (!m_options)
        m_options = new VLOptionenManager;
    return m_options;
}

Unzip2 *PlatformTestApplication::unzip()
{
    if (!m_unzip)
        m_unzip = new Unzip2(nullptr);
    return m_unzip;
}

UpdateManager *PlatformTestApplication::updateManager()
{
    if (!m_updateManager)
        m_updateManager = new UpdateManager(nullptr);
    return m_updateManager;
}

void PlatformTestApplication::deinitialize()
{
    ++deinitializeCount;
    if (m_plattform)
        m_plattform->deinitialize();
    BasisApplication::deinitialize();
}

void PlatformTestApplication::reset()
{
    exiting = false;
    exitWithoutAsking = false;
    deinitializeCount = 0;
    m_plattform = nullptr;
    delete m_options;
    m_options = nullptr;
    removeLoadFileOnStartup();
}
