#include "VLPlattform2.h"

#include "ApplicationServices.h"
#include "BasisApplication.h"
#include "MessageWidget.h"
#include "VLOptionenManager.h"
#include "VLProdukt.h"
#include "VLPsdManager.h"
#include "VLSkinManager.h"
#include "VLSplashScreen.h"

#include <QTimer>

VLPlattform2::VLPlattform2() = default;

VLPlattform2::~VLPlattform2()
{
    delete m_produkt;
    delete m_splashScreen;
}

void VLPlattform2::showSplashScreen()
{
    if (!m_splashScreen) {
        BasisApplication *application = BasisApplication::instance();
        m_splashScreen = new VLSplashScreen();
        m_splashScreen->setPixmap(application->psdManager()->introScreen());
        if (application->isClientMode())
            m_splashScreen->pa();
        QString message = tr("Version ") + BasisApplication::version();
        if (application->isClientMode())
            message += QLatin1Char('\n') + tr("Client Modus");
        message += QLatin1Char('\n') + tr("Bitte warten ... Das Programm wird für den Start vorbereitet.");
        m_splashScreen->showMessage(message, Qt::AlignLeft, Qt::black);
    }
    m_splashScreen->show();
}

QWidget *VLPlattform2::parentWidget()
{
    switch (m_state) {
    case 1:
        return m_splashScreen;
    case 3:
        return produkt()->skinManager();
    default:
        // State 2 opens over the product chooser, which comes with the product choice.
        return nullptr;
    }
}

VLProdukt *VLPlattform2::produkt()
{
    if (!m_produkt)
        m_produkt = new VLProdukt;
    return m_produkt;
}

void VLPlattform2::retranslateUi()
{
    if (m_produkt)
        m_produkt->retranslateUi();
}

void VLPlattform2::deinitialize()
{
    if (m_produkt)
        m_produkt->deinitialize();
}

void VLPlattform2::slotRunning()
{
    // The product choice and start follow from here.
    m_state = 1;
}

void VLPlattform2::silentExit()
{
    BasisApplication *application = BasisApplication::instance();
    application->exitWithoutAsking = true;
    application->optionenManager()->saveOnExit = false;
    slotExitApplication();
}

void VLPlattform2::slotExitApplication()
{
    BasisApplication *application = BasisApplication::instance();
    if (application->exiting)
        return;
    if (m_produkt && m_produkt->isRunning()) {
        m_produkt->exit();
        return;
    }
    if (!application->exitWithoutAsking) {
        MessageWidget *messages = ApplicationServices::instance()->messageWidget();
        if (messages->question(parentWidget(), tr("Beenden"), tr("Programm beenden?"),
                               QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
    }
    application->exiting = true;
    QCoreApplication::processEvents();
    QTimer::singleShot(50, this, &VLPlattform2::slotShutdown);
}

void VLPlattform2::slotShutdown()
{
    BasisApplication::instance()->deinitialize();
    if (m_splashScreen)
        m_splashScreen->close();
    QCoreApplication::quit();
}
