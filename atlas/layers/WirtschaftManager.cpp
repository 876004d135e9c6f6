/*
 * Turns the signature description and its picture file into panel pages, and a clicked signature
 * into the stamp of the drawing manager. Groups, entries and offsets are collected in document
 * order, and the pictures are then read in that same order, so one running index ties them
 * together. A click keeps the unscaled picture, from which each size change derives a new stamp.
 * Pages hold pointers into the groups, so replaced groups stay alive as long as the manager.
 * Panel, pages and drawing manager are looked up at each use, and a missing one is skipped.
 */
#include "WirtschaftManager.h"

#include "Application.h"
#include "ApplicationServices.h"
#include "LegendePage.h"
#include "PaintItemBasis.h"
#include "PaintItemManager.h"
#include "PsdLayerInfoQt.h"
#include "SignaturenGruppe.h"
#include "ViewObject.h"
#include "WirtschaftTabMenu.h"

#include <QComboBox>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QPainter>

const QString WirtschaftManager::TitelKeyDe = QStringLiteral("titel");
const QString WirtschaftManager::TitelKeyEn = QStringLiteral("titel-en");
const QString WirtschaftManager::ItemsTitel = QStringLiteral("Items");

namespace {

// The paint mode that marks the stamp as the active tool: a size change reaches the drawing only
// in this mode, and handing over a stamp switches to it.
constexpr int kStampMode = 16;
constexpr int kHeaderBytes = 8;

// Has to give the same names as WirtschaftTabMenu::setupPage, because pages are found by object
// name alone.
QString pageName(int index)
{
    return QStringLiteral("page_item%1").arg(index);
}

} // namespace

WirtschaftManager::WirtschaftManager(QObject *parent) : QObject(parent)
{
}

WirtschaftManager::~WirtschaftManager()
{
    // Frees the current groups only; those in m_retired go with their unique_ptrs when the members
    // are destroyed.
    qDeleteAll(m_groups);
}

void WirtschaftManager::setFirstView(ViewObject *view)
{
    m_firstView = view;
}

WirtschaftTabMenu *WirtschaftManager::panel() const
{
    return m_panel ? m_panel() : nullptr;
}

LegendePage *WirtschaftManager::page(int index) const
{
    WirtschaftTabMenu *menu = panel();
    return menu ? menu->getPage(pageName(index)) : nullptr;
}

PaintItemBasis *WirtschaftManager::drawingManager() const
{
    // m_firstView is a QPointer, so after the view has been destroyed this answers null instead of
    // following a dangling pointer.
    return m_firstView ? m_firstView->paintManager() : nullptr;
}

QString WirtschaftManager::getXmlTitelKey()
{
    return Application::language() == QLatin1String("de") ? TitelKeyDe : TitelKeyEn;
}

void WirtschaftManager::initialize()
{
    for (int i = 0; i < 3; ++i) {
        if (LegendePage *each = page(i))
            preparePage(each);
    }
    // The unique connection lets initialize run again without a size click being handled twice;
    // preparePage does the same for row clicks.
    if (WirtschaftTabMenu *menu = panel())
        connect(menu, &WirtschaftTabMenu::signalItemSize, this, &WirtschaftManager::slotItemSize,
                Qt::UniqueConnection);
}

void WirtschaftManager::preparePage(LegendePage *page)
{
    page->clickable = true;
    page->setScalePercent(30 * ApplicationServices::currentScale());
    page->showFooter(false);
    connect(page, &LegendePage::signalClicked, this, &WirtschaftManager::slotShowLargeLegendeItem,
            Qt::UniqueConnection);
    page->initialize();
}

void WirtschaftManager::setSignatureFile(const QString &xmlFile, const QString &pictureFile)
{
    QFile xml(xmlFile);
    if (!xml.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QDomDocument document;
    // Up to here nothing has been touched, so a failed description leaves groups, title key and
    // pages as they were.
    if (!document.setContent(&xml, false))
        return;

    m_titelKey = getXmlTitelKey();
    // Pages that are not refilled below still point at the old entries.
    for (SignaturenGruppe *group : qAsConst(m_groups))
        m_retired.emplace_back(group);
    m_groups.clear();

    QList<int> offsets;
    const QDomElement root = document.documentElement();
    if (root.tagName() == QLatin1String("signaturen")) {
        int count = 0;
        for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            if (child.tagName() != QLatin1String("gruppe"))
                continue;
            auto *group = new SignaturenGruppe;
            group->titel = child.firstChildElement(m_titelKey).text();
            parseSignaturenGruppe(&child, &group->items, &offsets);
            // The key counts "gruppe" elements only, so it stays gapless and is also the number of
            // the group's page, whatever other elements stand between the groups.
            m_groups.insert(count++, group);
        }
    }
    xml.close();

    QFile pictures(pictureFile);
    if (!pictures.open(QIODevice::ReadOnly))
        return;
    // The order matters: cropping sets each group's maxSize, which preparePictures needs for its
    // canvases, and the pages get the entries only once their pictures are complete.
    readPictures(&pictures, offsets);
    preparePictures();
    pictures.close();
    cleanPages();
    setPages();
}

void WirtschaftManager::parseSignaturenGruppe(QDomElement *element, QList<PsdLayerInfoQt *> *items,
                                              QList<int> *offsets)
{
    if (!element || !items || !offsets || element->tagName() != QLatin1String("gruppe"))
        return;
    m_titelKey = getXmlTitelKey();
    bool first = true;
    for (QDomElement child = element->firstChildElement(QStringLiteral("signatur")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("signatur"))) {
        auto *entry = new PsdLayerInfoQt;
        entry->isChapter = true;
        entry->firstRow = first;
        first = false;
        entry->text = child.firstChildElement(m_titelKey).text();
        // Exactly one offset is added per entry, a missing or non-numeric one as 0, so that the
        // list stays in step with the entries in readPictures.
        offsets->append(child.firstChildElement(QStringLiteral("offset")).text().toInt());
        const QDomElement code = child.firstChildElement(QStringLiteral("sigcode"));
        if (!code.isNull())
            entry->sigcode = code.text().toInt();
        items->append(entry);
    }
}

void WirtschaftManager::readPictures(QFile *file, const QList<int> &offsets)
{
    // The pictures follow each other; the offsets only give their lengths.
    file->read(kHeaderBytes);
    const qint64 fileSize = file->size();
    int k = 0;
    // QMap iterates by ascending key, which is the document order in which the offsets were
    // collected; k therefore runs across group borders.
    for (SignaturenGruppe *group : qAsConst(m_groups)) {
        group->maxSize = QSize(-1, -1);
        // Pictures of the "Items" group stay whole, and their anchors are not computed.
        const bool crop = group->titel != ItemsTitel;
        for (PsdLayerInfoQt *entry : qAsConst(group->items)) {
            const qint64 start = offsets.value(k);
            // A picture ends where the next one starts, the last at the end of the file. Offsets
            // 8, 108 and 258 in a file of 400 bytes give lengths of 100, 150 and 142.
            const qint64 end = k + 1 < offsets.size() ? offsets.at(k + 1) : fileSize;
            const qint64 length = end - start;
            ++k;
            // Offsets come from the description: a length that is negative or reaches
            // past the end of the file gives no picture, and nothing is read for it.
            QPixmap picture;
            if (length >= 0 && file->pos() + length <= fileSize)
                picture.loadFromData(file->read(length));
            if (crop)
                picture = opaqueArea(picture.toImage(), &entry->anchorPoint);
            entry->picture = picture;
            if (picture.width() > group->maxSize.width() || picture.height() > group->maxSize.height())
                group->maxSize = picture.size();
        }
    }
}

void WirtschaftManager::preparePictures()
{
    const double s = ApplicationServices::currentScale();
    const double f = ApplicationServices::currentHalfScale() * 70;
    for (SignaturenGruppe *group : qAsConst(m_groups)) {
        // All canvases of a group get the same size, so its rows line up. With a half scale of 1,
        // f is 70, and a maxSize width of 200 gives w = 140.
        const int w = int(float(group->maxSize.width()) / 100 * f);
        const int h = int(float(group->maxSize.height()) / 100 * f);
        for (PsdLayerInfoQt *entry : qAsConst(group->items)) {
            const QPixmap &picture = entry->picture;
            const QPixmap scaled = picture.scaled(int(picture.width() / 100.0 * f), int(picture.height() / 100.0 * f),
                                                  Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            QPixmap canvas(int(12 * s + w), int(12 * s + h));
            canvas.fill(Qt::transparent);
            QPainter painter(&canvas);
            // Centres the picture inside a margin of 6 × s. With s = 1, w = 140 and a picture
            // scaled to 70, the canvas is 152 wide and x is 6 + 35 = 41.
            painter.drawPixmap(int(6 * s + (w - scaled.width()) * 0.5), int((h - scaled.height()) * 0.5 + 6 * s),
                               scaled);
            painter.end();
            entry->preparedPicture = canvas;
        }
    }
}

QPixmap WirtschaftManager::opaqueArea(const QImage &source, QPointF *anchor)
{
    if (source.isNull())
        return QPixmap();
    // Read every format as 32-bit ARGB, so that the alpha byte is where it is looked for:
    // pictures without alpha channel count as opaque, palette pictures by their colours.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    // Left and top start beyond the image and right and bottom at 0, so the first opaque pixel
    // sets all four edges.
    int left = w;
    int top = h;
    int right = 0;
    int bottom = 0;
    bool any = false;
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        bool rowCounts = false;
        for (int x = 0; x < w; ++x) {
            if (qAlpha(line[x]) != 0) {
                right = qMax(right, x);
                left = qMin(left, x);
                rowCounts = true;
            }
        }
        if (rowCounts) {
            top = qMin(top, y);
            // Rows are visited from top to bottom, so the last row that counts is the lower edge
            // without a comparison.
            bottom = y;
            any = true;
        }
    }
    if (!any)
        return QPixmap();

    const int cx = (w - 1) / 2;
    const int cy = (h - 1) / 2;
    const int dx = cx - left;
    const int dy = bottom - cy;
    // In an 11 × 11 image with opaque columns 2 to 8 and rows 3 to 9 the centre is (5, 5), dx is 3
    // and dy is 4; the crop measures 7 × 7 and the anchor becomes (3/7, 4/7).
    if (anchor && (dx > 0 || dy > 0))
        *anchor = QPointF(dx / float(right - left + 1), dy / float(bottom - top + 1));
    // A QRect made from two corner points includes both, so the last opaque column and row are
    // kept.
    return QPixmap::fromImage(image.copy(QRect(QPoint(left, top), QPoint(right, bottom))));
}

SignaturenGruppe *WirtschaftManager::signaturenGruppe(const QString &titel) const
{
    if (titel.isEmpty())
        return nullptr;
    for (SignaturenGruppe *group : m_groups) {
        if (group->titel == titel)
            return group;
    }
    return nullptr;
}

void WirtschaftManager::cleanPages()
{
    // Counts the current groups. If an earlier read had more, the pages beyond this count are not
    // cleared and keep showing retired entries.
    for (int i = 0; i < m_groups.size(); ++i) {
        if (LegendePage *each = page(i))
            each->setContent(nullptr);
    }
    if (WirtschaftTabMenu *menu = panel())
        menu->combobox()->clear();
}

void WirtschaftManager::setPages()
{
    WirtschaftTabMenu *menu = panel();
    if (!menu)
        return;
    for (int i = 0; i < m_groups.size(); ++i) {
        SignaturenGruppe *group = m_groups.value(i);
        if (!group || group->titel == ItemsTitel)
            continue;
        LegendePage *each = page(i);
        // The panel may have fewer pages than there are groups; a page made here needs the same
        // preparation that initialize gave the first three.
        if (!each) {
            each = menu->setupPage(i);
            preparePage(each);
        }
        menu->combobox()->insertItem(i, group->titel);
        each->setContent(&group->items);
    }
}

void WirtschaftManager::slotShowLargeLegendeItem(const PsdLayerInfoQt *entry)
{
    // A signature whose picture could not be read has nothing to stamp; the stamp chosen
    // before stays.
    if (!entry || entry->picture.isNull())
        return;
    m_chosenPixmap = entry->picture;
    m_stampAnchor = entry->anchorPoint;
    WirtschaftTabMenu *menu = panel();
    // Picture and anchor must be stored first, as the stamp is computed from them. Without a panel
    // the size falls back to id 2, 50 %.
    slotItemSize(menu ? menu->formatSize() : 2);
    handOverStamp();
}

void WirtschaftManager::slotItemSize(int id)
{
    if (m_chosenPixmap.isNull())
        return;
    const int percent = id == 0 ? 10 : id == 1 ? 25 : id == 2 ? 50 : 100;
    const double s = ApplicationServices::currentScale();
    // Scaling starts from the chosen picture, not from the last stamp, so repeated size changes do
    // not add up losses. At scale 2 and 25 %, a picture 120 wide gives a stamp 60 wide.
    m_stampPixmap = m_chosenPixmap.scaledToWidth(int(s * percent / 100 * m_chosenPixmap.width()),
                                                 Qt::FastTransformation);
    PaintItemBasis *drawing = drawingManager();
    // Under another tool the new size is only remembered, so that a size button does not switch
    // the tool.
    if (drawing && drawing->paintMode() == kStampMode)
        drawing->setCustomObject(m_stampPixmap, m_stampAnchor);
}

void WirtschaftManager::setLastStatus()
{
    WirtschaftTabMenu *menu = panel();
    LegendePage *active = menu ? menu->getActivePage() : nullptr;
    if (!active || !active->hasSelection() || m_stampPixmap.isNull())
        return;
    handOverStamp();
}

void WirtschaftManager::handOverStamp()
{
    if (PaintItemBasis *drawing = drawingManager()) {
        // The stamp is set before the mode, so the mode is entered with the new picture and anchor
        // in place.
        drawing->setCustomObject(m_stampPixmap, m_stampAnchor);
        drawing->setPaintMode(kStampMode);
    }
}
