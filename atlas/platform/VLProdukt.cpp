/*
 * Brings one atlas product up, switches it for another in place and takes it down again. The
 * accessors make each part on first use and link it to the parts that already exist, so the order
 * of the calls hardly matters. A start runs in stages joined by signals: initialize() saves the
 * old product and queues archives, slotFinishedAll() hands over to initializeContinue(), which
 * loads tables and skin and starts the catalogue, and the window's signalInitialized ends in
 * slotContinueInitialize(). Code that must not create a part tests the member pointer instead of
 * calling the accessor.
 */
#include "VLProdukt.h"

#include "ApplicationServices.h"
#include "BasisApplication.h"
#include "EbenenPage.h"
#include "LektionenManager.h"
#include "LocationDialog.h"
#include "MapExt.h"
#include "PageFavoriten2.h"
#include "PageProdukte.h"
#include "PageVerlauf.h"
#include "MessageWidget.h"
#include "ProductDetailInfo.h"
#include "PsdFile.h"
#include "QssSkin.h"
#include "SCol.h"
#include "SnapShot.h"
#include "Szene.h"
#include "VLSzeneInputWidget.h"
#include "Unzip2.h"
#include "UpdateManager.h"
#include "UtilsWidget.h"
#include "VLMapManager.h"
#include "VLTabMenu.h"
#include "VLOptionenManager.h"
#include "VLPlattform2.h"
#include "VLPsdManager.h"
#include "VLResultWidget.h"
#include "VLSgInfo.h"
#include "VLResultWidget.h"
#include "VLUbersichtenWidget2.h"
#include "VLSkinManager.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "VLVzInfo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

namespace {

// Product files of the start.
constexpr int kPageThumbnails = 10;
// Like the constant above, an id for filePath(); initialize() queues an archive only if the file
// behind its id exists.
constexpr int kThumbnails = 9;

// Top-bar buttons of the main window.
constexpr int kHomeButton = 0;
// Both numbers are button ids in the window's top-bar button group, where exit() looks the buttons
// up.
constexpr int kBrowserButton = 1;

// One cursor picture that serves several cursor ids.
struct OwnCursor
{
    QList<int> ids;
    const char *image;
    // The hot spot is given for scale 1; initializeCursor() multiplies it by the current scale.
    int hotX;
    int hotY;
};

MessageWidget *productMessages()
{
    return ApplicationServices::instance()->messageWidget();
}

} // namespace

VLProdukt::VLProdukt(VLPlattform2 *platform)
    : m_platform(platform)
{
}

VLProdukt::~VLProdukt()
{
    delete m_vzInfo;
    delete m_sgInfo;
    delete m_szene;
    delete m_lessonManager;
    delete m_mapManager;
    delete m_skinManager;
    delete m_psdManager;
    delete m_viewControl;
    m_ownCursors.clear();
    m_qtCursors.clear();
    // Uninstalled only if this object is the installed catalogue: map records must not ask a
    // destroyed product, and another catalogue has to stay in place.
    if (MapCatalogue::instance() == this)
        MapCatalogue::install(nullptr);
}

// Goes through mapManager(), so a lookup that comes before any start creates the map manager, and
// with it the view control and the main window.
MapInfoExt *VLProdukt::mapInfoExt(const QString &id)
{
    return mapManager()->mapInfoExt(id);
}

QString VLProdukt::thumbnailFolder() const
{
    return path(QStringLiteral("Thumbnails"));
}

void VLProdukt::setNetworkManager(VLNetworkManager *hub)
{
    // Kept as well as passed on, because a window made later gets it from skinManager().
    m_hub = hub;
    if (m_skinManager)
        m_skinManager->setNetworkManager(hub);
}

void VLProdukt::setUpdateManager(UpdateManager *updates)
{
    m_updates = updates;
    if (m_skinManager)
        m_skinManager->setUpdateManager(updates);
    // If the map manager does not exist yet, mapManager() makes this link when it creates it. A
    // null service still reaches the window above, but there is nothing to hand the catalogue to.
    if (updates && m_mapManager)
        updates->setMapManager(m_mapManager);
}

VLViewControl *VLProdukt::viewControl()
{
    if (!m_viewControl) {
        m_viewControl = new VLViewControl(this);
        // Kind 0 asks for one of the product's own cursors, and any other kind for a standard one.
        // The two id ranges overlap, so the kind has to come along. The lambda may hold this,
        // since the destructor deletes the view control.
        m_viewControl->setCursorLookup([this](int kind, int id) { return kind == 0 ? ownCursor(id) : qtCursor(id); });
        connect(m_viewControl, &VLViewControl::signalShowAufgaben, this, &VLProdukt::slotShowAufgaben);
        // Whichever of view control and window is made second connects the two, so the connection
        // is made once; skinManager() has the counterpart.
        if (m_skinManager)
            m_skinManager->connectViewControl(m_viewControl);
    }
    return m_viewControl;
}

VLSkinManager *VLProdukt::skinManager()
{
    if (!m_skinManager) {
        m_skinManager = new VLSkinManager(nullptr, this);
        m_skinManager->setNetworkManager(m_hub);
        m_skinManager->setUpdateManager(m_updates);
        Application::createShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+S")), m_skinManager, this,
                                    SLOT(slotSaveStarterSzene()));
        // Direct connections run in the order they were made: the window is shown first, then the
        // platform hears of it, and slotContinueInitialize() comes last.
        connect(m_skinManager, &VLSkinManager::signalInitialized, m_skinManager, &QWidget::showMaximized);
        if (m_platform) {
            connect(m_skinManager, &VLSkinManager::signalClose, m_platform, &VLPlattform2::slotExitApplication);
            connect(m_skinManager, &VLSkinManager::signalInitialized, m_platform,
                    &VLPlattform2::slotProduktInitialized);
        }
        connect(m_skinManager, &VLSkinManager::signalInitialized, this, &VLProdukt::slotContinueInitialize);
        // The window answers the view control's reports, whichever of the two came first.
        if (m_viewControl)
            m_skinManager->connectViewControl(m_viewControl);
    }
    return m_skinManager;
}

VLMapManager *VLProdukt::mapManager()
{
    if (!m_mapManager) {
        // The member is set before the other accessors are called below, so a call back into
        // mapManager() during the wiring returns this object instead of making a second one.
        m_mapManager = new VLMapManager;
        m_mapManager->setProdukt(this);
        // The category tables go wherever the catalogue goes: the map lists colour and
        // group their maps by them, and the parse extends them.
        m_mapManager->setCategoryTables(vzInfo(), sgInfo());
        // The parts that ask about maps get the catalogue from here.
        viewControl()->setMapManager(m_mapManager);
        skinManager()->setMapManager(m_mapManager);
        if (m_updates)
            m_updates->setMapManager(m_mapManager);
        // Told before the window sets up its empty lists, so that they are not silent.
        connect(m_mapManager, &VLMapManager::signalCatalogueUnreadable, this, &VLProdukt::reportCatalogueFailure);
        // Carries a start on from the catalogue to the window, whose signalInitialized then
        // reaches slotContinueInitialize().
        connect(m_mapManager, &VLMapManager::signalMapManagerFinished, skinManager(), &VLSkinManager::slotInitialize);
        // The map browser shows the lists again whenever they change.
        connect(m_mapManager, &VLMapManager::signalFavoritenChanged, this, [this] {
            UbersichtenWidget2 *browser = skinManager()->ubersichtenWidget();
            browser->setMapManager(m_mapManager);
            browser->pageFavoriten()->initialize();
            browser->checkFavoritenStatus();
        });
        connect(m_mapManager, &VLMapManager::signalVerlaufChanged, this, [this] {
            UbersichtenWidget2 *browser = skinManager()->ubersichtenWidget();
            browser->setMapManager(m_mapManager);
            browser->pageVerlauf()->initialize();
        });
    }
    return m_mapManager;
}

// Asking for the scene also brings the view control and the main window into being. Saving and
// retranslating therefore test m_szene and leave a scene that was never needed uncreated.
Szene *VLProdukt::szene()
{
    if (!m_szene) {
        m_szene = new Szene(nullptr, nullptr);
        m_szene->setProdukt(this, viewControl());
        m_szene->initialize();
        // The save panel reports its buttons; a read scene has its layout applied.
        VLSkinManager *window = skinManager();
        connect(window->vlSzenenInputWidget(), &SzeneInputWidget2::signalClickedItem, m_szene, &Szene::slotClickedItem);
        window->setSzene(m_szene);
        // The preview of a saved scene is the tools panel's screenshot of the views.
        m_szene->setSnapShot(window->utilsWidget()->snapShot());
    }
    return m_szene;
}

LektionenManager *VLProdukt::lessonManager()
{
    if (!m_lessonManager) {
        m_lessonManager = new LektionenManager(nullptr);
        // The exercises cover the top bar and the map panels while they run, ask whether
        // a changed scene is to be saved first, and hide the map's notes.
        VLSkinManager *window = skinManager();
        m_lessonManager->setParentWindow(window);
        connect(m_lessonManager, &LektionenManager::signalHeaderBarEnabled, window,
                &VLSkinManager::setHeaderBarEnabled);
        connect(m_lessonManager, &LektionenManager::signalShowMapPanels, window, &VLMainWidgetBasis::showKartenWidgets);
        // The callback gives the same answer that initialize() acts on: true means that the
        // changed scene comes first and the planned step has to wait.
        m_lessonManager->setSceneSaver([this] { return viewControl()->saveChangedSzene(); });
        m_lessonManager->setNoteLookup(&SnapShot::notizWidgets);
        // A tutor's layer choice goes to the running exercise.
        window->tabMenu()->ebenenPage()->setLessonManager(m_lessonManager);
        // No exercise runs yet: the top bar is on.
        m_lessonManager->setStarted(false);
    }
    return m_lessonManager;
}

void VLProdukt::slotShowAufgaben(const QString &mapId)
{
    // The view control has just put that map into the main view.
    LektionenManager *lessons = lessonManager();
    // There may be no main view object; the lessons then get a null view and a null map record.
    // Both are set before startLessons(), so that the exercises do not begin with those of an
    // earlier map.
    VLViewObject *main = viewControl()->viewObject1();
    lessons->setMainView(main ? main->view() : nullptr);
    lessons->setMainMap(main ? main->mapRecord() : nullptr);
    lessons->startLessons(mapId);
}

VLPsdManager *VLProdukt::psdManager()
{
    if (!m_psdManager)
        m_psdManager = new VLPsdManager;
    return m_psdManager;
}

// The table object is made empty and filled from the product's file by initializeContinue(). Each
// switch refills the same object, so the pointer given to the map manager stays valid.
VLVzInfo *VLProdukt::vzInfo()
{
    if (!m_vzInfo)
        m_vzInfo = new VLVzInfo;
    return m_vzInfo;
}

VLSgInfo *VLProdukt::sgInfo()
{
    if (!m_sgInfo)
        m_sgInfo = new VLSgInfo;
    return m_sgInfo;
}

QString VLProdukt::titel() const
{
    return m_record ? m_record->title : QCoreApplication::applicationName();
}

// A start can end early in three ways: a null record returns silently, a scene to be saved first
// gives code 3, and the running product chosen again gives code 1. Up to that point nothing of the
// current product has been changed.
void VLProdukt::initialize(ProductDetailInfo *record)
{
    // Without a record there is neither atlas id nor language to start with.
    if (!record)
        return;
    VLViewControl *views = viewControl();
    // Asked before the check for the running product, so choosing that product again with a scene
    // still to be saved gives 3 and not 1. At the first start the view control is not initialized
    // and the question is left out.
    if (views->isInitialized() && views->saveChangedSzene()) {
        emit signalAtlasCode(3);
        return;
    }
    // m_running is part of the test so that a start which has not finished can be made again for
    // the same record. The old record is read through a borrowed pointer, so its owner has to keep
    // it alive beyond the switch.
    if (m_record && m_record->productId == record->productId && m_running) {
        // The products page may show another choice the user declined or left; it marks
        // the running product again.
        skinManager()->ubersichtenWidget()->pageProdukte()->selectActivatedProduct();
        emit signalAtlasCode(1);
        return;
    }
    if (m_mapManager)
        m_mapManager->deinitialize();
    if (m_updates)
        m_updates->deinitialize();
    if (m_running) {
        // The data belongs to the product being left, so it is saved while atlasId() still names
        // that product; setAtlasId() below changes it.
        ProduktFileStructure::saveData(atlasId());
        mapManager()->saveData();
        if (m_szene)
            m_szene->saveData();
        skinManager()->reset();
    }

    // Language and atlas id are set before init() and before the first filePath() below, so that
    // the archives are looked for in the new product.
    setLanguage(record->language);
    setAtlasId(record->atlasId);
    ProduktFileStructure::init();
    m_record = record;

    // Each archive is unpacked at the first start after it arrived, and then deleted.
    const struct
    {
        int file;
        const char *name;
        int flags;
    } archives[] = {{kPageThumbnails, "ThumbnailsSeiten", UnzipInfo::DeleteArchive | 0x8},
                    {kThumbnails, "Thumbnails", UnzipInfo::DeleteArchive | 0x8},
                    {ProduktFileStructure::ProductScenes, "vlszenen", UnzipInfo::DeleteArchive}};
    Unzip2 *unzip = BasisApplication::instance()->unzip();
    // A second initialize() before the unpacking ends would otherwise connect the slot twice and
    // run initializeContinue() twice.
    connect(unzip, &Unzip2::signalFinishedAll, this, &VLProdukt::slotFinishedAll, Qt::UniqueConnection);
    for (const auto &archive : archives) {
        // The file id serves to test for the archive and to find its folder; the unpacker gets the
        // archive's name from the table above.
        const QFileInfo file(filePath(archive.file));
        if (!file.isFile())
            continue;
        UnzipInfo info;
        info.folder = file.absolutePath();
        info.name = QString::fromLatin1(archive.name);
        info.flags = archive.flags;
        unzip->add(info);
    }
    // Armed even when no archive was queued, because the start goes on only through
    // signalFinishedAll.
    unzip->arm();
}

void VLProdukt::slotFinishedAll()
{
    // The unpacker belongs to the application. Without the disconnect, any later unpacking would
    // run the second half of the start again.
    disconnect(BasisApplication::instance()->unzip(), &Unzip2::signalFinishedAll, this, &VLProdukt::slotFinishedAll);
    initializeContinue();
}

void VLProdukt::initializeContinue()
{
    SCol::init(filePath(ProduktFileStructure::ColourTable), true);
    setAppStyle();
    // Both tables are filled before mapManager()->init() below, since the maps are grouped by them
    // and the catalogue parse adds to them.
    vzInfo()->initialize(filePath(ProduktFileStructure::CategoryTable));
    sgInfo()->initialize(filePath(ProduktFileStructure::SubjectGroupTable));
    VLViewControl *views = viewControl();
    // The window exists (and has met the view control) before the first view is put on it.
    VLSkinManager *window = skinManager();
    // The view control outlives a product switch. It is initialized and its toolbar connected
    // once; a second connection would deliver each click twice.
    if (!views->isInitialized()) {
        views->initialize();
        connect(views, &VLViewControl::signalToolbarClicked, window, &VLSkinManager::slotToolbarClicked);
    }
    MapCatalogue::install(this);
    // Called for its effect: it creates the lesson manager, links it to window and layer page, and
    // reports that no exercise is running.
    lessonManager();
    skinManager()->setProductTitle(titel());
    // The main window picks the start-up scene once the catalogue is loaded.
    szene();
    skinManager()->ubersichtenWidget()->setMapManager(mapManager());
    // The last call of this stage; the rest of the start follows from the map manager's signals,
    // so it has to come after all the wiring above.
    mapManager()->init();
}

void VLProdukt::setAppStyle()
{
    // This sets the style sheet of the whole application, so it reaches windows outside the
    // product too.
    qApp->setStyleSheet(QssSkin::skinString(QString()));
    const QString skinFile = filePath(ProduktFileStructure::SkinFile);
    VLPsdManager *images = psdManager();
    images->reinit();
    images->skin.setNewSkin(-1, skinFile);
    // A skin that fails to load is reported but does not stop the start.
    if (!images->skin.loaded)
        reportSkinFailure(skinFile);
    // The cursor pictures come from the same image manager, so the cursors are built after the new
    // skin has been set.
    initializeCursor();
}

void VLProdukt::reportCatalogueFailure(const QString &path)
{
    ApplicationServices::wLog(Log::Warn, QStringLiteral("catalogue cannot be read: ") + path);
    // The path is the user's own folder: never read as markup.
    productMessages()->plainInformation(m_platform ? m_platform->parentWidget() : nullptr, tr("Information"),
                                 tr("Der Kartenkatalog dieses Produkts kann nicht gelesen werden. Die Kartenlisten "
                                    "bleiben leer.\n\nDatei: %1")
                                     .arg(QDir::toNativeSeparators(path)));
}

void VLProdukt::reportSkinFailure(const QString &path)
{
    productMessages()->information(m_platform ? m_platform->parentWidget() : nullptr, QCoreApplication::applicationName(),
                            tr("Die Initialisierung des Themen Design ist fehlgeschlagen."), QMessageBox::Ok);
    // Only a file the reader found damaged goes; one that cannot be opened, or that the
    // reader could not run on, stays, so that a passing fault loses nothing.
    if (psdManager()->skin.status == PsdFile::Damaged) {
        // The file status is the one left by the load that setAppStyle() has just tried.
        QFile::remove(path);
        ApplicationServices::wLog(Log::Info, QStringLiteral("damaged skin file deleted: ") + path);
    } else {
        ApplicationServices::wLog(Log::Warn, QStringLiteral("skin file cannot be read, kept: ") + path);
    }
}

// Fills both cursor maps; it runs at each start because pictures and scale may have changed.
void VLProdukt::initializeCursor()
{
    static const OwnCursor images[] = {
        {{5}, "cursor_polygonform", 7, 26}, {{4}, "cursor_freiform", 7, 24},
        {{3, 2, 1, 7}, "cursor_linien", 7, 26}, {{6}, "cursor_text", 7, 22},
        {{8}, "cursor_messwerkzeug", 7, 27}, {{11}, "cursor_dreieck", 7, 21},
        {{12}, "cursor_quadrat", 7, 19}, {{13, 14, 15}, "cursor_kreis", 7, 20},
        {{16}, "stempel", 0, 22},
    };
    const double scale = ApplicationServices::currentScale();
    VLPsdManager *pictures = psdManager();
    m_ownCursors.clear();
    // Ids 0, 9 and 10 have no picture. A default QCursor is the arrow, so all three show the same
    // pointer.
    m_ownCursors.insert(0, QCursor(Qt::ArrowCursor));
    m_ownCursors.insert(9, QCursor());
    m_ownCursors.insert(10, QCursor());
    for (const OwnCursor &entry : images) {
        // The hot spot is scaled and cut to whole pixels: at scale 1.25 the point 7, 26 gives 8.75
        // and 32.5 and becomes 8, 32.
        const QCursor cursor(pictures->pixmapFromName(QString::fromLatin1(entry.image), false),
                             int(scale * entry.hotX), int(scale * entry.hotY));
        for (int id : entry.ids)
            m_ownCursors.insert(id, cursor);
    }
    // This map is not cleared first: the ids are the same on each run, and insert() replaces the
    // earlier entry.
    for (int id : {8, 5, 7, 6, 17})
        m_qtCursors.insert(id, QCursor(Qt::OpenHandCursor));
    m_qtCursors.insert(9, QCursor(Qt::SizeAllCursor));
    m_qtCursors.insert(18, QCursor(Qt::ClosedHandCursor));
    m_qtCursors.insert(13, QCursor(Qt::PointingHandCursor));
    m_qtCursors.insert(3, QCursor(Qt::WaitCursor));
    m_qtCursors.insert(0, QCursor(Qt::ArrowCursor));
}

QCursor VLProdukt::ownCursor(int id) const
{
    return m_ownCursors.value(id, QCursor());
}

QCursor VLProdukt::qtCursor(int id) const
{
    return m_qtCursors.value(id, QCursor());
}

void VLProdukt::slotContinueInitialize()
{
    // Set only now, so that until the window is ready initialize() does not take the product for a
    // running one.
    m_running = true;
    const QString atlas = atlasId();
    BasisApplication *application = BasisApplication::instance();
    // The dialog comes only while no state is stored and the atlas id starts with 570, except for
    // 570400: 570100 would ask, 570400 and 571100 would not.
    if (application->optionenManager()->bundesland.isEmpty() && atlas.startsWith(QLatin1String("570"))
        && atlas != QLatin1String("570400")) {
        QPointer<LocationDialog> dialog = new LocationDialog(skinManager());
        skinManager()->connectLocationDialog(dialog);
        // deleteLater() is needed because accepted() is emitted while exec() is still on the
        // stack.
        connect(dialog, &QDialog::accepted, dialog, &QObject::deleteLater);
        // The dialog is the timer's context, so the call is dropped if the dialog goes within the
        // 100 ms. The window's start below has no delay and normally comes first.
        QTimer::singleShot(100, dialog, [dialog] {
            if (dialog)
                dialog->exec();
        });
    }
    // A zero timer lets the remaining handlers of signalInitialized return before the window
    // starts its work.
    QTimer::singleShot(0, skinManager(), &VLSkinManager::slotStart);
}

// Clears the window for the question, asks it, and on any answer but Yes puts back what was open.
// The state is noted beforehand because hiding destroys it.
void VLProdukt::exit()
{
    BasisApplication *application = BasisApplication::instance();
    VLSkinManager *window = skinManager();
    QButtonGroup *topBar = window->topBarButtonGroup();
    QAbstractButton *browser = topBar->button(kBrowserButton);
    QAbstractButton *home = topBar->button(kHomeButton);
    // A missing button counts as unchecked, which also keeps the later calls from using a null
    // pointer.
    const bool browserChecked = browser && browser->isChecked();
    const bool homeChecked = home && home->isChecked();
    QWidget *results = window->vlResultWidget();
    const bool resultsVisible = results->isVisible();

    if (browserChecked)
        browser->setChecked(false);
    if (homeChecked)
        home->setChecked(false);
    if (resultsVisible)
        results->hide();
    window->showKartenWidgets(false);

    if (!application->exitWithoutAsking) {
        if (productMessages()->question(m_platform ? m_platform->parentWidget() : window, tr("Beenden"),
                                 tr("Programm beenden?"), QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes) {
            // click() is used instead of setChecked() because it also emits clicked(), so whatever
            // opens the page from the button runs again.
            if (browserChecked)
                browser->click();
            if (homeChecked)
                home->click();
            // With the result panel back on screen the map panels stay hidden, hence the early
            // return.
            if (resultsVisible) {
                results->show();
                return;
            }
            // The map panels return only if neither page is open and view 1 holds a real map;
            // slotShutdown() treats "default" like an empty id too.
            if (!browserChecked && !homeChecked && viewControl()->mapId(true) != QLatin1String("default"))
                window->showKartenWidgets(true);
            return;
        }
        // Set before the pending events are processed, so that their handlers already see that the
        // program is ending.
        application->exiting = true;
        QCoreApplication::processEvents();
    } else {
        application->exiting = true;
    }
    // The shutdown runs from the event loop, after the caller of exit() has returned.
    QTimer::singleShot(50, this, &VLProdukt::slotShutdown);
}

void VLProdukt::slotShutdown()
{
    BasisApplication *application = BasisApplication::instance();
    if (application->optionenManager()->isLastScene()) {
        const QString mapId = viewControl()->mapId(true);
        // With no map in view 1 there is no last scene, and the file of an earlier run is removed
        // so that it cannot pass for one.
        if (mapId.isEmpty() || mapId == QLatin1String("default")) {
            const QString file = szene()->saveFile(QStringLiteral("letzte Szene"));
            if (QFile::exists(file))
                QFile::remove(file);
        } else {
            szene()->setPreview(false);
            szene()->szeneSpeichern(QStringLiteral("letzte Szene"));
        }
    }
    // The known scene files, the last scene among them.
    if (m_szene)
        m_szene->saveData();
    if (m_mapManager)
        m_mapManager->deinitialize();
    if (m_updates)
        m_updates->deinitialize();
    application->deinitialize();
    VLSkinManager *window = skinManager();
    window->interceptClose = false;
    window->close();
    QCoreApplication::quit();
}

void VLProdukt::slotSaveStarterSzene()
{
    if (skinManager()->isNormalView())
        szene()->saveStarterSzene(viewControl()->mapId(true));
}

void VLProdukt::reinitialize()
{
    mapManager()->saveData();
    VLSkinManager *window = skinManager();
    // This is a reference, so the ids written below land directly in the window's saved state.
    // They are read before the views are emptied.
    KartenbrowserState &state = window->saveLastState();
    state.mapIdView1 = viewControl()->mapId(true);
    viewControl()->setMapId(QString(), true);
    if (!window->isNormalView()) {
        state.mapIdView2 = viewControl()->mapId(false);
        viewControl()->setMapId(QString(), false);
    }
    // The catalogue is read anew and its old entries freed: the views' map records must
    // not point into them when the views are handed their maps again.
    for (VLViewObject *view : {viewControl()->viewObject1(), viewControl()->viewObject2()})
        if (view && view->mapRecord())
            view->mapRecord()->reset();
    vzInfo()->initialize(filePath(ProduktFileStructure::CategoryTable));
    sgInfo()->initialize(filePath(ProduktFileStructure::SubjectGroupTable));
    // The reload takes the same path as a start: the map manager's finished signal sets up the
    // window again.
    mapManager()->init();
}

void VLProdukt::checkLessonState()
{
    // Lessons count as open while their widget is visible, even if none is started.
    // hasLektionenWidget() comes first so that the widget is asked for only if there is one.
    if (m_lessonManager
        && (m_lessonManager->isStarted()
            || (m_lessonManager->hasLektionenWidget() && m_lessonManager->lektionenWidget()->isVisible())))
        m_lessonManager->closeLessons();
}

void VLProdukt::saveData()
{
    ProduktFileStructure::saveData(atlasId());
}

void VLProdukt::retranslateUi()
{
    if (m_szene)
        m_szene->retranslateUi();
    if (m_viewControl)
        m_viewControl->retranslateUi();
    if (m_lessonManager)
        m_lessonManager->retranslateUi();
}

void VLProdukt::deinitialize()
{
    // m_running turns true only when a start completes, so a product that never came up saves no
    // material folder.
    if (m_running)
        saveData();
    if (m_skinManager)
        m_skinManager->deinitialize();
    if (m_lessonManager)
        m_lessonManager->deinitialize();
    if (m_szene)
        m_szene->saveData();
    if (m_mapManager)
        m_mapManager->saveData();
}
