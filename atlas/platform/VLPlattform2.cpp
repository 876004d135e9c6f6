/*
 * Takes the program from the splash screen to a running product and out again, steered by
 * `m_state`. The usual path is slotRunning(), the product list's code 2, checkStarterPaket(),
 * slotStarterPaketCode(3) and continueStart(), which starts the current product or opens the
 * chooser. A list that arrives in the background waits in `m_listUpdatePending` for
 * takeUpdatedList(); its downloads use the same starter-package manager as the start-up, and
 * `m_backgroundStarter` tells the two kinds of run apart. Quit requests meet in
 * slotExitApplication() and end in slotShutdown(). The main helper objects are built on first use,
 * so calling an accessor can create one.
 */
#include "VLPlattform2.h"

#include "ApplicationServices.h"
#include "Application.h"
#include "BasisApplication.h"
#include "ContentServer.h"
#include "DirPrimitives.h"
#include "HelperFunction.h"
#include "VLHomeWidget.h"
#include "MessageWidget.h"
#include "PageProdukte.h"
#include "PlattformFileStructure.h"
#include "Produktansicht.h"
#include "ProductDetailInfo.h"
#include "ProduktWidget2.h"
#include "Settings.h"
#include "StarterPaketManager.h"
#include "TerminationSignals.h"
#include "VLOptionenManager.h"
#include "VLProdukt.h"
#include "VLProduktManager2.h"
#include "VLProduktSelectWidget.h"
#include "VLPsdManager.h"
#include "VLSkinManager.h"
#include "VLUbersichtenWidget2.h"
#include "VLSplashScreen.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {

// Number by which PlattformFileStructure::filePath() finds the uninstall record.
// writeUninstallPath() fills that file and slotRunning() sets its permissions, so both have to use
// the same number.
constexpr int kUninstallFile = 13;

MessageWidget *platformMessages()
{
    return ApplicationServices::instance()->messageWidget();
}

// Appends `folder` to the "#"-joined list under `key` unless the list holds it already.
// A recorded folder that merely contains the new one as text counts as holding it.
void appendFolder(Settings &settings, const QString &key, const QString &folder)
{
    QString value = settings.value(key, QString()).toString();
    if (value.contains(folder))
        return;
    // The separator goes in only between entries: "/a" plus "/b" gives "/a#/b", while an empty
    // value simply becomes "/b".
    if (!value.isEmpty())
        value += QLatin1Char('#');
    value += folder;
    settings.setValue(key, value);
}

// Gives the sentence that slotStarterPaketCode() puts in front of its retry question. The numbers
// are those of StarterPaketManager::Code; an error without a case of its own, such as 7527 or
// 7528, gets the general text.
QString starterErrorText(int code)
{
    switch (code) {
    case 7516:
        return VLPlattform2::tr("Die Kartenliste kann nicht gelesen werden.");
    case 7517:
        return VLPlattform2::tr("Die Kartenliste konnte nicht ausgewertet werden.");
    case 7521:
        return VLPlattform2::tr("Das Herunterladen der Kartenliste ist fehlgeschlagen.");
    case 7522:
        return VLPlattform2::tr("Die notwendige Programmaktualisierung wurde nicht durchgeführt.");
    case 7525:
        return VLPlattform2::tr("Es konnten keine Download Informationen extrahiert werden.");
    case 7529:
        return VLPlattform2::tr("Der Download des Startpaketes ist fehlgeschlagen.");
    case 7530:
        return VLPlattform2::tr("Das Zielverzeichnis konnte nicht geblockt werden.");
    default:
        return VLPlattform2::tr("Es wurde ein Fehler beim Herunterladen der Startpakete festgestellt.");
    }
}

} // namespace

VLPlattform2::VLPlattform2() = default;

// The splash screen is created without a parent, so this delete is what releases it. The
// starter-package manager is a QObject child; deleting it here takes it off the parent's list, so
// it is not deleted twice. Each pointer is cleared after its delete, so that a null check reached
// while the later objects go down does not meet a dangling one.
VLPlattform2::~VLPlattform2()
{
    delete m_splashScreen;
    m_splashScreen = nullptr;
    delete m_produkt;
    m_produkt = nullptr;
    delete m_produktManager;
    m_produktManager = nullptr;
    delete m_starterPaketManager;
    m_starterPaketManager = nullptr;
}

// The message is put together once, when the window is built. Later calls return the same window,
// and retranslateUi() does not touch its text.
VLSplashScreen *VLPlattform2::splashScreen()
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
    return m_splashScreen;
}

void VLPlattform2::showSplashScreen()
{
    splashScreen()->show();
}

// The cases go through the creating accessors, so asking for a parent can build the window it
// returns. Code that opens dialogs therefore depends on `m_state` being up to date.
QWidget *VLPlattform2::parentWidget()
{
    switch (m_state) {
    case 1:
        return splashScreen();
    case 2:
        return produktManager()->ps();
    case 3:
        return produkt()->skinManager();
    default:
        return nullptr;
    }
}

// The signals are connected before the pointer is handed out, so a report that initialize() sets
// off already finds its slot.
VLProduktManager2 *VLPlattform2::produktManager()
{
    if (!m_produktManager) {
        m_produktManager = new VLProduktManager2(this);
        connect(m_produktManager, &VLProduktManager2::signalStart, this, &VLPlattform2::slotStartProdukt);
        connect(m_produktManager, &VLProduktManager2::signalProduktCode, this, &VLPlattform2::slotProduktCode);
        connect(m_produktManager, &VLProduktManager2::signalProduktListUpdated, this,
                &VLPlattform2::slotProduktListUpdated);
        connect(m_produktManager, &VLProduktManager2::signalNetwork, this, &VLPlattform2::signalNetworkSetting);
    }
    return m_produktManager;
}

StarterPaketManager *VLPlattform2::starterPaketManager()
{
    if (!m_starterPaketManager) {
        m_starterPaketManager = new StarterPaketManager(this);
        // In client mode the splash screen's card reports while it shows, else the card of
        // the active product.
        m_starterPaketManager->setCardProvider([this]() -> Produktansicht * {
            // These conditions are evaluated whenever the manager calls the function, so in client
            // mode the answer changes from the splash screen's card to the product's card once the
            // splash screen is closed.
            if (ApplicationServices::clientMode() && m_splashScreen && m_splashScreen->isVisible())
                return m_splashScreen->pa();
            return produktManager()->activPa();
        });
        if (BasisApplication *application = BasisApplication::instance())
            m_starterPaketManager->setUnzip(application->unzip());
        // The hub may still be null at this point; setNetworkManager() passes a later one on.
        m_starterPaketManager->setNetworkManager(m_hub);
        connect(m_starterPaketManager, &StarterPaketManager::signalStarterPaketCode, this,
                &VLPlattform2::slotStarterPaketCode);
    }
    return m_starterPaketManager;
}

// Even a mere question such as produkt()->isRunning() creates the object. Code that must not do so
// tests `m_produkt` instead, as retranslateUi() and deinitialize() do.
VLProdukt *VLPlattform2::produkt()
{
    if (!m_produkt) {
        m_produkt = new VLProdukt(this);
        m_produkt->setNetworkManager(m_hub);
        m_produkt->setUpdateManager(m_updates);
        connect(m_produkt, &VLProdukt::signalAtlasCode, this, &VLPlattform2::slotAtlasCode);
    }
    return m_produkt;
}

// Keeps the hub for objects made later and passes it to those that exist, so it does not matter
// whether this call or the first use of an accessor comes first. The members are tested directly
// because the accessors would create the objects.
void VLPlattform2::setNetworkManager(VLNetworkManager *hub)
{
    m_hub = hub;
    if (m_starterPaketManager)
        m_starterPaketManager->setNetworkManager(hub);
    if (m_produkt)
        m_produkt->setNetworkManager(hub);
}

void VLPlattform2::setUpdateManager(UpdateManager *updates)
{
    m_updates = updates;
    if (m_produkt)
        m_produkt->setUpdateManager(updates);
}

// In state 1 the product is asked although none may be running yet, which creates it if needed.
// splashScreen() does not come through here; it takes its picture from the application.
VLPsdManager *VLPlattform2::psdManager()
{
    if (m_state == 1 || m_state == 3)
        return produkt()->psdManager();
    return BasisApplication::instance()->psdManager();
}

// Both lists only grow: a folder recorded by an earlier run stays when the user's folders change,
// and the new one is added behind it.
void VLPlattform2::writeUninstallPath()
{
    if (ApplicationServices::standalone())
        return;
    PlattformFileStructure platform;
    platform.init();
    Settings settings(platform.filePath(kUninstallFile), true, QStringLiteral("userpath"));
    appendFolder(settings, QStringLiteral("path"),
                 DirPrimitives::getDir(QStandardPaths::DocumentsLocation, QCoreApplication::applicationName(),
                                       QString(), true));
    appendFolder(settings, QStringLiteral("appdata"), platform.defaultDataDirectory(true));
}

void VLPlattform2::slotRunning()
{
    // Logout and shutdown send SIGTERM: the last scene, the options and the process-id
    // file are then dealt with as on every quit, so the next start finds no crash.
    if (!m_termination) {
        m_termination = new TerminationSignals(this);
        connect(m_termination, &TerminationSignals::signalTerminationRequested, this, &VLPlattform2::quitQuietly);
    }
    writeUninstallPath();
    PlattformFileStructure platform;
    platform.init();
    // Readable for the other users' uninstaller, writable only by its owner.
    HelperFunction::setFullPermissions(platform.filePath(kUninstallFile));
    // Has to come before initialize(): the reports that follow open their dialogs over
    // parentWidget(), which is null in state 0, and checkStarterPaket() starts a run only in
    // states 1 to 3.
    m_state = 1;
    produktManager()->initialize();
}

// Codes other than 1 and 2 are ignored.
void VLPlattform2::slotProduktCode(int code)
{
    if (code == 1)
        reportNoProductList();
    else if (code == 2)
        checkStarterPaket();
}

void VLPlattform2::reportNoProductList()
{
    // Without a list the program knows of no product to start or to download; ending
    // without a word would leave the user with nothing to go on.
    const QString text =
        tr("Es ist noch kein Atlas-Produkt eingerichtet: Die Produktliste \"%1\" fehlt oder ist beschädigt, und "
           "der Inhalte-Server (%2) ist nicht erreichbar.\n\nVerbinden Sie den Computer mit dem Internet (oder "
           "prüfen Sie die Proxy-Einstellungen) und starten Sie das Programm erneut; es lädt dann die Produktliste "
           "und die Startpakete herunter. Ohne Internet installieren Sie die Atlas-Inhalte mit dem "
           "Installationsprogramm.")
            .arg(QDir::toNativeSeparators(VLProduktManager2::productListFile()), ContentServer::baseUrl());
    Application::wLog(Log::Error, text);
    platformMessages()->critical(parentWidget(), tr("Fehler beim Starten der Software!"), text, QMessageBox::Ok);
    // Set before quitting because slotShutdown() passes it to QCoreApplication::exit(); the
    // program then ends with 2 instead of 0.
    m_exitCode = 2;
    quitQuietly();
}

// The flag is set in every state, but the list is taken at once only in state 2 or 3. Before that,
// showPs() or slotProduktInitialized() picks it up after setting the new state.
void VLPlattform2::slotProduktListUpdated()
{
    m_listUpdatePending = true;
    if (m_state == 2 || m_state == 3)
        takeUpdatedList();
}

void VLPlattform2::takeUpdatedList()
{
    // A starter-package run for an earlier list comes back here when it ends.
    if (!m_listUpdatePending || m_backgroundStarter)
        return;
    // Cleared before the work starts, so a list that arrives during the download run can set it
    // again and is taken when that run ends.
    m_listUpdatePending = false;
    refreshProductViews();
    VLProduktManager2 *manager = produktManager();
    QStringList missing;
    const QList<ProductDetailInfo *> records = manager->pdiMap().values();
    for (const ProductDetailInfo *record : records) {
        if (record && !manager->existsContent(record->atlasId))
            missing << record->atlasId;
    }
    // Without a material folder the next start asks for one; nobody asked for this list.
    if (missing.isEmpty() || !QFileInfo::exists(manager->materialPath()))
        return;
    // Set before the run starts, because slotStarterPaketCode() uses it to choose its background
    // branch. Clearing the error keeps an earlier run's failure from being logged as this one's.
    m_backgroundStarter = true;
    starterPaketManager()->setErrorCode(0);
    starterPaketManager()->setQuiet(true);
    starterPaketManager()->getStarterPaketFromList(missing);
}

// The current product is read before the views are refilled and selected again afterwards, so a
// new list does not lose the selection. The products page is refilled only in state 3; on the way
// into that state slotProduktInitialized() fills it.
void VLPlattform2::refreshProductViews()
{
    VLProduktManager2 *manager = produktManager();
    const QString current = manager->getCurrentProdukt();
    manager->produktWidget()->initialize(&manager->pdiMap());
    if (m_state == 3) {
        PageProdukte *page = produkt()->skinManager()->ubersichtenWidget()->pageProdukte();
        page->setProducts(&manager->pdiMap());
        page->setCurrentProdukt(current);
        page->initialize();
    }
    manager->reset(current);
}

// Collects the atlas ids without content and starts a single run for all of them, or goes straight
// to slotStarterPaketCode(3), so both ways end in the same slot. The material folder is checked
// only after a product turns out to lack content; a complete installation is not asked about it.
void VLPlattform2::checkStarterPaket()
{
    VLProduktManager2 *manager = produktManager();
    // An error belongs to the run that had it: a check that finds nothing missing must
    // not report it again.
    if (m_starterPaketManager)
        m_starterPaketManager->setErrorCode(0);
    QStringList missing;
    const QList<ProductDetailInfo *> records = manager->pdiMap().values();
    for (const ProductDetailInfo *record : records) {
        if (!record || manager->existsContent(record->atlasId))
            continue;
        const QString material = manager->materialPath();
        if (!QFileInfo::exists(material)) {
            const int answer = platformMessages()->question(
                parentWidget(), tr("Achtung"),
                tr("Auf das Materialverzeichnis (\"%1\") kann nicht zugegriffen werden. Bitte überprüfen Sie die "
                   "Angaben.\n\nMöchten Sie ein neues Materialverzeichnis angeben?")
                    .arg(material),
                QMessageBox::Yes | QMessageBox::No);
            // Answering No leaves this empty and so takes the same way out as a folder choice that
            // returns nothing: the program quits.
            const QString folder = answer == QMessageBox::Yes
                ? manager->chooseFolder(parentWidget(), tr("Materialverzeichnis auswählen"))
                : QString();
            if (folder.isEmpty()) {
                quitQuietly();
                return;
            }
            manager->setMaterialPath(folder);
            manager->saveData(record->atlasId);
            // Starts over instead of going on with the loop, since existsContent() may answer
            // differently for the new folder, also for products already passed. The return drops
            // this call's list, so the outer call does not start a second run.
            checkStarterPaket();
            return;
        }
        missing << record->atlasId;
    }
    if (!missing.isEmpty() && m_state >= 1 && m_state <= 3)
        starterPaketManager()->getStarterPaketFromList(missing);
    else
        slotStarterPaketCode(3);
}

void VLPlattform2::slotStarterPaketCode(int code)
{
    if (code != 3)
        return;
    // The flag is cleared first because takeUpdatedList() returns at once while it is set. Quiet
    // mode is switched off so that a later run started by checkStarterPaket() shows its messages
    // again.
    if (m_backgroundStarter) {
        m_backgroundStarter = false;
        m_starterPaketManager->setQuiet(false);
        if (m_starterPaketManager->hasError())
            Application::wLog(Log::Warn, QStringLiteral("The starter packages of the new products failed (%1): "
                                                        "the next start tries again.")
                                             .arg(m_starterPaketManager->errorCode()));
        else
            Application::wLog(Log::Info, QStringLiteral("The starter packages of the new products were installed."));
        // Done after a failed run too, as some of the atlases may have been installed before the
        // error. The next call then takes a list that arrived during the run, which can start
        // another background run.
        refreshProductViews();
        takeUpdatedList();
        return;
    }
    // checkStarterPaket() can come here directly when nothing is missing, before a manager was
    // ever made; a null manager counts as no error.
    if (!m_starterPaketManager || !m_starterPaketManager->hasError()) {
        continueStart();
        return;
    }
    const QString text = starterErrorText(m_starterPaketManager->errorCode());
    const int answer = platformMessages()->question(
        parentWidget(), tr("Achtung"),
        tr("%1 Wählen Sie \"Ja\", um den Vorgang zu wiederholen. Wählen Sie \"Nein\", um das Programm zu beenden.")
            .arg(text),
        QMessageBox::Yes | QMessageBox::No);
    // Yes repeats the whole check, not just the failed run. If three atlases were missing and one
    // has its content by now, the new run asks for the other two.
    if (answer == QMessageBox::Yes)
        checkStarterPaket();
    else
        quitQuietly();
}

// In state 1 an empty current product or a failed start() leads to the chooser. In state 2 the
// result of start() is ignored, because the chooser is already open. In state 3 only the cards are
// refilled.
void VLPlattform2::continueStart()
{
    VLProduktManager2 *manager = produktManager();
    manager->produktWidget()->initialize(&manager->pdiMap());
    const QString current = manager->getCurrentProdukt();
    if (m_state == 1) {
        if (!current.isEmpty() && manager->start(current))
            return;
        showPs();
    } else if (m_state == 2) {
        manager->start(current);
    } else if (m_state == 0) {
        showPs();
    }
}

void VLPlattform2::showPs()
{
    m_state = 2;
    if (m_splashScreen && m_splashScreen->isVisible())
        m_splashScreen->close();
    produktManager()->ps()->show();
    takeUpdatedList();
}

// The state does not change here. It becomes 3 in slotProduktInitialized(), so until then dialogs
// still open over the splash screen or the chooser.
void VLPlattform2::slotStartProdukt()
{
    VLProduktManager2 *manager = produktManager();
    ProductDetailInfo *record = manager->pdi(manager->getCurrentProdukt());
    if (!record) {
        // Without a record there is no atlas id to start: the running product stays, and
        // while none runs the user chooses one.
        manager->reset(manager->getCurrentProdukt());
        if (!produkt()->isRunning() && m_state != 3)
            showPs();
        return;
    }
    produkt()->initialize(record);
}

void VLPlattform2::slotProduktInitialized()
{
    VLProduktManager2 *manager = produktManager();
    // Needed only on the way into state 3; a further call while a product runs just updates the
    // selection below.
    if (m_state != 3) {
        produkt()->skinManager()->setProduktWidget(manager->produktWidget());
        // The browser's products page lies below the platform: it gets the list from here
        // and hands the user's choice back to the product list.
        PageProdukte *page = produkt()->skinManager()->ubersichtenWidget()->pageProdukte();
        page->setProducts(&manager->pdiMap());
        page->setDefaultCover(manager->defaultCover());
        // showPs() can lead from state 3 back to 2, so this block may run again.
        // Qt::UniqueConnection refuses a second identical connection, which would otherwise
        // deliver one click twice.
        connect(page, &PageProdukte::signalApply, manager, &VLProduktManager2::slotButtonClicked,
                Qt::UniqueConnection);
    }
    PageProdukte *page = produkt()->skinManager()->ubersichtenWidget()->pageProdukte();
    page->setCurrentProdukt(manager->getCurrentProdukt());
    page->initialize();
    manager->reset(manager->getCurrentProdukt());
    if (m_state == 1) {
        if (m_splashScreen && m_splashScreen->isVisible())
            m_splashScreen->close();
    } else if (m_state == 2) {
        VLProduktSelectWidget *chooser = manager->ps();
        // Cleared before close(), as in slotShutdown(): here the program closes the window, not a
        // user who wants to leave.
        chooser->exitOnClose = false;
        chooser->close();
    }
    // Set only after the branches above, which depend on the state the call came from, and before
    // takeUpdatedList(), whose refresh reaches the products page only in state 3.
    m_state = 3;
    takeUpdatedList();
}

void VLPlattform2::slotAtlasCode(int)
{
    VLProduktManager2 *manager = produktManager();
    manager->reset(manager->getCurrentProdukt());
}

// True means that the switch was requested, not that the product is up. The scene file is recorded
// before apply() so that it is in place when the other product starts; an unknown atlas returns
// earlier and leaves the startup file as it was.
bool VLPlattform2::handleProduktSwitch(const QString &atlasId, const QString &sceneFile)
{
    VLProduktManager2 *manager = produktManager();
    const QString productId = manager->pIdFromAId(atlasId);
    if (productId.isEmpty()) {
        platformMessages()->information(
            parentWidget(), tr("Information"),
            tr("Der gewünschte Atlaswechsel kann nicht vollzogen werden. Der gewählte Atlas ist unbekannt."),
            QMessageBox::Ok);
        return false;
    }
    manager->reset(manager->getCurrentProdukt());
    BasisApplication::setLoadFileOnStartup(sceneFile);
    manager->apply(productId);
    return true;
}

void VLPlattform2::retranslateUi()
{
    if (m_produktManager)
        m_produktManager->retranslateUi();
    if (m_produkt)
        m_produkt->retranslateUi();
}

void VLPlattform2::deinitialize()
{
    if (m_produkt)
        m_produkt->deinitialize();
    // Leaving from the splash screen or the chooser does not save the product list's data here.
    if (m_state == 3 && m_produktManager)
        m_produktManager->saveData();
}

// The flag is not reset here, so a later call of slotExitApplication() skips the question as well.
void VLPlattform2::quitQuietly()
{
    BasisApplication::instance()->exitWithoutAsking = true;
    slotExitApplication();
}

void VLPlattform2::silentExit()
{
    BasisApplication::instance()->optionenManager()->saveOnExit = false;
    quitQuietly();
}

// With a product running, this only asks the product to exit and returns. The shutdown is
// scheduled by a call that finds none running, and `exiting` keeps further requests from
// scheduling it twice.
void VLPlattform2::slotExitApplication()
{
    BasisApplication *application = BasisApplication::instance();
    if (application->exiting)
        return;
    if (produkt()->isRunning()) {
        m_produkt->exit();
        return;
    }
    if (application->exitWithoutAsking) {
        application->exiting = true;
    } else {
        if (platformMessages()->question(parentWidget(), tr("Beenden"), tr("Programm beenden?"),
                                 QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
        application->exiting = true;
        // Handles pending events, such as repainting where the question stood. `exiting` is
        // already true, so a quit request handled in here returns at once.
        QCoreApplication::processEvents();
    }
    // The shutdown runs from the event loop 50 ms later, so the method that asked to quit can
    // return before the windows are closed.
    QTimer::singleShot(50, this, &VLPlattform2::slotShutdown);
}

void VLPlattform2::slotShutdown()
{
    BasisApplication::instance()->deinitialize();
    VLProduktManager2 *manager = produktManager();
    manager->deinitialize();
    if (manager->hasPs()) {
        manager->ps()->exitOnClose = false;
        manager->ps()->close();
    }
    // The member is tested instead of calling splashScreen(), which would build a window just to
    // close it.
    if (m_splashScreen)
        m_splashScreen->close();
    // Only tells the event loop to return with this code; the objects themselves are deleted
    // later, in the destructor.
    QCoreApplication::exit(m_exitCode);
}
