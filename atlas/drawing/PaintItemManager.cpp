/*
 * Keeps one view's drawing together with its picture pop-ups and carries both to and from XML. On
 * reading, the old drawing and history go first, then each child element is turned into an object,
 * placed and handed to the base class, and the pop-ups come last from a legend container. The
 * pop-ups form a pool in which an empty id marks a free one, so showing a picture means finding a
 * pop-up and then stamping it with the id. The catalogue has to be set before a drawing is read,
 * since it leads to the container.
 */
#include "PaintItemManager.h"

#include "ApplicationServices.h"
#include "BildItem2.h"
#include "GraphicsItemTypes.h"
#include "GraphicsPathItem.h"
#include "GraphicsSimpleTextItem.h"
#include "LabelItem.h"
#include "LegendeFileContainer.h"
#include "MapInfoExt.h"
#include "NotizItem5.h"
#include "PsdManager2.h"
#include "SnapShotItem.h"
#include "SvgParser.h"
#include "TextContent.h"
#include "VLMapManager.h"
#include "ViewScene2.h"

#include <QBuffer>
#include <QDomDocument>
#include <QDomElement>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QRegularExpression>

PaintItemManager::PaintItemManager(QObject *) : PaintItemBasis(nullptr)
{
    setObjectName(QStringLiteral("PaintItemManager"));
}

// Defaulted here and not in the header, because the unique_ptr to SvgParser needs the complete
// type when it is destroyed.
PaintItemManager::~PaintItemManager() = default;

// Searches in creation order and takes the first pop-up whose id is empty or equal to the given
// one. The id is not stored here; showBildItem does that, and until then the pop-up still counts
// as free.
BildItem2 *PaintItemManager::bildItem(const QString &id)
{
    for (BildItem2 *popup : qAsConst(m_bildItems)) {
        if (popup->id.isEmpty() || popup->id == id)
            return popup;
    }
    auto *popup = new BildItem2(this);
    connect(popup, &BildItem2::signalBildItemClicked, this, &PaintItemManager::slotBildItemClicked);
    popup->scene = scene();
    popup->buttonPictures.insert(BildItem2::CloseButton, PsdManager2::pixmapFromStr(tr("X"), QColor(), true));
    popup->buttonPictures.insert(BildItem2::OneToOneButton, PsdManager2::pixmapFromStr(tr("1:1"), QColor(), true));
    m_bildItems << popup;
    return popup;
}

void PaintItemManager::showBildItem(const QString &id, const QPixmap &picture, const QString &caption)
{
    BildItem2 *popup = bildItem(id);
    if (popup->isVisible())
        return;
    // The frame adds 10 pixels on each side, so a picture of 300 x 200 gives a pixmap of 320 x 220
    // with the picture drawn at (10, 10).
    QPixmap framed(picture.width() + 20, picture.height() + 20);
    framed.fill(Qt::white);
    QPainter painter(&framed);
    painter.drawPixmap(10, 10, picture);
    // Painting has to end before the pixmap is handed on, as a pixmap must not be copied or
    // changed while a painter is active on it.
    painter.end();
    // Set again for a reused pop-up, because the manager's scene may have changed since the pop-up
    // was made.
    popup->scene = scene();
    popup->id = id;
    popup->showItem(framed, caption, false);
}

void PaintItemManager::resetBildItems()
{
    for (BildItem2 *popup : qAsConst(m_bildItems))
        popup->reset();
}

// Two fixed levels are used instead of a growing counter: the clicked pop-up gets 861 and the
// others fall back to 860, so repeated clicks cannot push the values up.
void PaintItemManager::slotBildItemClicked(const QString &id)
{
    for (BildItem2 *popup : qAsConst(m_bildItems))
        popup->setZValue(popup->id == id ? 861 : 860);
}

// The pattern leaves out path separators and, through its "+", the empty string. A lone "." or
// ".." consists of permitted characters and is therefore refused separately: "a_1.b" passes, "a/b"
// and ".." do not.
bool PaintItemManager::isUsablePictureId(const QString &id)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    return id != QLatin1String(".") && id != QLatin1String("..") && plain.match(id).hasMatch();
}

// QDomElement is a handle to shared data, so the children appended to this copy appear in the
// caller's document. A null element has no document to create children in and is left alone.
void PaintItemManager::toXml(QDomElement element, const TSizes *sizes)
{
    if (element.isNull())
        return;
    QDomDocument document = element.ownerDocument();
    for (QGraphicsItem *item : paintItems()) {
        auto *content = dynamic_cast<AbstractContent *>(item);
        if (!content)
            continue;
        QDomElement holder = document.createElement(QStringLiteral("item"));
        element.appendChild(holder);
        content->toXml(holder, sizes);
    }
    const QList<SnapShotItem *> cards = snapShotItems();
    // An empty "snapshots" element is not written, because on reading its mere presence makes
    // readSnapShots delete the cards on show.
    if (!cards.isEmpty()) {
        QDomElement snapshots = document.createElement(QStringLiteral("snapshots"));
        element.appendChild(snapshots);
        // The cast yields null without a scene or with another kind of scene; the cards are then
        // written without the position update below.
        auto *map = dynamic_cast<ViewScene2 *>(scene());
        for (SnapShotItem *card : cards) {
            // Hands the card's present scene position to the map before the card is written.
            if (map)
                map->setItemPixelPos(card, card->pos());
            QDomElement snapshot = document.createElement(QStringLiteral("snapshot"));
            snapshots.appendChild(snapshot);
            card->toXml(snapshot, sizes);
        }
    }
    for (BildItem2 *popup : qAsConst(m_bildItems)) {
        if (!popup->isVisible())
            continue;
        QDomElement grafik = document.createElement(QStringLiteral("grafik"));
        element.appendChild(grafik);
        popup->toXml(grafik, sizes);
    }
}

// Old items and history go before anything is added, so that the history holds the additions of
// this document only. Unknown elements are skipped, and the result is true in each case.
bool PaintItemManager::fromXml(QDomElement element, const TSizes *sizes)
{
    deleteAllItems(false);
    resetUndoRedo();
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("snapshots")) {
            readSnapShots(child, sizes);
            continue;
        }
        // "grafik" children give null here and are passed over; readPictures fetches them at the
        // end.
        AbstractContent *item = readItem(child, sizes);
        if (!item)
            continue;
        // A note keeps the position it read unless it is locked to the map.
        if (item->type() != NotizItem5::Type || item->isLocked())
            placeItem(item);
        // Added after placeItem, so that item->pos() is the final position.
        if (auto *content = dynamic_cast<MyAbstractContent *>(item))
            PaintItemBasis::addItem(content, item->pos());
    }
    // Runs once after the loop and covers each path in the scene, not just those read. The check
    // of type() is what makes the static_cast valid.
    if (scene()) {
        for (QGraphicsItem *item : scene()->items()) {
            if (item->type() == GraphicsPathItem::Type) {
                auto *path = static_cast<GraphicsPathItem *>(item);
                path->slotItemTransformed(path, PaintItem::TransformScale, 0, QRectF());
            }
        }
    }
    readPictures(element, sizes);
    return true;
}

// Builds the object for one element but neither places nor registers it; fromXml does both. An
// unknown tag gives null, and so does an "item" without a child, whose null element has an empty
// tag name.
AbstractContent *PaintItemManager::readItem(const QDomElement &element, const TSizes *sizes)
{
    // A text reads its data from this element itself, whereas the kinds below read from the first
    // child of "item".
    if (element.tagName() == QLatin1String("text")) {
        auto *text = new TextContent(true, nullptr, nullptr);
        text->undoable = true;
        text->fromXml(element, sizes);
        return text;
    }
    if (element.tagName() != QLatin1String("item"))
        return nullptr;
    const QDomElement kind = element.firstChildElement();
    const QString tag = kind.tagName();
    if (tag == QLatin1String("path"))
        return readPath(kind, sizes);
    if (tag == QLatin1String("object")) {
        auto *label = new LabelItem(QString(), QPixmap(), nullptr, true);
        label->fromXml(kind, sizes);
        // Set after fromXml, so these values hold whatever reading the element did to them.
        label->editable = true;
        label->setFlag(QGraphicsItem::ItemIsMovable, true);
        label->setFlag(QGraphicsItem::ItemIsSelectable, true);
        label->showcontrols = false;
        label->showselection = true;
        return label;
    }
    if (tag == QLatin1String("notiz")) {
        // The note is made with the first view of the scene, or with null if there is no scene or
        // no view yet.
        const QList<QGraphicsView *> views = scene() ? scene()->views() : QList<QGraphicsView *>();
        auto *note = new NotizItem5(views.isEmpty() ? nullptr : views.first());
        note->fromXml(kind, sizes);
        return note;
    }
    return nullptr;
}

// Takes geometry, pen and brush from SVG built out of the element, then lets the path read its own
// data, and finally attaches its text labels. If the SVG cannot be parsed, the path keeps the
// geometry and pen it was made with and the remaining steps still run.
AbstractContent *PaintItemManager::readPath(const QDomElement &element, const TSizes *sizes)
{
    auto *path = new GraphicsPathItem(true, nullptr, nullptr);
    // Without the attribute the path keeps its initial type; a value that is not a number becomes
    // 0 through toInt.
    if (!element.attribute(QStringLiteral("type")).isEmpty())
        path->setPathType(element.attribute(QStringLiteral("type")).toInt());
    path->setFinished(true);
    QByteArray svg = path->svgDataFromXml(element, nullptr).toLatin1();
    // The buffer works directly on svg and does not copy it, so the array has to live until
    // parsing is done.
    QBuffer buffer(&svg);
    buffer.open(QIODevice::ReadWrite);
    // Made for the first path and reused for later ones, which is why its results are fetched
    // straight after each parse.
    if (!m_svgParser)
        m_svgParser = std::make_unique<SvgParser>();
    if (m_svgParser->readXmlFile(&buffer)) {
        path->setPath(m_svgParser->path());
        const QColor colour = m_svgParser->strokeColor();
        // The ends and corners the line was drawn with (round for the drawing tools).
        path->setPen(QPen(QBrush(colour, Qt::SolidPattern), m_svgParser->strokeWidth(), Qt::SolidLine,
                          m_svgParser->capStyle(), m_svgParser->joinStyle()));
        // A filled path is painted in its line colour at an alpha of 128 out of 255, about half
        // transparent; the copy leaves the pen's colour as it was.
        if (path->isFilled()) {
            QColor fill = colour;
            fill.setAlpha(128);
            path->setBrush(QBrush(fill, Qt::SolidPattern));
        }
    }
    path->fromXml(element, sizes);
    // If there is no "pathchildren", this is a null element, its first child is null too and the
    // loop does not run.
    const QDomElement children = element.firstChildElement(QStringLiteral("pathchildren"));
    for (QDomElement child = children.firstChildElement(QStringLiteral("pathchild")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("pathchild"))) {
        const QDomElement text = child.firstChildElement(QStringLiteral("simpletext"));
        if (text.isNull())
            continue;
        auto *label = new GraphicsSimpleTextItem(nullptr);
        label->fromXml(text, sizes);
        placeItem(label);
        path->addToChildList(label);
    }
    return path;
}

// Reached only when the document has a "snapshots" element, and only then are the present cards
// replaced. Without a scene they stay untouched.
void PaintItemManager::readSnapShots(const QDomElement &element, const TSizes *sizes)
{
    if (!scene())
        return;
    deleteSnapShotItems();
    for (QDomElement child = element.firstChildElement(QStringLiteral("snapshot")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("snapshot"))) {
        addSnapShotCard()->fromXml(child, sizes);
    }
}

// Shows the picture of each "grafik" element and then lets the pop-up read its stored state. An
// element whose id is not a plain name is skipped before the id is used for any lookup.
void PaintItemManager::readPictures(const QDomElement &element, const TSizes *sizes)
{
    LegendeFileContainer container;
    bool opened = false;
    for (QDomElement grafik = element.firstChildElement(QStringLiteral("grafik")); !grafik.isNull();
         grafik = grafik.nextSiblingElement(QStringLiteral("grafik"))) {
        const QString id = grafik.attribute(QStringLiteral("id"));
        if (!isUsablePictureId(id))
            continue;
        if (!opened) {
            // Every picture of one pass comes from the container of the first one's map.
            opened = true;
            VLMapManager *maps = m_catalogue;
            // The first 16 characters of the id select the map, while the full id names the entry:
            // with 20 characters, the first 16 find the container and all 20 plus ".png" find the
            // picture.
            if (const MapInfoExt *map = maps ? maps->mapInfoExt(id.left(16)) : nullptr)
                container.openFileContainer(map->legendePath);
        }
        const QPixmap picture = container.getImageData(id + QStringLiteral(".png"), QStringLiteral("png"));
        showBildItem(id, picture, grafik.attribute(QStringLiteral("name")));
        // This second lookup finds the pop-up just shown, since showBildItem has given it the id.
        // Reading after showing lets the stored state have the last word.
        bildItem(id)->fromXml(grafik, sizes);
    }
    container.closeFileContainer();
}

// Held through a QPointer, so the catalogue is not owned here and the pointer turns null when the
// catalogue is destroyed; readPictures checks for that.
void PaintItemManager::setMapManager(VLMapManager *catalogue)
{
    m_catalogue = catalogue;
}
