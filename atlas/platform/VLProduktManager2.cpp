/*
 * Loads the product list and keeps the product records, their covers and the user's choice. The
 * load is driven by numeric codes: workers report one, and checkErrorCode() picks the next step
 * until code 12 ends in finish(). A readable saved list is used at once, and the server is asked
 * afterwards; then checkInBackground() handles the codes and a second table takes the answer, to
 * be swapped in if it is newer or different. Records that leave the table are retired, not freed,
 * because windows and the running product may still point to them.
 */
#include "VLProduktManager2.h"

#include "Application.h"
#include "ConnectedNetwork.h"
#include "ContentServer.h"
#include "PlattformFileStructure.h"
#include "ProductDetailInfo.h"
#include "ProduktParser.h"
#include "ProduktWidget2.h"
#include "Request.h"
#include "Settings.h"
#include "SimpleDownloadManager.h"
#include "StyleServices.h"
#include "VLPlattform2.h"
#include "VLProduktSelectWidget.h"
#include "VLPsdManager.h"
#include "VersionCheck.h"
#include "VersionParser.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QRegularExpression>
#include <QUrl>

namespace {

constexpr int kProductListFile = 26;
constexpr int kPlatformThemeFolder = 7;

// Downloads and applyCovers() both take the folder from here, so a cover is looked for where it
// was stored.
QString platformThemeFolder()
{
    return QDir::toNativeSeparators(PlattformFileStructure::themePath(kPlatformThemeFolder));
}

} // namespace

VLProduktManager2::VLProduktManager2(QObject *parent)
    : QObject(parent)
    , m_settings(std::make_unique<Settings>(QStringLiteral("produktmanager")))
{
    // Reads the last chosen id before any list is loaded; applyCovers() marks the matching record
    // as active once there is one.
    restoreData();
}

VLProduktManager2::~VLProduktManager2()
{
    // The workers end before the records they fill go.
    delete m_produktParser;
    delete m_versionParser;
    delete m_downloadManager;
    qDeleteAll(m_incoming);
    qDeleteAll(m_produktMap);
    qDeleteAll(m_retired);
    delete m_selectWidget;
    // The widget is made without a parent. If another widget has adopted it, that one deletes it,
    // and a delete here would be the second.
    if (m_produktWidget && !m_produktWidget->parent())
        delete m_produktWidget;
}

void VLProduktManager2::initialize()
{
    checkForNewProduktlist();
}

QString VLProduktManager2::productListFile()
{
    PlattformFileStructure platform;
    platform.init();
    return platform.filePath(kProductListFile);
}

void VLProduktManager2::checkForNewProduktlist()
{
    // Clears what an earlier check left behind, so the method can be called again.
    m_listData.clear();
    m_listVersion.clear();
    m_newList = false;
    m_lastResort = false;
    m_startFromSavedList = false;
    m_inBackground = false;

    PlattformFileStructure platform;
    platform.init();
    QFile file(platform.filePath(kProductListFile));
    // Code 1 for an unreadable file and code 2 for unusable content both lead to a request for the
    // server's list.
    if (!file.open(QIODevice::ReadOnly)) {
        checkErrorCode(1);
        return;
    }
    m_listData = file.readAll();
    file.close();
    QDomDocument document;
    if (!document.setContent(m_listData) || document.documentElement().tagName() != QLatin1String("produkte")) {
        checkErrorCode(2);
        return;
    }
    m_listVersion = QStringLiteral("0.0.")
        + document.documentElement().firstChildElement(QStringLiteral("version")).text() + QStringLiteral(".0");
    // The saved list starts the product; the server is asked once the start has it, so a
    // server that takes the connection and never answers holds nothing up.
    m_startFromSavedList = true;
    get(9);
}

void VLProduktManager2::startBackgroundCheck()
{
    // Set before any worker is made: it decides which table a new product parser fills and which
    // method handles the codes.
    m_inBackground = true;
    versionParser()->addRequest(Request::get(5, QStringLiteral("0")));
    versionParser()->arm();
}

// Kind 9 parses the saved list held in m_listData, kind 7 asks the server for its list and kind 5
// for its version. Kinds 9 and 7 retire the records first, so that the parser fills an empty
// table.
void VLProduktManager2::get(int kind, const QString &param)
{
    switch (kind) {
    case 9:
        retireRecords();
        produktParser()->addData(m_listData);
        break;
    case 7:
        retireRecords();
        produktParser()->addRequest(Request::get(7, param));
        produktParser()->arm();
        break;
    case 5:
        versionParser()->addRequest(Request::get(5, param));
        versionParser()->arm();
        break;
    default:
        break;
    }
}

void VLProduktManager2::retireRecords()
{
    // The retired records live until the destructor, so pointers handed out earlier remain usable
    // after a new list.
    m_retired += m_produktMap.values();
    m_produktMap.clear();
}

VersionParser *VLProduktManager2::versionParser()
{
    if (!m_versionParser) {
        m_versionParser = new VersionParser;
        connect(m_versionParser, &Parser2::finishedAllRequests, this, &VLProduktManager2::slotWorkerFinished);
    }
    return m_versionParser;
}

// The table is chosen when the parser is made and not again. finish() deletes the workers before
// the background check for this reason: a parser left from the start would write into the table on
// display.
ProduktParser *VLProduktManager2::produktParser()
{
    if (!m_produktParser) {
        m_produktParser = new ProduktParser;
        // The background check must not touch the records the windows show.
        m_produktParser->setProductTable(m_inBackground ? &m_incoming : &m_produktMap);
        PlattformFileStructure platform;
        platform.init();
        m_produktParser->setListFile(platform.filePath(kProductListFile));
        connect(m_produktParser, &Parser2::finishedAllRequests, this, &VLProduktManager2::slotWorkerFinished);
    }
    return m_produktParser;
}

void VLProduktManager2::slotWorkerFinished(int code)
{
    checkErrorCode(code);
}

bool VLProduktManager2::isOnline() const
{
    // A check that has been set in m_onlineCheck replaces the real network test.
    return m_onlineCheck ? m_onlineCheck() : ConnectedNetwork().isConnectedToNetwork();
}

// One step of the load while a start waits for the list. Most branches begin the next request or
// parse, whose own code leads back here; code 12 finishes, and codes 4 to 6 for a local list end
// with signalProduktCode(1).
void VLProduktManager2::checkErrorCode(int code)
{
    m_lastCode = code;
    if (m_inBackground) {
        checkInBackground(code);
        return;
    }
    switch (code) {
    case 1:
    case 2:
        m_lastResort = true;
        // Treated as a new list, so its covers are fetched after the parse.
        m_newList = true;
        get(7);
        break;
    case 3:
        m_lastResort = false;
        get(9);
        break;
    case 4:
    case 5:
    case 6:
        // If the failed list was the local one, there is nothing left to fall back on, and the
        // listener gets code 1. After a failed server list the saved one is parsed instead.
        if (m_produktParser && m_produktParser->fromLocalFile) {
            m_lastResort = true;
            emit signalProduktCode(1);
        } else {
            m_lastResort = false;
            get(9);
        }
        break;
    case 7:
    case 8:
    case 9:
    case 11:
        m_lastResort = true;
        // The server's version is unknown, so the saved list is used and no covers are fetched.
        m_newList = false;
        get(9);
        break;
    case 10:
        // When online the server's list is requested even if its version is not newer; m_newList
        // then only decides about the covers.
        m_newList = VersionCheck::hasNewVersion(m_listVersion, versionParser()->version);
        get(isOnline() ? 7 : 9);
        break;
    case 12:
        finish();
        break;
    case 13:
        // The list is parsed. Covers are fetched for a new list only, and the return below leaves
        // code 12 to slotFinished(), after the last cover.
        if (m_newList) {
            m_coverQueue.clear();
            for (const ProductDetailInfo *record : qAsConst(m_produktMap)) {
                if (record && !record->thumbnail.isEmpty())
                    m_coverQueue << record->thumbnail;
            }
            if (!m_coverQueue.isEmpty()) {
                const QString folder = platformThemeFolder();
                QDir().mkpath(folder);
                downloadManager()->setDownloadDirectory(folder);
                downloadManager()->setTargetDirectory(folder);
                downloadCover(0);
                return;
            }
        }
        // With no covers to wait for, the load goes straight to its end.
        checkErrorCode(12);
        break;
    default:
        break;
    }
}

SimpleDownloadManager *VLProduktManager2::downloadManager()
{
    if (!m_downloadManager) {
        m_downloadManager = new SimpleDownloadManager;
        // The product server publishes no hash for covers; the name check stays.
        m_downloadManager->setHashRequired(false);
        connect(m_downloadManager, &SimpleDownloadManager::signalDownloadComplete, this,
                &VLProduktManager2::slotFinished);
    }
    return m_downloadManager;
}

void VLProduktManager2::releaseDownloadManager()
{
    // slotFinished() calls this while the manager's own signal may still be running, so the object
    // must not be deleted at once. The null pointer makes downloadManager() create a new one next
    // time.
    if (m_downloadManager)
        m_downloadManager->deleteLater();
    m_downloadManager = nullptr;
}

QString VLProduktManager2::coverFileName(const QUrl &url)
{
    // The name becomes a path in the shared theme folder: a plain picture name only.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._-]+\\.(png|jpg|jpeg)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Decoded before the last part is taken, so an encoded slash also separates: a path ending in
    // "a%2Fb.png" gives "b.png". A name such as "my cover.png" fails the pattern because of the
    // space and gives an empty string.
    const QString name = QFileInfo(url.path(QUrl::FullyDecoded)).fileName();
    if (name == QLatin1String(".") || name == QLatin1String("..") || !plain.match(name).hasMatch())
        return QString();
    return name;
}

// Needs a usable picture name and either https, or http if the content server's own address is
// http too. Other schemes are refused.
bool VLProduktManager2::acceptableCoverUrl(const QUrl &url)
{
    if (!url.isValid() || coverFileName(url).isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http")
        && QUrl(ContentServer::baseUrl()).scheme().toLower() == QLatin1String("http");
}

void VLProduktManager2::downloadCover(int index)
{
    // value() gives an empty string for an index outside the queue, and the resulting url is then
    // refused.
    const QUrl url(m_coverQueue.value(index));
    if (!acceptableCoverUrl(url)) {
        // Counts as a failed download: the queue goes on, after this call has returned.
        QMetaObject::invokeMethod(
            this, [this, index] { slotFinished(index, QByteArray()); }, Qt::QueuedConnection);
        return;
    }
    // The index comes back with the completion signal and tells slotFinished() where the queue
    // stands.
    downloadManager()->slotDownload(url, index);
}

// Moves the queue on after each cover, loaded or not; the bytes are ignored because applyCovers()
// looks for the file on disk. With three covers, indexes 0 and 1 request the next one, and index 2
// clears the queue and reports code 12.
void VLProduktManager2::slotFinished(int index, const QByteArray &)
{
    // Also drops a late report that arrives after the queue has been cleared.
    if (index < 0 || index >= m_coverQueue.size())
        return;
    if (index + 1 >= m_coverQueue.size()) {
        m_coverQueue.clear();
        releaseDownloadManager();
        checkErrorCode(12);
        return;
    }
    // A newly made manager knows no folders yet, so both are set again.
    if (!m_downloadManager) {
        const QString folder = platformThemeFolder();
        downloadManager()->setDownloadDirectory(folder);
        downloadManager()->setTargetDirectory(folder);
    }
    downloadCover(index + 1);
}

// Handles the same codes while the product is already in use. A failure must not disturb the list
// on display, so these branches end the check instead of falling back to another source.
void VLProduktManager2::checkInBackground(int code)
{
    switch (code) {
    case 10:
        // The list is requested even without a newer version, because code 13 also compares its
        // content with the records in use.
        m_newList = VersionCheck::hasNewVersion(m_listVersion, versionParser()->version);
        if (!isOnline()) {
            endBackgroundCheck(QStringLiteral("offline"));
            break;
        }
        produktParser()->addRequest(Request::get(7, QString()));
        produktParser()->arm();
        break;
    case 13:
        // An equal version alone does not end the check; a changed title under the same version is
        // still taken.
        if (!m_newList && !incomingListDiffers()) {
            endBackgroundCheck(QStringLiteral("the server's list is the one in use"));
            break;
        }
        takeIncomingList();
        break;
    case 12:
        // Finishes much like finish(), but with signalProduktListUpdated instead of
        // signalProduktCode(2), so listeners can tell a renewed list from the end of the first
        // load.
        applyCovers();
        releaseDownloadManager();
        deleteWorkers();
        m_inBackground = false;
        Application::wLog(Log::Info, QStringLiteral("The content server's product list was taken."));
        emit signalProduktListUpdated();
        break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 11:
        // The list in use stays; the next start asks again.
        endBackgroundCheck(QStringLiteral("code %1").arg(code));
        break;
    default:
        break;
    }
}

bool VLProduktManager2::incomingListDiffers() const
{
    // Different product ids settle it at once. The loop below can then pair the records by id and
    // compare the listed fields only.
    if (m_incoming.keys() != m_produktMap.keys())
        return true;
    for (auto it = m_incoming.cbegin(); it != m_incoming.cend(); ++it) {
        const ProductDetailInfo *now = m_produktMap.value(it.key());
        const ProductDetailInfo *next = it.value();
        if (!now || !next || now->title != next->title || now->description != next->description
            || now->thumbnail != next->thumbnail || now->regionalPart != next->regionalPart
            || now->language != next->language || now->atlasId != next->atlasId)
            return true;
    }
    return false;
}

void VLProduktManager2::takeIncomingList()
{
    // Retiring empties the table, so the swap leaves m_incoming empty and no record belongs to
    // both.
    retireRecords();
    m_produktMap.swap(m_incoming);
    m_coverQueue.clear();
    // If only the content changed and not the version, no covers are downloaded and applyCovers()
    // works with the files already there.
    if (m_newList) {
        for (const ProductDetailInfo *record : qAsConst(m_produktMap)) {
            if (record && !record->thumbnail.isEmpty())
                m_coverQueue << record->thumbnail;
        }
    }
    if (m_coverQueue.isEmpty()) {
        checkErrorCode(12);
        return;
    }
    const QString folder = platformThemeFolder();
    QDir().mkpath(folder);
    downloadManager()->setDownloadDirectory(folder);
    downloadManager()->setTargetDirectory(folder);
    downloadCover(0);
}

void VLProduktManager2::endBackgroundCheck(const QString &reason)
{
    // These records never reached the table in use, so they can be deleted here instead of being
    // retired.
    qDeleteAll(m_incoming);
    m_incoming.clear();
    releaseDownloadManager();
    deleteWorkers();
    m_inBackground = false;
    Application::wLog(Log::Info, QStringLiteral("Product list check ended without a new list: %1.").arg(reason));
}

void VLProduktManager2::deleteWorkers()
{
    // Their reports arrived queued, so both workers are idle and may go from here.
    delete m_produktParser;
    // The null pointers make the accessors create fresh workers for the next check.
    m_produktParser = nullptr;
    delete m_versionParser;
    m_versionParser = nullptr;
}

void VLProduktManager2::applyCovers()
{
    const QString folder = platformThemeFolder();
    // Cover width in pixels, cut to a whole number: 96 at scale 1.5. The height follows the
    // picture's proportions.
    const int width = int(64 * StyleServices::currentScale());
    for (ProductDetailInfo *record : qAsConst(m_produktMap)) {
        if (!record)
            continue;
        const QString name = record->thumbnail.isEmpty() ? QString() : coverFileName(QUrl(record->thumbnail));
        const QString file = folder + QDir::separator() + name;
        // No usable name, no file and an unreadable picture all lead to a null pixmap, and the
        // record then gets the default cover.
        const QPixmap cover = name.isEmpty() || !QFileInfo(file).isFile() ? QPixmap() : QPixmap(file);
        record->cover = cover.isNull() ? defaultCover() : cover.scaledToWidth(width, Qt::SmoothTransformation);
    }
    // A new list brings new record objects, so the mark of the chosen product has to be set again.
    // A product that is no longer listed gets none.
    if (ProductDetailInfo *current = pdi(m_currentProdukt))
        current->active = true;
}

void VLProduktManager2::finish()
{
    applyCovers();
    releaseDownloadManager();
    deleteWorkers();
    // The list's bytes are no longer needed; m_listVersion stays, because the background check
    // compares it with the server's version.
    m_listData.clear();
    // Read and cleared before the signal, so that nothing the listeners do can change whether the
    // server is asked. They get the list first, and the check begins when they return.
    const bool askServer = m_startFromSavedList;
    m_startFromSavedList = false;
    emit signalProduktCode(2);
    if (askServer)
        startBackgroundCheck();
}

QPixmap VLProduktManager2::defaultCover()
{
    if (!m_images)
        m_images = std::make_unique<VLPsdManager>();
    return m_images->icon(PSD_DEFAULTCOVER);
}

// Adds the products of the document to the table without emptying it. False means that the bytes
// are no product list, and the table is then untouched; a valid list without products returns
// true.
bool VLProduktManager2::readProduktList(const QByteArray &bytes)
{
    QDomDocument document;
    if (bytes.isEmpty() || !document.setContent(bytes))
        return false;
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("produkte"))
        return false;
    for (QDomElement element = root.firstChildElement(QStringLiteral("produkt")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("produkt"))) {
        ProductDetailInfo *record = ProduktParser::parseProdukt(element);
        // For a repeated product id the later entry wins and the earlier record is freed. take()
        // gives null for an unknown id, and deleting null does nothing.
        delete m_produktMap.take(record->productId);
        m_produktMap.insert(record->productId, record);
    }
    return true;
}

void VLProduktManager2::deinitialize()
{
    if (m_produktParser)
        m_produktParser->deinitialize();
    if (m_versionParser)
        m_versionParser->deinitialize();
}

void VLProduktManager2::restoreData()
{
    m_currentProdukt = m_settings->value(QStringLiteral("id"), QString()).toString();
}

void VLProduktManager2::saveData()
{
    // An id that is not in the current list is stored as empty, so the settings name a listed
    // product or none.
    const ProductDetailInfo *current = pdi(m_currentProdukt);
    m_settings->setValue(QStringLiteral("id"), current ? current->productId : QString());
}

void VLProduktManager2::retranslateUi()
{
    if (m_selectWidget)
        m_selectWidget->retranslateUi();
    if (m_produktWidget)
        m_produktWidget->retranslateUi();
}

ProductDetailInfo *VLProduktManager2::pdi(const QString &id) const
{
    // Null for an empty id as well as for an unknown one, so callers have to test the result.
    return id.isEmpty() ? nullptr : m_produktMap.value(id);
}

QString VLProduktManager2::titel(const QString &id) const
{
    const ProductDetailInfo *record = pdi(id);
    return record ? record->title : QString();
}

ProductDetailInfo *VLProduktManager2::pdiFromAId(const QString &atlasId) const
{
    if (atlasId.isEmpty())
        return nullptr;
    // If several products share an atlas id, the first one in the table's order is returned.
    for (ProductDetailInfo *record : m_produktMap) {
        if (record && record->atlasId == atlasId)
            return record;
    }
    return nullptr;
}

QString VLProduktManager2::pIdFromAId(const QString &atlasId) const
{
    const ProductDetailInfo *record = pdiFromAId(atlasId);
    return record ? record->productId : QString();
}

QString VLProduktManager2::titelFromAId(const QString &atlasId) const
{
    const ProductDetailInfo *record = pdiFromAId(atlasId);
    return record ? record->title : QString();
}

void VLProduktManager2::setActivePdi(const QString &id)
{
    // Marks the matching record and unmarks the others; an id that is not listed leaves no product
    // active.
    for (ProductDetailInfo *record : qAsConst(m_produktMap)) {
        if (record)
            record->active = record->productId == id;
    }
}

QString VLProduktManager2::getActivePdi() const
{
    for (const ProductDetailInfo *record : m_produktMap) {
        if (record && record->active)
            return record->productId;
    }
    return QString();
}

ProduktWidget2 *VLProduktManager2::produktWidget()
{
    if (!m_produktWidget) {
        m_produktWidget = new ProduktWidget2(nullptr, this);
        m_produktWidget->setDefaultCover(defaultCover());
    }
    return m_produktWidget;
}

VLProduktSelectWidget *VLProduktManager2::ps()
{
    if (!m_selectWidget) {
        m_selectWidget = new VLProduktSelectWidget;
        // Both widgets work on the one product widget that start(), apply() and highlight() use as
        // well.
        m_selectWidget->setProduktWidget(produktWidget());
        connect(m_selectWidget, &VLProduktSelectWidget::signalNetwork, this, &VLProduktManager2::signalNetwork);
        // The close signal is linked only if this manager's parent is the platform; with another
        // parent or none the cast gives null.
        if (auto *platform = qobject_cast<VLPlattform2 *>(parent()))
            connect(m_selectWidget, &VLProduktSelectWidget::signalClose, platform, &VLPlattform2::slotExitApplication);
    }
    return m_selectWidget;
}

Produktansicht *VLProduktManager2::activPa() const
{
    return m_produktWidget ? m_produktWidget->produktAnsicht(QString()) : nullptr;
}

bool VLProduktManager2::start(const QString &id)
{
    return produktWidget()->start(id);
}

void VLProduktManager2::apply(const QString &id)
{
    produktWidget()->apply(id);
}

void VLProduktManager2::highlight(const QString &id)
{
    produktWidget()->highlight(id);
}

void VLProduktManager2::reset(const QString &id)
{
    // Unlike start(), apply() and highlight(), this does not create the widget: without one there
    // is nothing to reset.
    if (m_produktWidget)
        m_produktWidget->reset(id);
}

void VLProduktManager2::startAnimation(const QString &id)
{
    if (m_produktWidget)
        m_produktWidget->startAnimation(id);
}

void VLProduktManager2::slotButtonClicked(const QString &id, int kind)
{
    // Kind 3 selects a product, kind 4 selects and starts it; other kinds change nothing.
    if (kind != 3 && kind != 4)
        return;
    // The choice is recorded before signalStart, so a listener that asks for the active product
    // gets the new one.
    setActivePdi(id);
    m_currentProdukt = id;
    if (kind == 4)
        emit signalStart();
}
