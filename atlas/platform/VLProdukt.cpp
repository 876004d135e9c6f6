#include "VLProdukt.h"

#include "ApplicationServices.h"
#include "BasisApplication.h"
#include "MessageWidget.h"
#include "VLPsdManager.h"
#include "VLSkinManager.h"

#include <QTimer>

VLProdukt::VLProdukt() = default;

VLProdukt::~VLProdukt()
{
    delete m_skinManager;
    delete m_psdManager;
}

VLSkinManager *VLProdukt::skinManager()
{
    if (!m_skinManager)
        m_skinManager = new VLSkinManager(nullptr, this);
    return m_skinManager;
}

VLPsdManager *VLProdukt::psdManager()
{
    if (!m_psdManager)
        m_psdManager = new VLPsdManager;
    return m_psdManager;
}

void VLProdukt::checkLessonState()
{
}

void VLProdukt::saveData()
{
    ProduktFileStructure::saveData(atlasId());
}

void VLProdukt::retranslateUi()
{
}

void VLProdukt::deinitialize()
{
    if (m_running)
        saveData();
}

void VLProdukt::exit()
{
    BasisApplication *application = BasisApplication::instance();
    if (!application->exitWithoutAsking) {
        MessageWidget *messages = ApplicationServices::instance()->messageWidget();
        if (messages->question(m_skinManager, tr("Beenden"), tr("Programm beenden?"),
                               QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
    }
    application->exiting = true;
    QTimer::singleShot(50, this, &VLProdukt::slotShutdown);
}

void VLProdukt::slotShutdown()
{
    BasisApplication::instance()->deinitialize();
    if (m_skinManager) {
        m_skinManager->interceptClose = false;
        m_skinManager->close();
    }
    QCoreApplication::quit();
}
