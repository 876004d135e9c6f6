/*
 * Loads a product's catalogue into in-memory tables and answers questions about its maps, themes
 * and pages from them. A load empties the tables, reads the catalogue file and passes the bytes to
 * a parser with its own thread; the parser's queued report then ends the load and announces it.
 * Lookups go through the id without its "#" suffix, and file questions join the tables to the
 * paths the product supplies. The product therefore has to be set before a load, and the tables
 * left alone until the finished signal. Favourites and history live beside the tables and reach
 * the settings only through saveData.
 */
#include "VLMapManager.h"

#include "CPictureContainer.h"
#include "KartenParser.h"
#include "MapExt.h"
#include "MapInfoExt.h"
#include "ProduktFileStructure.h"
#include "SeitenInfo.h"
#include "Settings.h"
#include "VLSgInfo.h"
#include "VLVzInfo.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPolygonF>
#include <QTextDocument>
#include <QTextStream>

#include <algorithm>

namespace {

constexpr int kCatalogueFile = 8;
// The one kind that get() acts on; other values return without any signal.
constexpr int kLoadCatalogue = 10;
constexpr int kHistoryLength = 10;

const char *const kNoSubTheme = "Kein Unterthema vorhanden";

QString noSubTheme()
{
    // Translated at each call, so the text follows the translator installed at that moment.
    return QCoreApplication::translate("VLMapManager", kNoSubTheme);
}

// Key of the placeholder entry that init() registers. It is no real map: allMapId() and the
// history leave it out, and availability() reports it as present without looking at files.
const QString kDefault = QStringLiteral("default");

} // namespace

// The search base receives this before the members below exist, so its constructor may keep the
// pointer but must not use the tables through it.
VLMapManager::VLMapManager()
    : VLMapSuche(this)
    , m_settings(new Settings(QStringLiteral("maps")))
{
    m_variantenTypen.insert(QStringLiteral("ueberblendbar"), 0);
    m_variantenTypen.insert(QStringLiteral("vertikal"), 1);
    m_variantenTypen.insert(QStringLiteral("horizontal"), 2);
    // These names are translated once, here; a translator installed later does not change them.
    m_kategorieNamen.insert(MapHas3D, tr("3D Karten"));
    m_kategorieNamen.insert(MapLinkCoach, tr("Velmora Coach"));
    m_kategorieNamen.insert(MapAufgaben, tr("Aufgaben"));
}

VLMapManager::~VLMapManager()
{
    // The parse has to end first, because it writes the entries that the next lines delete.
    stopParser();
    cleanUp();
    qDeleteAll(m_tables.seitenInfos);
    delete m_settings;
}

// The hooks capture the bare pointers, so both tables must outlive their use here or be replaced
// by null, which clears the hook again. Nothing locks the hooks, so exchange them only while no
// parse is running.
void VLMapManager::setCategoryTables(VLVzInfo *categories, VLSgInfo *groups)
{
    m_categories = categories;
    m_groups = groups;
    if (categories)
        setVzKeyFrom([categories](const QString &name) { return categories->keyFrom(name); });
    else
        setVzKeyFrom({});
    if (groups)
        setSgMarkUsed([groups](int group) { groups->markUsed(group); });
    else
        setSgMarkUsed({});
}

QString VLMapManager::atlasId() const
{
    return m_files ? m_files->atlasId() : QString();
}

// "abc#3.2" gives "abc"; an id without "#" comes back unchanged, and one that begins with "#"
// gives an empty text.
QString VLMapManager::cut(const QString &id)
{
    const int hash = id.indexOf(QLatin1Char('#'));
    return hash < 0 ? id : id.left(hash);
}

// Key of the two map lists by theme: main 3 and sub 2 give "3.2". Filling and reading must both
// use this form.
QString VLMapManager::entryKey(int main, int sub)
{
    return QStringLiteral("%1.%2").arg(main).arg(sub);
}

void VLMapManager::stopParser()
{
    if (!m_parser)
        return;
    // A parse still running writes the tables: it stops at its next check, and its
    // thread ends before the tables are touched again.
    m_parser->setRunning(false);
    // This must follow setRunning(false), which lets a running parse leave early instead of being
    // waited for to its end.
    m_parser->deinitialize();
    delete m_parser;
    m_parser = nullptr;
    // Its report may be on its way: it belongs to a load that has ended.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
}

// Pointers handed out by mapInfoExt() end here, so callers must not keep them across a load.
// Clearing the map afterwards keeps later lookups from finding deleted entries.
void VLMapManager::cleanUp()
{
    for (MapInfoExt *entry : qAsConst(m_tables.mapInfos))
        delete entry;
    m_tables.mapInfos.clear();
}

void VLMapManager::clearTables()
{
    cleanUp();
    m_tables.tksThemen.clear();
    m_tables.tksUnterthemen.clear();
    m_tables.tksMapIds.clear();
    m_tables.stichworte.clear();
    m_tables.vzDoppelseiten.clear();
    m_tables.vzThemen.clear();
    m_tables.vzUnterthemen.clear();
    m_tables.vzMapIds.clear();
    // Changes to favourites and history that saveData() has not written are lost here, since
    // init() then reads the stored lists again.
    m_favoriten.clear();
    m_verlauf.clear();
    qDeleteAll(m_tables.seitenInfos);
    m_tables.seitenInfos.clear();
    // Forgetting the page id along with its frames makes the next request read the files of the
    // newly loaded product, even for the same page.
    m_mapRectSeitenId.clear();
    m_mapRectCache.clear();
}

void VLMapManager::init()
{
    // Stopping comes before clearing, as a running parse would write into tables that are being
    // emptied.
    stopParser();
    clearTables();
    auto *placeholder = new MapInfoExt;
    placeholder->digiId = kDefault;
    m_tables.mapInfos.insert(kDefault, placeholder);
    // The table holds only the placeholder at this point, so this merely copies its digiId to id.
    setMapInfoFromPelto(&m_tables.mapInfos);
    get(kLoadCatalogue);
    restoreData();
}

void VLMapManager::get(int kind)
{
    if (kind != kLoadCatalogue)
        return;
    // Without a product the path is empty and opening fails; the load then finishes with no
    // unreadable report, as there is no file to name.
    QFile file(m_files ? m_files->filePath(kCatalogueFile) : QString());
    if (!file.open(QIODevice::ReadOnly)) {
        // Stopping before the signals makes isLoading() false by the time receivers hear that the
        // load has finished.
        stopParser();
        if (m_files)
            emit signalCatalogueUnreadable(file.fileName());
        emit signalMapManagerFinished();
        return;
    }
    const QByteArray bytes = file.readAll();
    // A folder of that name opens but gives no bytes.
    const bool readable = file.error() == QFileDevice::NoError;
    file.close();
    if (!readable) {
        stopParser();
        emit signalCatalogueUnreadable(file.fileName());
        emit signalMapManagerFinished();
        return;
    }
    if (!m_parser) {
        m_parser = new KartenParser(this);
        // The queued connection runs the slot from the manager's event loop and not inside the
        // parser's own emit, which is what allows the slot to delete the parser.
        connect(m_parser, &Parser2::finishedAllRequests, this, &VLMapManager::slotWorkerFinished,
                Qt::QueuedConnection);
    }
    m_parser->addData(bytes);
}

void VLMapManager::slotWorkerFinished(int code)
{
    // Only these three codes end a load; any other leaves the parser in place and the load open.
    if (code != 1 && code != 2 && code != 4)
        return;
    stopParser();
    // Code 2: the bytes are no catalogue (cut, garbage or another document).
    if (code == 2 && m_files)
        emit signalCatalogueUnreadable(m_files->filePath(kCatalogueFile));
    emit signalMapManagerFinished();
}

// Derives the general fields and the file paths of each entry from its catalogue fields. Null
// entries are skipped, and the placeholder gets its id but no paths. Without a product the path
// fields stay as they were.
void VLMapManager::setMapInfoFromPelto(QMap<QString, MapInfoExt *> *table)
{
    for (auto it = table->begin(); it != table->end(); ++it) {
        MapInfoExt *entry = it.value();
        if (!entry)
            continue;
        entry->id = entry->digiId;
        if (entry->id == kDefault)
            continue;
        const QString &id = entry->id;
        entry->chapter = entry->hauptThema;
        entry->subChapter = entry->unterThema;
        entry->path = id + QLatin1Char('/');
        // The qualified name writes the title field of the base class, while the plain name reads
        // the one seen through MapInfoExt.
        entry->MapInfo::titel = entry->titel;
        entry->page = entry->seite;
        if (!m_files)
            continue;
        entry->idxFile = m_files->mapFilePath(id, MapFileStructure::PictureContainer);
        entry->iniFile = m_files->mapFilePath(id, MapFileStructure::DescriptionFile);
        entry->layerPath = m_files->mapFilePath(id, MapFileStructure::LayerDescription);
        entry->legendePath = m_files->mapFilePath(id, MapFileStructure::LegendContainer);
        entry->lessonPath = m_files->mapFilePath(id, MapFileStructure::LessonFolder);
    }
}

void VLMapManager::deinitialize()
{
    // The parser object stays, so isLoading() keeps answering true until stopParser() deletes it.
    if (m_parser)
        m_parser->deinitialize();
}

MapInfoExt *VLMapManager::mapInfoExt(const QString &id) const
{
    if (id.isEmpty())
        return nullptr;
    // value() answers null for an unknown id and, unlike operator[], adds no empty entry to the
    // table.
    return m_tables.mapInfos.value(cut(id));
}

bool VLMapManager::getStatus(const QString &id, Map_Enum flag) const
{
    const MapInfoExt *entry = mapInfoExt(id);
    return entry && entry->flag(flag);
}

QStringList VLMapManager::getMapIdList(QFlags<Map_Enum> flags) const
{
    QStringList ids;
    // Only the flags decide here; the placeholder is not left out by name as it is in allMapId().
    for (const MapInfoExt *entry : m_tables.mapInfos) {
        if (entry && entry->flag(flags))
            ids << entry->digiId;
    }
    return ids;
}

QStringList VLMapManager::allMapId() const
{
    QStringList ids = m_tables.mapInfos.keys();
    ids.removeAll(kDefault);
    return ids;
}

QString VLMapManager::titelFrom(const QString &id) const
{
    const MapInfoExt *entry = mapInfoExt(id);
    return entry ? entry->titel : QString();
}

QString VLMapManager::titelExtFrom(const QString &id) const
{
    const MapInfoExt *entry = mapInfoExt(id);
    const int page = entry ? entry->seitenNummer : -1;
    const QString figure = entry ? entry->abbildung : QString();
    // The two-argument arg() fills both places in one pass, so a percent sign in the page text
    // cannot be taken for the second placeholder. An unknown id goes through the same format with
    // page -1 and an empty figure.
    return titelFrom(id) + MapExt::getMapFormatString().arg(MapExt::getPageStr(page), figure);
}

QString VLMapManager::unterThemaFrom(const QString &id) const
{
    const MapInfoExt *entry = mapInfoExt(id);
    return entry ? entry->unterThema : QString();
}

QString VLMapManager::getSeitenIdFrom(const QString &id) const
{
    const MapInfoExt *entry = mapInfoExt(id);
    return entry ? entry->seitenId : QString();
}

SeitenInfo *VLMapManager::getSeitenInfo(const QString &pageId) const
{
    return pageId.isEmpty() ? nullptr : m_tables.seitenInfos.value(pageId);
}

QString VLMapManager::getSeitenTitel(const QString &pageId) const
{
    const SeitenInfo *page = getSeitenInfo(pageId);
    return page ? page->titel : QString();
}

QStringList VLMapManager::seitenIdList() const
{
    return m_tables.seitenInfos.keys();
}

bool VLMapManager::isSeitenId(const QString &id)
{
    // Only the count of parts matters: "a_b_c" passes, and so does any other text with exactly two
    // underscores, even with empty parts between them.
    return id.split(QLatin1Char('_')).size() == 3;
}

QStringList VLMapManager::doppelseiten(int vz) const
{
    // Pages count only for a theme that has a title; a number missing from the themes gives an
    // empty list even if pages are filed under it.
    if (!m_tables.vzThemen.contains(vz))
        return QStringList();
    return m_tables.vzDoppelseiten.value(vz);
}

QString VLMapManager::themaVZ(int vz) const
{
    return m_tables.vzThemen.value(vz);
}

QString VLMapManager::themaTKS(int tks) const
{
    return m_tables.tksThemen.value(tks);
}

QStringList VLMapManager::vzUnterthemaList(int vz) const
{
    if (!m_tables.vzThemen.contains(vz))
        return QStringList();
    const QStringList list = m_tables.vzUnterthemen.value(vz);
    // A known theme without sub-themes gives a list of one notice text, so a caller must not take
    // every line for a real sub-theme. An unknown theme gives an empty list.
    return list.isEmpty() ? QStringList{noSubTheme()} : list;
}

QStringList VLMapManager::unterthemaList(int tks) const
{
    if (!m_tables.tksThemen.contains(tks))
        return QStringList();
    const QStringList list = m_tables.tksUnterthemen.value(tks);
    if (!list.isEmpty())
        return list;
    // Contents themes show the notice only if maps are filed directly under sub number 1: for
    // theme 4 the key "4.1" decides. With no maps there the list stays empty.
    return mapIdListFromTKSId(tks, 1).isEmpty() ? QStringList() : QStringList{noSubTheme()};
}

QString VLMapManager::unterthemaVZ(int vz, int n) const
{
    const QStringList list = m_tables.vzUnterthemen.value(vz);
    // The theme itself is not checked, so an unknown number also gives the notice.
    if (list.isEmpty())
        return noSubTheme();
    return list.value(n);
}

QString VLMapManager::unterthemaTKS(int tks, int n) const
{
    const QStringList list = m_tables.tksUnterthemen.value(tks);
    if (list.isEmpty())
        return noSubTheme();
    // Sub-themes are counted from 1 here: n = 1 reads list index 0. An index past the end gives an
    // empty text, because value() checks the range.
    return n >= 1 ? list.value(n - 1) : QString();
}

QStringList VLMapManager::mapIdListFromVZId(int main, int sub) const
{
    return m_tables.vzMapIds.value(entryKey(main, sub));
}

QStringList VLMapManager::mapIdListFromTKSId(int main, int sub) const
{
    return m_tables.tksMapIds.value(entryKey(main, sub));
}

QMap<QString, MapRect> VLMapManager::getMapRectInfo(const QString &pageId)
{
    if (pageId == m_mapRectSeitenId)
        return m_mapRectCache;
    // The page id is stored before anything is read, so an empty result from a file that could not
    // be opened is also kept, until another page is asked for or a load clears it.
    m_mapRectSeitenId = pageId;
    m_mapRectCache.clear();
    if (!m_files)
        return m_mapRectCache;
    QFile file(m_files->seitenFilePath(pageId, MapFileStructure::PageFrameFile));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return m_mapRectCache;
    const QString picture = m_files->seitenFilePath(pageId, MapFileStructure::PagePicture);
    QTextStream in(&file);
    float drawingWidth = 0;
    float drawingHeight = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1Char('#')))
            continue;
        // Fields are separated by tabs. An SVG line holds the drawing width and height, a FRAME
        // line the map id followed by "x,y" points.
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (line.startsWith(QLatin1String("SVG"))) {
            // A line without both numbers changes nothing.
            if (fields.size() >= 3) {
                // The size applies to the FRAME lines after it, so it has to stand before them.
                // Text that is no number reads as 0, and frames under such a size are skipped.
                drawingWidth = fields.at(1).toFloat();
                drawingHeight = fields.at(2).toFloat();
            }
            continue;
        }
        if (!line.startsWith(QLatin1String("FRAME")) || fields.size() < 2 || fields.at(1).isEmpty())
            continue;
        // Without a drawing size the outline cannot be scaled to the picture.
        if (!(drawingWidth > 0) || !(drawingHeight > 0))
            continue;
        // Without the page picture there is nothing to scale to, so the frame is left out
        // altogether.
        if (!QFileInfo::exists(picture))
            continue;
        MapRect frame;
        frame.mapId = fields.at(1);
        frame.pageId = pageId;
        frame.title = titelFrom(frame.mapId);
        frame.drawingWidth = drawingWidth;
        frame.drawingHeight = drawingHeight;
        int width = 0;
        int height = 0;
        Tile::CPictureContainer().GetOrigDim(QFile::encodeName(picture).constData(), &width, &height);
        // Factor from drawing units to picture pixels: a picture 1200 wide for a drawing 600 wide
        // gives 2, so an x of 10 becomes 20. Width and height are scaled separately.
        const float sx = float(double(width) / double(drawingWidth));
        const float sy = float(double(height) / double(drawingHeight));
        QPolygonF outline;
        // Points start at field 2, after the tag and the map id.
        for (int i = 2; i < fields.size(); ++i) {
            const QStringList xy = fields.at(i).split(QLatin1Char(','));
            // An empty field, or one without both coordinates, is no point.
            if (fields.at(i).isEmpty() || xy.size() < 2)
                continue;
            const float x = xy.at(0).toFloat() * sx;
            const float y = xy.at(1).toFloat() * sy;
            frame.points.append(qMakePair(x, y));
            outline << QPointF(x, y);
        }
        // A frame without usable points keeps its default rectangle but still enters the table.
        if (!outline.isEmpty()) {
            const QRectF box = outline.boundingRect();
            frame.rect = RectangleF(float(box.x()), float(box.y()), float(box.width()), float(box.height()));
        }
        frame.available = !isMissing(frame.mapId);
        // A second frame for the same map id on the page replaces the first.
        m_mapRectCache.insert(frame.mapId, frame);
    }
    return m_mapRectCache;
}

// "abc#3.12" gives main 3 and sub 12. Only the form is checked, with exactly one "#" and one "."
// after it; a part that is no number comes out as 0 and the result is still true.
bool VLMapManager::htutId(const QString &id, int *main, int *sub)
{
    const QStringList parts = id.split(QLatin1Char('#'));
    if (parts.size() != 2)
        return false;
    const QStringList numbers = parts.at(1).split(QLatin1Char('.'));
    if (numbers.size() != 2)
        return false;
    *main = numbers.at(0).toInt();
    *sub = numbers.at(1).toInt();
    return true;
}

VLMapManager::Availability VLMapManager::availability(const QString &id) const
{
    if (id.isEmpty() || id == kDefault || !m_files)
        return Availability::Present;
    // The archive is asked for first, so a map with both an archive and an unpacked folder counts
    // as packed.
    const QString archive = m_files->mapFilePath(cut(id), MapFileStructure::MapArchive);
    if (!archive.isEmpty() && QFileInfo::exists(archive))
        return Availability::Packed;
    const QString folder = m_files->mapFilePath(cut(id), MapFileStructure::MapFolder);
    return folder.isEmpty() || !QFileInfo::exists(folder) ? Availability::Missing : Availability::Present;
}

QStringList VLMapManager::missingMaps() const
{
    QStringList ids;
    // Each map costs up to two file system checks, so the time grows with the size of the
    // catalogue.
    for (const QString &id : allMapId()) {
        if (isMissing(id))
            ids << id;
    }
    return ids;
}

QMap<QString, QString> VLMapManager::mapVersions(bool) const
{
    QMap<QString, QString> versions;
    for (const MapInfoExt *entry : m_tables.mapInfos) {
        // Entries without a description path, the placeholder among them, or without the file
        // itself do not appear in the result.
        if (!entry || entry->iniFile.isEmpty() || !QFileInfo::exists(entry->iniFile))
            continue;
        QString line = versionLine(entry->iniFile);
        // "VERSION", a tab and "12" leave "12"; a line without that tab stays whole.
        line.remove(QStringLiteral("VERSION\t"));
        versions.insert(entry->id, line);
    }
    return versions;
}

// Gives the whole first line that contains "VERSION" anywhere, not just at its start; an empty
// text means no such line or an unreadable file.
QString VLMapManager::versionLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    // Set before the first read, because the stream would otherwise decode the text with the
    // system's locale.
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.contains(QLatin1String("VERSION")))
            return line;
    }
    return QString();
}

namespace {

// True when a rich-text document would show `text` unchanged: no tag, no entity, no
// whitespace to collapse and no character the document turns into another. Most catalogue
// texts are such, and building a document for each of them made up most of a load.
bool readsAsItself(const QString &text)
{
    // Comes first because front() and back() may not be called on an empty string.
    if (text.isEmpty())
        return true;
    // HTML drops spaces at either end, so such a text would come back shorter.
    if (text.front() == QLatin1Char(' ') || text.back() == QLatin1Char(' '))
        return false;
    QChar previous;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x20 || u == '<' || u == '&' || u == 0x7f)
            return false;
        // Catches other spaces such as the no-break space, which toPlainText() turns into an
        // ordinary one.
        if (c.isSpace() && u != ' ')
            return false;
        if (u == ' ' && previous == QLatin1Char(' '))
            return false;
        // The document's own object, frame and paragraph marks.
        if (u == 0xfffc || u == 0xfdd0 || u == 0xfdd1 || u == 0xfeff)
            return false;
        // The loop sees single UTF-16 units, so half of a surrogate pair cannot be judged and the
        // text goes to the document. A needless false costs only time, while a wrong true would
        // alter the result.
        if (c.isSurrogate() || c.category() == QChar::Other_NotAssigned || c.category() == QChar::Other_Format)
            return false;
        previous = c;
    }
    return true;
}

} // namespace

QString VLMapManager::getPlainText(const QString &html)
{
    if (readsAsItself(html))
        return html;
    QString text = html;
    text.replace(QStringLiteral("&#150;"), QStringLiteral("-"));
    // Plain text loses the subscript format, so the 2 is exchanged for the subscript character
    // first: "CO<sub>2</sub>" keeps its small 2 and does not end as "CO2".
    text.replace(QStringLiteral("<sub>2</sub>"), QStringLiteral("&#8322;"));
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// "A", "B" and "C" give "A - B | C". Without a title the subtitle takes its place, giving "B | C",
// and a lone variant subtitle stands without a separator.
QString VLMapManager::getKartentitel(const QString &title, const QString &subtitle, const QString &variantSubtitle)
{
    QString result;
    if (!title.isEmpty()) {
        result = title;
        if (!subtitle.isEmpty())
            result += QStringLiteral(" - ") + subtitle;
        if (!variantSubtitle.isEmpty())
            result += QStringLiteral(" | ") + variantSubtitle;
    } else if (subtitle.isEmpty()) {
        result = variantSubtitle;
    } else {
        result = subtitle;
        if (!variantSubtitle.isEmpty())
            result += QStringLiteral(" | ") + variantSubtitle;
    }
    return result;
}

void VLMapManager::addToFavoriten(const QString &id)
{
    const QString mapId = cut(id);
    // A map already listed changes nothing and sends no signal.
    if (m_favoriten.contains(mapId))
        return;
    m_favoriten << mapId;
    // The whole list is regrouped at each addition. The map orders the pages by id as text, and
    // each page's maps are then sorted by figure; favourites without a known page share the empty
    // page id and come first.
    QMap<QString, QStringList> byPage;
    for (const QString &favourite : qAsConst(m_favoriten))
        byPage[getSeitenIdFrom(favourite)] << favourite;
    m_favoriten.clear();
    for (auto it = byPage.cbegin(); it != byPage.cend(); ++it)
        m_favoriten << sortAbbildung(it.value());
    emit signalFavoritenChanged();
}

void VLMapManager::removeFromFavoriten(const QString &id)
{
    m_favoriten.removeAll(cut(id));
    // Sent even if the id was not in the list.
    emit signalFavoritenChanged();
}

bool VLMapManager::isFavorit(const QString &id) const
{
    return m_favoriten.contains(cut(id));
}

void VLMapManager::addToVerlauf(const QString &id)
{
    const QString mapId = cut(id);
    if (mapId == kDefault)
        return;
    // Dropping the oldest entry before adding keeps a full history at ten. An id may stand in it
    // more than once; removeFromVerlauf() takes out every occurrence.
    if (m_verlauf.size() >= kHistoryLength)
        m_verlauf.removeLast();
    m_verlauf.prepend(mapId);
    emit signalVerlaufChanged();
}

void VLMapManager::removeFromVerlauf(const QString &id)
{
    m_verlauf.removeAll(cut(id));
    emit signalVerlaufChanged();
}

void VLMapManager::restoreData()
{
    if (!m_settings)
        return;
    // Both lists are kept under the atlas id, so the product must be the same here as when they
    // were saved.
    m_settings->beginGroup(atlasId());
    m_favoriten = m_settings->value(QStringLiteral("favoriten")).toStringList();
    m_verlauf = m_settings->value(QStringLiteral("verlauf")).toStringList();
    // Removes the placeholder from stored histories, matching the rule in addToVerlauf().
    m_verlauf.removeAll(kDefault);
    m_settings->endGroup();
}

void VLMapManager::saveData()
{
    if (!m_settings)
        return;
    m_settings->beginGroup(atlasId());
    m_settings->setValue(QStringLiteral("favoriten"), m_favoriten);
    m_settings->setValue(QStringLiteral("verlauf"), m_verlauf);
    m_settings->endGroup();
    m_settings->sync();
}

QStringList VLMapManager::sortAbbildung(const QStringList &ids)
{
    QStringList sorted = ids;
    // The key is characters 11 to 15, counted from 0, compared as text and not as numbers, so
    // "00203" comes before "01001". An id of eleven characters or fewer has an empty key and goes
    // to the front.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QString &a, const QString &b) { return a.mid(11, 5) < b.mid(11, 5); });
    return sorted;
}
