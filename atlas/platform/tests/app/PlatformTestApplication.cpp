/*
 * Holds the objects a platform test needs around the running product. Options, unpacking worker
 * and update service are made on first request and deleted by the destructor, while the platform
 * is borrowed and not deleted here. startProduct() ties them together: reset, options, platform,
 * update service, then the start itself while waitFor() waits.
 */
#include "PlatformTestApplication.h"

#include "BoxAnswerer.h"
#include "Unzip2.h"
#include "UpdateManager.h"
#include "VLOptionenManager.h"
#include "VLPlattform2.h"
#include "VLProdukt.h"
#include "WaitFor.h"

#include <QMessageBox>
#include <QTimer>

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
    // Drops the borrowed pointer, so a later deinitialize() cannot reach the platform of an
    // earlier test. The unpacking worker and the update service outlive a reset.
    m_plattform = nullptr;
    delete m_options;
    m_options = nullptr;
    removeLoadFileOnStartup();
}

QString PlatformTestApplication::startProduct(VLPlattform2 &platform)
{
    reset();
    optionenManager()->bundesland = QStringLiteral("Bayern");
    setPlattform(&platform);
    platform.setUpdateManager(updateManager());
    platform.produktManager();
    BoxAnswerer answerer({QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok});
    // The zero timer fires once events are processed, and by then the answerer for the three boxes
    // is in place.
    QTimer::singleShot(0, &platform, &VLPlattform2::slotRunning);
    if (waitFor([&platform] { return platform.state() == 3 && platform.produkt()->isRunning(); }, 120000))
        return QString();
    // State 2, the texts A and B and an unexpected count of 1 give "state 2, boxes: A|B, 1
    // unexpected".
    return QStringLiteral("state %1, boxes: %2%3")
        .arg(platform.state())
        .arg(answerer.texts.join(QLatin1Char('|')))
        .arg(answerer.unexpected ? QStringLiteral(", %1 unexpected").arg(answerer.unexpected) : QString());
}
