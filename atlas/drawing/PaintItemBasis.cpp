/*
 * Keeps the registry of drawing items of one scene and changes them, either at once by name or as
 * steps of the undo history. Mouse input passes the filters here and goes on to the tools of the
 * base class, which hand their results back through addItem, changePath and changePolyline; these
 * push commands that hold this controller and an item name. The setters taking a name find their
 * item through getItem, so names must stay unique within the registry. An item's scale factor and
 * initial rectangle form a pair from which transformItem computes its size at another zoom. A
 * running gesture blocks the mouse handlers through a shared flag, and labels taken off a path are
 * parked here until they return or are freed.
 */
#include "PaintItemBasis.h"
#include "ViewCursor.h"
#include "AnchorPointW.h"

#include "AbstractContent.h"
#include "ApplicationServices.h"
#include "HelperFunction.h"
#include "MyUI.h"
#include "PsdManager2.h"
#include "SCol.h"
#include "VLPsdManager.h"
#include "GraphicsItemTypes.h"
#include "GraphicsPathItem.h"
#include "GraphicsSimpleTextItem.h"
#include "MapViewManager.h"
#include "MessageWidget.h"
#include "MoveZoomScene.h"
#include "NotizItem5.h"
#include "NotizWidget.h"
#include "PaintArea.h"
#include "SnapShotItem.h"
#include "TextContent.h"
#include "ItemCommands.h"
#include "UndoRedoManager.h"
#include "ViewScene2.h"

#include <QClipboard>
#include <QDate>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGuiApplication>
#include <QPainter>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPinchGesture>
#include <QTimer>
#include <QUndoCommand>
#include <QMessageBox>

#include <algorithm>
#include <QGraphicsLineItem>

namespace {

// Kinds of drawings that the drawings switch shows and hides: path items with their
// children, labels and flags, simple texts and notes with their parts.
bool isDrawingKind(int type)
{
    // TextContent is not in this list: isSwitched tests texts through isTextItem, so an item
    // belongs to at most one of the two visibility groups.
    return type == GraphicsItemType::GraphicsPathItem || type == GraphicsItemType::GraphicsSimpleTextItem
        || type == GraphicsItemType::LabelItem || type == GraphicsItemType::NotizItem5;
}

// What the eraser deletes and a double click selects: paths, texts, symbols and notes.
bool isUserDrawing(const QGraphicsItem *item)
{
    // The simple text type that isDrawingKind accepts is absent here, so a distance label is
    // neither erased nor selected by itself; it goes with its path.
    const int type = item->type();
    return type == GraphicsItemType::GraphicsPathItem || type == GraphicsItemType::TextContent
        || type == GraphicsItemType::LabelItem || type == GraphicsItemType::NotizItem5;
}

// The pinch weighs the last step against the current one with these single-precision
// weights, evaluated in double.
constexpr double kPinchLastWeight = double(0.7f);
// Widened to double the two weights are about 0.699999988 and 0.300000012 and still add up to 1,
// so a pinch with equal last and current factors passes through unchanged.
constexpr double kPinchCurrentWeight = double(0.3f);

} // namespace

// The history is a child of this object, yet the destructor deletes it by hand, because it must go
// while the registry is still alive.
PaintItemBasis::PaintItemBasis(QObject *parent)
    : PaintItem(parent)
    , m_undoRedo(new UndoRedoManager(this))
{
    setObjectName(QStringLiteral("PaintItemBasis"));
    m_undoRedo->setController(this);
}

PaintItemBasis::~PaintItemBasis()
{
    // The history frees the items it alone holds and asks the registry while it does.
    delete m_undoRedo;
    // Deleting the history also takes it off the list of QObject children, so the base destructor
    // does not free it a second time.
    m_undoRedo = nullptr;
    // A graphics scene owns the items it contains and deletes them itself. Listed items outside a
    // scene, as after setScene(nullptr), are freed here.
    for (QGraphicsItem *item : qAsConst(m_items)) {
        if (!item->scene())
            delete item;
    }
    freeParkedLabels();
}

// Linear search by name. An empty id finds nothing, even if an unnamed item is registered, and
// items that are no AbstractContent have no name to be found by. Callers cast the result and have
// to expect null.
QGraphicsItem *PaintItemBasis::getItem(const QString &id) const
{
    if (id.isEmpty())
        return nullptr;
    for (QGraphicsItem *item : m_items) {
        auto *content = dynamic_cast<AbstractContent *>(item);
        if (content && content->name == id)
            return item;
    }
    return nullptr;
}

void PaintItemBasis::setScene(QGraphicsScene *scene)
{
    if (scene == m_scene)
        return;
    // Runs while m_scene still holds the old scene, which has to release the items. With a null
    // scene they stay registered but belong to no scene.
    for (QGraphicsItem *item : qAsConst(m_items)) {
        if (m_scene)
            m_scene->removeItem(item);
        if (scene)
            scene->addItem(item);
    }
    m_scene = scene;
    // setMapScene ignores null, so the tools are detached first. Otherwise a null scene, or one
    // that is no ViewScene2, would leave them drawing on the old map.
    detachMapScene();
    setMapScene(dynamic_cast<ViewScene2 *>(scene));
}

// Tries the bare word first, then appends 1, 2 and so on until getItem finds nothing. With "Path"
// and "Path2" registered the next path becomes "Path1", so numbers freed by a deletion are used
// again.
QString PaintItemBasis::uniqueName(const QGraphicsItem *item) const
{
    QString base;
    switch (item->type()) {
    case GraphicsItemType::GraphicsPathItem:
        base = QStringLiteral("Path");
        break;
    case GraphicsItemType::TextContent:
        base = QStringLiteral("Text");
        break;
    case GraphicsItemType::LabelItem:
    case GraphicsItemType::GraphicsSimpleTextItem:
        base = QStringLiteral("Object");
        break;
    case GraphicsItemType::NotizItem5:
        base = QStringLiteral("Notiz");
        break;
    default:
        base = QStringLiteral("Unknown");
        break;
    }
    QString name = base;
    for (int n = 1; getItem(name); ++n)
        name = base + QString::number(n);
    return name;
}

// Registers an item, puts it into the scene and settles name, map position and visibility. Null
// and items already listed are ignored, so a repeated call neither renames an item nor emits the
// signal again.
void PaintItemBasis::addPaintItem(QGraphicsItem *item)
{
    if (!item || m_items.contains(item))
        return;
    if (auto *content = dynamic_cast<AbstractContent *>(item)) {
        // Must come before the append: afterwards getItem would find this very item under its own
        // name and rename it.
        if (content->name.isEmpty() || getItem(content->name))
            content->name = uniqueName(item);
    }
    m_items.append(item);
    if (m_scene && item->scene() != m_scene)
        m_scene->addItem(item);
    // A new item is locked to the map where it was placed, so that pans and zoom steps
    // carry it along.
    auto *data = dynamic_cast<ItemData *>(item);
    auto *map = dynamic_cast<ViewScene2 *>(m_scene);
    if (data && map && data->isLocked())
        map->setItemPixelPos(data, item->pos());
    // The item is already in m_items at this point, so the Besides variants leave it out when they
    // ask whether its group had members before.
    const bool text = isTextItem(item);
    // The first item of its group opens the group again; later ones follow the group.
    if (text ? !hasTextItemBesides(item) : !hasPaintItemBesides(item))
        (text ? m_textVisible : m_paintVisible) = true;
    // Fails for a kind that belongs to neither group; such an item keeps the visibility it came
    // with.
    if (isSwitched(item, text))
        item->setVisible(isItemsVisible(text));
    if (item->type() == GraphicsItemType::NotizItem5)
        connectNote(static_cast<NotizItem5 *>(item));
    // The second argument is true when this is the first item in the registry, as the delete
    // signal reports with isEmpty() that the last one has gone.
    emit signalAddItemForSkin(text, m_items.size() == 1);
}

// May run more than once for the same note, since a note taken off the registry can be registered
// again. The connections are therefore made so that they do not pile up.
void PaintItemBasis::connectNote(NotizItem5 *note)
{
    NotizWidget *window = note->notizWidget();
    if (!window)
        return;
    connect(window, &NotizWidget::signalEditRequested, this, &PaintItemBasis::signalEditNote, Qt::UniqueConnection);
    connect(window, &NotizWidget::signalHideEditorRequested, this, &PaintItemBasis::signalHideNoteEditor,
            Qt::UniqueConnection);
    // The note's own layer deletes it: in a split view it need not be the first view's.
    disconnect(window, &NotizWidget::signalDeleteRequested, this, nullptr);
    // Qt::UniqueConnection does not work with a lambda, so the disconnect just above does its job:
    // without it a note registered twice would ask for two deletions.
    connect(window, &NotizWidget::signalDeleteRequested, this, [this] { deleteCurrentItem(); });
}

// The fallback serves scenes without zoom levels. Callers pass the item's own scale factor, which
// makes the ratio in transformItem 1 and leaves the size as it is.
float PaintItemBasis::currentZoom(float fallback) const
{
    auto *map = dynamic_cast<MapViewManager *>(m_scene);
    return map ? float(map->getZoomLevel()) : fallback;
}

void PaintItemBasis::placeItem(ItemData *data)
{
    if (auto *map = dynamic_cast<ViewScene2 *>(m_scene))
        map->setItemPos(data);
}

bool PaintItemBasis::isRegistered(const QGraphicsItem *item) const
{
    return m_items.contains(const_cast<QGraphicsItem *>(item));
}

// Puts an item with a known rectangle, scale factor and offset into the registry and returns the
// name it got. It pushes no undo step itself. The old name is cleared first, so that addPaintItem
// assigns a fresh one. Null gives an empty string.
QString PaintItemBasis::addItem(AbstractContent *item, const QRectF &initialRect, float scaleFactor,
                                const QPointF &offset)
{
    if (!item)
        return QString();
    item->name.clear();
    // An empty text gets the placeholder before it is measured, and resizeTextContent runs after
    // the rectangle and scale factor are set. The undoable flag is set for the other kinds only;
    // deleteCurrentItem later uses it to tell unconfirmed texts apart.
    if (isTextItem(item)) {
        auto *text = static_cast<TextContent *>(item);
        if (text->getText().isEmpty())
            text->setText(TextContent::getTextPlaceHolder());
        item->setInitialContentRect(initialRect);
        item->scaleFactor = scaleFactor;
        text->resizeTextContent();
    } else {
        item->undoable = true;
        item->setInitialContentRect(initialRect);
        item->scaleFactor = scaleFactor;
    }
    const QPointF translation(item->transform().dx(), item->transform().dy());
    // The translation is combined with the existing transform, so an item that already carries the
    // offset must be skipped. With offset (10, 0) the first call shifts an untransformed item by
    // 10; a second call finds the translation (10, 0) and leaves it.
    if ((offset.x() != 0 || offset.y() != 0) && translation != offset)
        item->setTransform(QTransform::fromTranslate(offset.x(), offset.y()), true);
    if (auto *content = dynamic_cast<MyAbstractContent *>(item)) {
        // Cuts every connection from the item to this controller before the new ones are made. An
        // item added again would otherwise report each move twice and so record two steps.
        disconnect(content, nullptr, this, nullptr);
        connect(content, &MyAbstractContent::signalRequestConfig, this, &PaintItemBasis::signalRequestConfig);
        connect(content, &MyAbstractContent::signalItemMoved, this, &PaintItemBasis::slotItemMoved);
    }
    disconnect(item, &AbstractContent::signalItemTransformed, this, &PaintItemBasis::slotItemTransformed);
    connect(item, &AbstractContent::signalItemTransformed, this, &PaintItemBasis::slotItemTransformed);
    // Locked to the map where it was; the pixel position came with the item.
    const bool locked = item->isLocked();
    // Saved because addPaintItem derives the pixel position of a locked item from its present
    // scene position, which may date from another zoom or pan. The saved values are written back
    // right after the registration.
    const QPointF pixel = item->pixelCoordinate();
    addPaintItem(item);
    item->setLocked(locked);
    item->setPixelCoordinate(pixel);
    item->lastPos = pixel;
    // Needs the restored pixel position and lock: it sizes the item for the current zoom and then
    // places a locked one by that position.
    transformItem(item);
    if (auto *path = dynamic_cast<GraphicsPathItem *>(item))
        path->slotItemTransformed(path, TransformScale, 0, QRectF());
    changeZValue(true);
    return item->name;
}

// Takes an item out of the scene and the registry but does not free it; the caller or the history
// keeps the object. An unknown name does nothing.
void PaintItemBasis::deleteItem(const QString &name)
{
    auto *item = dynamic_cast<AbstractContent *>(getItem(name));
    if (!item)
        return;
    if (item->type() == GraphicsItemType::NotizItem5) {
        emit signalHideNoteEditor();
        static_cast<NotizItem5 *>(item)->removeAnchor();
    } else if (auto *path = dynamic_cast<GraphicsPathItem *>(item)) {
        // A path still being drawn is marked finished and the path tool is ended, so that no later
        // click extends an item that has left the scene.
        if (!path->isFinished()) {
            path->setFinished(true);
            beendeLinePathFcn();
        }
    }
    if (item->scene())
        item->scene()->removeItem(item);
    m_items.removeOne(item);
    changeZValue(false);
    // Comes after the removal, because the flags are worked out from the items that remain.
    updateVisibilityFlags();
    emit signalDeleteItemForSkin(isTextItem(item), m_items.isEmpty());
}

// Sizes an item for the current zoom, starting from its initial rectangle and not from its present
// size, so repeated zoom steps add up no rounding. With a scale factor of 2, a rectangle of 100 by
// 40 and zoom 3 the factor is 1.5 and the result 150 by 60. The scale factor must not be 0.
void PaintItemBasis::transformItem(AbstractContent *item)
{
    if (!item)
        return;
    const double zoom = currentZoom(item->scaleFactor);
    if (!(double(item->scaleFactor) == zoom)) {
        const float factor = (1.0f / item->scaleFactor) * float(zoom);
        const QRectF rect = QTransform::fromScale(factor, factor).mapRect(item->getInitialContentRect());
        item->resizeContents(rect, false, false);
    }
    // Follows the resize; an item that is not locked to the map stays where it is in the scene.
    if (item->isLocked())
        placeItem(item);
}

// Applies the colour at once without an undo step; changePaintColor is the recorded way. Texts and
// paths take a colour, other kinds and unknown names return before the update.
void PaintItemBasis::setItemColor(const QString &name, const QColor &colour)
{
    QGraphicsItem *item = getItem(name);
    if (isTextItem(item)) {
        static_cast<TextContent *>(item)->setTextColor(colour);
    } else if (auto *path = dynamic_cast<GraphicsPathItem *>(item)) {
        // The pen is built anew, so it keeps the old width but gets a solid line, square caps and
        // bevel joins whatever it had before.
        path->setPen(QPen(QBrush(colour, Qt::SolidPattern), path->pen().width(), Qt::SolidLine, Qt::SquareCap,
                          Qt::BevelJoin));
        if (path->isFilled()) {
            QColor half = colour;
            // An alpha of 128 out of 255 makes the fill about half transparent, so the map shows
            // through while the outline keeps the given colour.
            half.setAlpha(128);
            path->setBrush(QBrush(half, Qt::SolidPattern));
        }
    } else {
        return;
    }
    item->update();
}

void PaintItemBasis::setItemLineWidth(const QString &name, int width)
{
    auto *path = dynamic_cast<GraphicsPathItem *>(getItem(name));
    // Filled paths keep their outline width, the same rule changeLineWidth applies before it
    // records a step.
    if (!path || path->isFilled())
        return;
    path->setPen(QPen(QBrush(path->pen().color(), Qt::SolidPattern), width, Qt::SolidLine, Qt::SquareCap,
                      Qt::BevelJoin));
    path->update();
}

// Rebuilds a path from map pixel points. The outline is moved so that its bounds start at the
// origin, and its place is recorded separately: scene points (10, 10) and (30, 50) become (0, 0)
// and (20, 40), with the centre (20, 30) as position. An empty list leaves the path as it was.
void PaintItemBasis::setItemPolyline(const QString &name, const QVector<QPointF> &points)
{
    auto *path = dynamic_cast<GraphicsPathItem *>(getItem(name));
    if (!path || points.isEmpty())
        return;
    QPainterPath line = scenePath(points);
    const QRectF bounds = line.boundingRect();
    line.translate(-bounds.topLeft());
    path->setPath(line);
    setInitialPos(path, bounds.center());
    placeItem(path);
    // While the path is still being drawn the tool must go on from the same points; otherwise the
    // next click would extend the line as it was before this change.
    if (!path->isFinished())
        continuePath(points);
}

void PaintItemBasis::setItemPos(const QString &name, const QPointF &pixelPos)
{
    auto *item = dynamic_cast<AbstractContent *>(getItem(name));
    if (!item)
        return;
    // The coordinate has to be stored first, since placeItem takes no position and works from the
    // item's own data.
    item->setPixelCoordinate(pixelPos);
    placeItem(item);
}

// Like setItemPos, but limited to paths, texts and symbols, and without a new placement when the
// position is the same within floating-point tolerance. Notes are left alone.
void PaintItemBasis::setItemMove(const QString &name, const QPointF &pixelPos)
{
    QGraphicsItem *found = getItem(name);
    const int type = found ? found->type() : 0;
    if (type != GraphicsItemType::GraphicsPathItem && type != GraphicsItemType::TextContent
        && type != GraphicsItemType::LabelItem)
        return;
    auto *item = static_cast<AbstractContent *>(found);
    if (!qFuzzyCompare(item->pixelCoordinate().x(), pixelPos.x())
        || !qFuzzyCompare(item->pixelCoordinate().y(), pixelPos.y())) {
        item->setPixelCoordinate(pixelPos);
        placeItem(item);
    }
}

void PaintItemBasis::setItemFont(const QString &name, const QFont &font)
{
    QGraphicsItem *item = getItem(name);
    if (!isTextItem(item))
        return;
    auto *text = static_cast<TextContent *>(item);
    text->setFont(font);
    // A new font changes the space the text needs, so the text is measured again before
    // transformItem fits it to the zoom.
    text->resizeTextContent();
    transformItem(text);
}

void PaintItemBasis::setItemRotation(const QString &name, float rotation)
{
    auto *item = dynamic_cast<AbstractContent *>(getItem(name));
    if (!item)
        return;
    item->setRotation(rotation);
    transformItem(item);
}

// The rectangle holds for the zoom given as scaleFactor, and both are stored as the new base
// before transformItem runs. A text scaled to 50 by 20 at zoom 2 thus comes out as 100 by 40 when
// the step is applied at zoom 4.
void PaintItemBasis::setItemScale(const QString &name, const QRectF &rect, float scaleFactor, bool flag)
{
    auto *item = dynamic_cast<AbstractContent *>(getItem(name));
    if (!item)
        return;
    item->resizeContents(rect, flag, false);
    item->setInitialContentRect(rect);
    item->scaleFactor = scaleFactor;
    transformItem(item);
    if (auto *path = dynamic_cast<GraphicsPathItem *>(item))
        path->slotItemTransformed(path, TransformScale, 0, QRectF());
}

// Swaps the distance labels of a path. The last entry of the list is the total label, the entries
// before it are the labels of the single segments.
void PaintItemBasis::setItemChildList(const QString &name, const QList<QGraphicsItem *> &children)
{
    auto *path = dynamic_cast<GraphicsPathItem *>(getItem(name));
    if (!path)
        return;
    for (QGraphicsItem *child : path->getChildList()) {
        if (child && child->scene()) {
            // removeItem passes the ownership from the scene to the caller. The parked set
            // remembers these labels, so that freeParkedLabels can delete those that do not come
            // back.
            child->scene()->removeItem(child);
            m_parkedLabels.insert(child);
        }
    }
    for (QGraphicsItem *child : children) {
        if (auto *data = dynamic_cast<ItemData *>(child))
            placeItem(data);
        if (m_scene && child && !child->scene())
            m_scene->addItem(child);
        // A label in use again must leave the parked set.
        m_parkedLabels.remove(child);
    }
    path->setChildList(children);
    if (children.isEmpty())
        return;
    // Adds up the segment labels from their own text and leaves out the last entry, which is the
    // total itself. Labels "1.2 km" and "0.8 km" give "2 km", as %g drops trailing zeros. A text
    // that is no number counts as 0.
    double sum = 0;
    for (int i = 0; i + 1 < children.size(); ++i) {
        if (auto *label = dynamic_cast<GraphicsSimpleTextItem *>(children.at(i))) {
            QString text = label->text();
            sum += text.remove(QStringLiteral(" km")).toDouble();
        }
    }
    if (auto *total = dynamic_cast<GraphicsSimpleTextItem *>(children.last()))
        total->setText(QString::asprintf("%g km", sum));
}

// Sets the tool colour in any case and then recolours the selected item through the history. The
// mode decides which tool colour changes, not which kind of item is recoloured.
void PaintItemBasis::changePaintColor(int mode, const QColor &colour)
{
    beendePaint(paintMode());
    if (mode == Text)
        setTextColor(colour);
    else
        setPaintColor(colour);
    auto *item = dynamic_cast<AbstractContent *>(currentItem());
    if (!item || !m_items.contains(item))
        return;
    // An unchanged colour pushes no command; undo would otherwise have steps without visible
    // effect. The path test below does the same.
    if (isTextItem(item) && static_cast<TextContent *>(item)->getTextColor() == colour)
        return;
    if (auto *path = dynamic_cast<GraphicsPathItem *>(item)) {
        if (path->pen().color() == colour)
            return;
    }
    m_undoRedo->push(new SetItemColorCommand(this, item->name, colour));
}

void PaintItemBasis::changeLineWidth(int width)
{
    // -1 stands for no width: neither the tool pen nor the selected path changes, and a path under
    // way goes on.
    if (width == -1)
        return;
    beendePaint(paintMode());
    setLineWidth(width);
    auto *path = dynamic_cast<GraphicsPathItem *>(currentItem());
    if (!path || !m_items.contains(path) || path->isFilled() || path->pen().width() == width)
        return;
    m_undoRedo->push(new SetItemLineWidthCommand(this, path->name, width));
}

// Deletes an item for good, without the history. deleteCurrentItem uses it for registered items
// that are no AbstractContent and so have no name for a command.
void PaintItemBasis::deletePaintItem(QGraphicsItem *item)
{
    if (!m_items.removeOne(item))
        return;
    // Read before the delete, because the signal at the end still needs the kind of the item.
    const bool text = isTextItem(item);
    if (item->type() == GraphicsItemType::NotizItem5)
        static_cast<NotizItem5 *>(item)->removeAnchor();
    if (item->scene())
        item->scene()->removeItem(item);
    delete item;
    updateVisibilityFlags();
    emit signalDeleteItemForSkin(text, m_items.isEmpty());
}

// This method only clears the flags. A group is switched on again by addPaintItem with its first
// new item, or by setItemsVisible.
void PaintItemBasis::updateVisibilityFlags()
{
    // What remains decides: with nothing left both groups count as hidden, so that the layer
    // page shows empty boxes.
    if (m_items.isEmpty()) {
        m_paintVisible = false;
        m_textVisible = false;
        return;
    }
    if (!hasPaintItem())
        m_paintVisible = false;
    if (!hasTextItem())
        m_textVisible = false;
}

bool PaintItemBasis::hasPaintItemBesides(const QGraphicsItem *except) const
{
    for (const QGraphicsItem *item : m_items) {
        if (item != except && !isTextItem(item))
            return true;
    }
    return false;
}

bool PaintItemBasis::hasTextItemBesides(const QGraphicsItem *except) const
{
    for (const QGraphicsItem *item : m_items) {
        if (item != except && isTextItem(item))
            return true;
    }
    return false;
}

bool PaintItemBasis::hasPaintItem() const
{
    for (const QGraphicsItem *item : m_items) {
        if (!isTextItem(item))
            return true;
    }
    return false;
}

bool PaintItemBasis::hasTextItem() const
{
    for (const QGraphicsItem *item : m_items) {
        if (isTextItem(item))
            return true;
    }
    return false;
}

// Shows or hides one group and keeps the choice in its flag, which addPaintItem applies to items
// added later. With an empty registry the flag stays unchanged.
void PaintItemBasis::setItemsVisible(bool visible, bool textItems)
{
    if (m_items.isEmpty())
        return;
    (textItems ? m_textVisible : m_paintVisible) = visible;
    for (QGraphicsItem *item : qAsConst(m_items)) {
        if (!isSwitched(item, textItems))
            continue;
        item->setVisible(visible);
        if (textItems)
            continue;
        // What belongs to a drawing goes with it: a path's distance labels, a note's anchor
        // with its arrow and its window.
        if (auto *path = dynamic_cast<GraphicsPathItem *>(item)) {
            for (QGraphicsItem *child : path->getChildList()) {
                if (child)
                    child->setVisible(visible);
            }
        } else if (item->type() == GraphicsItemType::NotizItem5) {
            setNoteVisible(static_cast<NotizItem5 *>(item), visible);
        }
    }
}

// Handles the parts of a note that are separate objects: the anchor, its arrow and the window.
// Each of them may be missing.
void PaintItemBasis::setNoteVisible(NotizItem5 *note, bool visible)
{
    if (AnchorPointW *anchor = note->anchorPoint()) {
        anchor->setVisible(visible);
        if (QGraphicsLineItem *arrow = anchor->arrow())
            arrow->setVisible(visible);
    }
    NotizWidget *window = note->notizWidget();
    if (!window)
        return;
    // Only a window that was open comes back: showing the drawings opens no closed note.
    if (!visible && window->isVisible()) {
        window->hide();
        // The list is the memory between hiding and showing. removeAll in the other branch both
        // asks whether the window was noted and forgets it, so showing twice has no further
        // effect.
        m_hiddenNoteWindows.append(window);
    } else if (visible && m_hiddenNoteWindows.removeAll(window) > 0) {
        window->show();
    }
}

bool PaintItemBasis::isTextItem(const QGraphicsItem *item)
{
    return item && item->type() == GraphicsItemType::TextContent;
}

// The item must not be null when textItems is false, since its type is read directly; isTextItem
// does check for null.
bool PaintItemBasis::isSwitched(const QGraphicsItem *item, bool textItems) const
{
    return textItems ? isTextItem(item) : isDrawingKind(item->type());
}

// Switches the tool in a fixed order: announce the mode, end the old path, clear the selection,
// then hand over to the base class and set the cursor. Negative modes are ignored.
void PaintItemBasis::setPaintMode(int mode)
{
    if (mode < 0)
        return;
    emit signalChangePaintMode(mode);
    // The path under way belongs to the old tool: end it before the new one takes over.
    beendePaint(paintMode());
    // The tools draw nothing while items are selected, so a selection left over from before would
    // swallow the first press with the new tool.
    if (m_scene)
        m_scene->clearSelection();
    PaintItem::setPaintMode(mode, true);
    setInternCursor(mode);
}

void PaintItemBasis::setInternCursor(int tool)
{
    if (!m_scene)
        return;
    // The view control owns the views' cursor and knows each tool's own cursor.
    if (ViewCursor::instance()) {
        // When the view control exists it gets the tool number and the views are not touched here.
        // Without it they show an arrow for no tool and a cross for the others.
        ViewCursor::set(0, tool);
        return;
    }
    const Qt::CursorShape shape = tool == 0 ? Qt::ArrowCursor : Qt::CrossCursor;
    for (QGraphicsView *view : m_scene->views())
        view->viewport()->setCursor(shape);
}

bool PaintItemBasis::isDecoItem(const QGraphicsItem *item)
{
    return item && GraphicsItemType::isDecoration(item->type());
}

// Selection handles and other decorations can be selected too and are skipped. Qt returns selected
// items in no particular order, so with several selected drawings it is not defined which one is
// returned.
QGraphicsItem *PaintItemBasis::currentItem() const
{
    if (!m_scene)
        return nullptr;
    for (QGraphicsItem *item : m_scene->selectedItems()) {
        if (!isDecoItem(item))
            return item;
    }
    return nullptr;
}

void PaintItemBasis::setItemTextChange(const QString &id, const QString &text)
{
    QGraphicsItem *item = getItem(id);
    if (!isTextItem(item))
        return;
    auto *content = static_cast<TextContent *>(item);
    if (content->getText() != text)
        content->setText(text);
}

// Called with the text after editing. An untouched placeholder changes nothing, an empty text
// deletes the item, and a real change becomes an undo step. The second parameter is not used.
void PaintItemBasis::textChange(const QString &newText, const QString &)
{
    QGraphicsItem *item = currentItem();
    if (!isTextItem(item) || newText == TextContent::getTextPlaceHolder())
        return;
    if (newText.isEmpty()) {
        deleteCurrentItem();
        return;
    }
    auto *content = static_cast<TextContent *>(item);
    // The saved text is the one from before the edit; when it is empty the placeholder counts as
    // the old text. It is read before the next line clears it for the following edit.
    const QString oldText = content->savedText().isEmpty() ? TextContent::getTextPlaceHolder() : content->savedText();
    content->setSavedText(QString());
    if (newText != oldText)
        m_undoRedo->push(new SetTextChangeCommand(this, content->name, newText, oldText));
}

void PaintItemBasis::setTextFont(const QFont &font)
{
    QGraphicsItem *item = currentItem();
    if (!isTextItem(item))
        return;
    auto *content = static_cast<TextContent *>(item);
    if (content->font() != font)
        m_undoRedo->push(new SetItemFontCommand(this, content->name, font));
}

// Code 3162 deletes the selected item if it is registered. For texts, 4 and 5 turn by 10 degrees
// back or forward, and 6 and 7 make the text 10 units higher or lower.
void PaintItemBasis::setItemTransform(int code)
{
    QGraphicsItem *item = currentItem();
    if (code == 3162) {
        if (m_items.contains(item))
            deleteCurrentItem(item);
        return;
    }
    if (!isTextItem(item) || code < 4 || code > 7)
        return;
    auto *content = static_cast<TextContent *>(item);
    if (code == 4 || code == 5) {
        m_undoRedo->push(
            new SetItemRotationCommand(this, content->name, content->rotation() + (code == 4 ? -10 : 10)));
        return;
    }
    const QRectF rect = content->contentRect();
    const float height = float(rect.height()) + (code == 6 ? 10 : -10);
    // A text lower than its least height would be kept with a rectangle that later zoom
    // steps cannot use.
    if (rect.height() <= 0 || height <= 0 || height < content->minSize.height())
        return;
    // Keeps the proportions, and the new rectangle is centred on the item's origin. A text of 100
    // by 40 with code 6 gets the height 50, the width 50 * 2.5 = 125 and the rectangle (-62.5,
    // -25, 125, 50).
    const float width = height * float(rect.width() / rect.height());
    const QRectF scaled(-width / 2, -height / 2, width, height);
    const float zoom = currentZoom(content->scaleFactor);
    m_undoRedo->push(new SetItemScaleCommand(this, content->name, scaled, zoom, false));
}

void PaintItemBasis::deleteCurrentItem()
{
    deleteCurrentItem(currentItem());
}

// Chooses how an item goes: unregistered items are freed at once, registered ones without a name
// are deleted without a step, unconfirmed texts are taken away, and the rest is removed through
// the history so that undo can bring it back.
void PaintItemBasis::deleteCurrentItem(QGraphicsItem *item)
{
    if (!item)
        return;
    if (!m_items.contains(item)) {
        delete item;
        return;
    }
    auto *content = dynamic_cast<AbstractContent *>(item);
    if (!content) {
        deletePaintItem(item);
        return;
    }
    if (isTextItem(item) && !content->undoable) {
        takeAwayUnconfirmed(content);
        return;
    }
    // A path under way is ended before the removal is recorded, so that its own steps do not end
    // up after it in the history.
    beendePaint(paintMode());
    m_undoRedo->removeItem(content->name);
}

// Removes a text that was never confirmed, preferably by dropping its steps from the history, so
// that redo cannot bring it back.
void PaintItemBasis::takeAwayUnconfirmed(AbstractContent *text)
{
    // A copy, because the text may be freed together with its steps. The test after cleanStackFrom
    // compares the pointer without reading the object, so it works for a freed text as well.
    const QString name = text->name;
    if (m_undoRedo->cleanStackFrom(name) && !m_items.contains(text))
        return;
    // Its steps lie under other items' steps, or it has none: it goes without a step.
    deleteItem(name);
    delete text;
}

bool PaintItemBasis::canUndoChanged() const
{
    return m_undoRedo->canUndo();
}

bool PaintItemBasis::canRedoChanged() const
{
    return m_undoRedo->canRedo();
}

// With the polyline and distance tools the path stays open: one step is undone and the tool then
// takes up the last registered item, which is where a path under way stands. If that item is no
// path, undoLastAction gets null. With other tools the drawing is ended first and the step is
// undone afterwards.
void PaintItemBasis::undo()
{
    if (paintMode() == PolyLine || paintMode() == Distance) {
        m_undoRedo->undo();
        undoLastAction(dynamic_cast<GraphicsPathItem *>(m_items.isEmpty() ? nullptr : m_items.last()));
        return;
    }
    beendePaint(paintMode());
    m_undoRedo->undo();
}

// The counterpart of undo with the same split: polyline and distance go on drawing after the step,
// the other tools end their drawing first.
void PaintItemBasis::redo()
{
    if (paintMode() == PolyLine || paintMode() == Distance) {
        m_undoRedo->redo();
        redoLastAction(dynamic_cast<GraphicsPathItem *>(m_items.isEmpty() ? nullptr : m_items.last()));
        return;
    }
    beendePaint(paintMode());
    m_undoRedo->redo();
}

// Empties the drawing through deleteCurrentItem, so named items go by way of the history. When a
// question is wanted but no message box is available, nothing is deleted.
void PaintItemBasis::deleteAllItems(bool ask)
{
    if (ask) {
        ApplicationServices *services = ApplicationServices::instance();
        MessageWidget *box = services ? services->messageWidget() : nullptr;
        if (!box || box->question(services->parentWidget(), tr("Zeichnungen"),
                                  tr("Alle Zeichnungen, Texte, Signaturen und Notizen löschen?"))
                       != QMessageBox::Yes)
            return;
    }
    beendePaint(paintMode());
    if (m_scene)
        m_scene->clearSelection();
    resetItemsVariables();
    if (PaintArea *scratch = paintArea()) {
        scratch->cleanPaintArea();
        scratch->update();
    }
    // A copy is needed, as each deletion takes an entry out of m_items while the loop runs.
    const QList<QGraphicsItem *> items = m_items;
    for (QGraphicsItem *item : items)
        deleteCurrentItem(item);
}

// The steps are dropped first, since they may still refer to items and parked labels; the registry
// and the labels follow. No delete signal is emitted here.
void PaintItemBasis::resetUndoRedo()
{
    m_undoRedo->resetUndoRedo();
    // A new map starts with an empty registry; items still in the scene stay the scene's.
    m_items.clear();
    freeParkedLabels();
}

// Deletes parked labels except those in the held set, which remain for steps that still exist.
// Called without an argument, as in the destructor, it keeps none.
void PaintItemBasis::freeParkedLabels(const QSet<QGraphicsItem *> &held)
{
    // Labels that only the forgotten steps could have put back.
    for (auto it = m_parkedLabels.begin(); it != m_parkedLabels.end();) {
        QGraphicsItem *label = *it;
        if (held.contains(label)) {
            ++it;
            continue;
        }
        // A label back in a scene belongs to that scene, so it is merely forgotten here. erase
        // returns the next position, which is why the loop header has no increment.
        if (!label->scene())
            delete label;
        it = m_parkedLabels.erase(it);
    }
}

// Moves the selected item past one overlapping drawing of the registry, not to the very top or
// bottom. Without such a neighbour the z value stays as it is.
void PaintItemBasis::bringToFront(bool front)
{
    QGraphicsItem *item = currentItem();
    if (!item || !item->scene())
        return;
    const qreal z = item->zValue();
    const QList<QGraphicsItem *> colliding = item->collidingItems();
    if (front) {
        QList<qreal> above;
        for (QGraphicsItem *other : colliding) {
            if (isOwnDrawing(other) && other->zValue() > z)
                above.append(other->zValue());
        }
        // The lowest of the drawings above is the nearest one. For an item at 1 with neighbours at
        // 2 and 5 the new value is 2.1, over the first and still under the second.
        if (!above.isEmpty())
            item->setZValue(*std::min_element(above.cbegin(), above.cend()) + 0.1);
        return;
    }
    // Topmost first: the nearest own drawing at or below gets the item just beneath it.
    for (QGraphicsItem *other : colliding) {
        if (isOwnDrawing(other) && other->zValue() <= z) {
            // The return after the first match limits the move to one neighbour: an item at 3 over
            // drawings at 2 and 1 goes to 1.9.
            item->setZValue(other->zValue() - 0.1);
            return;
        }
    }
}

// Moves the selected item in front of or behind whatever it overlaps, registered or not. The
// search starts at 0 and not at the item's own value: to the front over items at 1 and 5 gives
// 5.1, to the back with items at 3 and -2 gives -2.1, and with no overlap the result is 0.
void PaintItemBasis::bringToFrontAbsolut(bool front)
{
    QGraphicsItem *item = currentItem();
    if (!item || !item->scene())
        return;
    qreal z = 0;
    for (QGraphicsItem *other : item->collidingItems()) {
        // The item's own selection handles lie on it but move with it.
        if (item->isAncestorOf(other))
            continue;
        if (front && other->zValue() >= z)
            z = other->zValue() + 0.1;
        else if (!front && other->zValue() <= z)
            z = other->zValue() - 0.1;
    }
    item->setZValue(z);
}

bool PaintItemBasis::isOwnDrawing(const QGraphicsItem *item) const
{
    return !isDecoItem(item) && isRegistered(item);
}


void PaintItemBasis::doDistanzBerechnung(float metresPerPixel, bool largeScale)
{
    // Setting the mode ends a measurement under way, so it comes before the scale and the label
    // format change.
    setPaintMode(Distance);
    setOnePixelToMeter(metresPerPixel);
    setOneDecimal(largeScale);
}

void PaintItemBasis::setItemsPosition()
{
    if (auto *moveZoom = dynamic_cast<MoveZoomScene *>(m_scene))
        moveZoom->setItemsPosition();
}

void PaintItemBasis::addItem(MyAbstractContent *item, QPointF pos)
{
    if (!item)
        return;
    // Must precede the history call, which should receive an item whose map position, scale factor
    // and initial rectangle are already set.
    setInitialPos(item, pos);
    m_undoRedo->addItem(item);
}

void PaintItemBasis::setInitialPos(AbstractContent *item, QPointF pos)
{
    if (!item)
        return;
    item->setPos(pos);
    if (auto *map = dynamic_cast<ViewScene2 *>(m_scene))
        map->setItemPixelPos(item, pos);
    // Scale factor and rectangle are taken at the same moment, because transformItem relates one
    // to the other: the rectangle is the item's size at exactly this zoom.
    item->scaleFactor = currentZoom(item->scaleFactor);
    item->setInitialContentRect(item->contentRect());
}

// Records a new outline for a path; an id that belongs to no path is dropped. The centre is stored
// in map pixels, so the step still fits after a pan or zoom. Without a map scene the scene
// position is used as it is.
void PaintItemBasis::changePath(const QString &id, const QPainterPath &path, QPointF centre,
                                QGraphicsItem *segmentLabel, QGraphicsItem *totalLabel)
{
    if (!dynamic_cast<GraphicsPathItem *>(getItem(id)))
        return;
    auto *map = dynamic_cast<ViewScene2 *>(m_scene);
    const QPointF pixel = map ? map->pixelPos(centre) : centre;
    QPainterPath moved = path;
    // Outline and place are kept apart: a path whose bounds begin at (40, 30) is shifted by (-40,
    // -30) and starts at the origin.
    moved.translate(-path.boundingRect().topLeft());
    m_undoRedo->push(new ItemChangePathCommand(this, id, moved, pixel, segmentLabel, totalLabel));
}

void PaintItemBasis::setItemPath(const QString &name, const QPainterPath &path)
{
    auto *item = dynamic_cast<GraphicsPathItem *>(getItem(name));
    if (!item)
        return;
    item->setPath(path);
    // Later zoom steps size the item from its outline as it is now.
    item->scaleFactor = currentZoom(item->scaleFactor);
    // Read after setPath, so that the rectangle belongs to the new outline.
    item->setInitialContentRect(item->contentRect());
}

// Both point lists go into the command, so it has the points for either direction. The id is not
// checked here; setItemPolyline ignores a name that belongs to no path.
void PaintItemBasis::changePolyline(const QString &id, const QVector<QPointF> &newPoints,
                                    const QVector<QPointF> &oldPoints, QGraphicsItem *segmentLabel,
                                    QGraphicsItem *totalLabel, const QList<QGraphicsItem *> &children)
{
    m_undoRedo->push(new ItemChangePolylineCommand(this, id, newPoints, oldPoints, segmentLabel, totalLabel, children));
}

// Searches from the newest registered item back, so the order of registration decides and not the
// z value. Mapping the shape to the scene takes rotation and transform into account.
QGraphicsItem *PaintItemBasis::itemAt(const QPointF &scenePos) const
{
    for (int i = m_items.size() - 1; i >= 0; --i) {
        QGraphicsItem *item = m_items.at(i);
        if (item->mapToScene(item->shape()).contains(scenePos))
            return item;
    }
    return nullptr;
}

// Adds a card with a cut-out of the map unless the maximum of living cards is reached, in which
// case a message appears. Cards are kept apart from m_items, so undo and deleteAllItems do not
// touch them.
void PaintItemBasis::showSnapShot(const QPointF &scenePos, const QImage &image)
{
    const QList<QGraphicsView *> views = m_scene ? m_scene->views() : QList<QGraphicsView *>();
    if (snapShotItems().size() >= MaxSnapShotItems) {
        ApplicationServices *services = ApplicationServices::instance();
        if (MessageWidget *box = services ? services->messageWidget() : nullptr)
            box->information(views.isEmpty() ? nullptr : views.first(), tr("Information"),
                             tr("Die maximale Anzahl von Kartenausschnitten ist erreicht."), QMessageBox::Ok);
        return;
    }
    if (!m_scene)
        return;
    SnapShotItem *card = addSnapShotCard();
    card->setImage(image);
    // Shifts the card by its frame and header, so that the given point lies at the corner inside
    // the frame below the header and not at the card's outer corner.
    card->setPos(scenePos.x() - SnapShotItem::frameWidth(),
                 scenePos.y() - SnapShotItem::frameWidth() - SnapShotItem::headerHeight());
    card->setZValue(840);
}

// Needs a scene, which showSnapShot has checked. The pixmaps are loaded first, as the card
// receives pointers to the two members; these must stay in place as long as a card uses them.
SnapShotItem *PaintItemBasis::addSnapShotCard()
{
    snapshotPixmap();
    auto *card = new SnapShotItem;
    m_scene->addItem(card);
    const QList<QGraphicsView *> views = m_scene->views();
    card->setRetinaScale(views.isEmpty() ? 1.0 : views.first()->devicePixelRatioF());
    card->setPixmaps(&m_copyPixmap, &m_closePixmap);
    connect(card, &SnapShotItem::signalItemClicked, this, &PaintItemBasis::slotClickedItem);
    m_snapShotItems << card;
    return card;
}

void PaintItemBasis::snapshotPixmap()
{
    // Loaded on first use. If the product images are not available the pixmap stays null and the
    // next card tries again.
    if (m_closePixmap.isNull()) {
        if (VLPsdManager *images = MyUI::productImages())
            m_closePixmap = images->pixmapFromName(QStringLiteral("close"));
    }
    if (m_copyPixmap.isNull())
        m_copyPixmap = PsdManager2::pixmapFromStr(tr("Kopieren"), SCol::c(120), false);
}

void PaintItemBasis::retranslateUi()
{
    // A missing copy pixmap means that no card has been made yet; the text is then rendered in the
    // current language with the first one.
    if (m_copyPixmap.isNull())
        return;
    m_copyPixmap = PsdManager2::pixmapFromStr(tr("Kopieren"), SCol::c(120), false);
    for (SnapShotItem *card : snapShotItems()) {
        card->setPixmaps(&m_copyPixmap, &m_closePixmap);
        card->retranslateUi();
    }
}

// Yes keeps the cards. Any other answer, a call without the question or a missing message box
// deletes them. The first parameter is not used.
void PaintItemBasis::showSnapShotItems(bool, bool ask)
{
    if (snapShotItems().isEmpty())
        return;
    if (ask) {
        ApplicationServices *services = ApplicationServices::instance();
        MessageWidget *box = services ? services->messageWidget() : nullptr;
        const QList<QGraphicsView *> views = m_scene ? m_scene->views() : QList<QGraphicsView *>();
        QWidget *window = views.isEmpty() ? nullptr : views.first()->window();
        if (box
            && box->question(window, tr("Kartenausschnitte"),
                             tr("Möchten Sie die Kartenausschnitte der letzten geöffneten Karte anzeigen?"),
                             QMessageBox::Yes | QMessageBox::No)
                == QMessageBox::Yes)
            return;
    }
    deleteSnapShotItems();
}

void PaintItemBasis::deleteSnapShotItems()
{
    // The member list is emptied before the deletions, so it holds no cards that are just going
    // away. Entries whose card is already gone have turned null and are skipped.
    const QList<QPointer<SnapShotItem>> cards = m_snapShotItems;
    m_snapShotItems.clear();
    for (const QPointer<SnapShotItem> &card : cards) {
        if (!card)
            continue;
        if (card->scene())
            card->scene()->removeItem(card);
        delete card.data();
    }
}

void PaintItemBasis::slotClickedItem(int id)
{
    // The card is known through sender(), so this slot does its work only when a signal calls it.
    QObject *source = sender();
    if (id == SnapShotItem::CloseId) {
        auto *item = qobject_cast<QGraphicsObject *>(source);
        if (!item)
            return;
        m_snapShotItems.removeAll(QPointer<SnapShotItem>(qobject_cast<SnapShotItem *>(item)));
        if (item->scene())
            item->scene()->removeItem(item);
        // The card is inside its own button's signal: it goes once that is over.
        item->deleteLater();
        return;
    }
    if (!source || source->objectName() != QLatin1String("snapshotitem"))
        return;
    auto *card = qobject_cast<SnapShotItem *>(source);
    if (id == SnapShotItem::PressedId) {
        // Puts the cards back on a common level and lifts the pressed one by 1, so the values do
        // not grow with repeated presses.
        for (SnapShotItem *kept : snapShotItems())
            kept->setZValue(840);
        if (card)
            card->setZValue(841);
    } else if (id == SnapShotItem::CopyId && card) {
        QGuiApplication::clipboard()->setImage(clipboardPicture(card->image(), snapshotNotice()));
        ApplicationServices *services = ApplicationServices::instance();
        if (MessageWidget *box = services ? services->messageWidget() : nullptr) {
            const QList<QGraphicsView *> views = m_scene ? m_scene->views() : QList<QGraphicsView *>();
            box->information(views.isEmpty() ? nullptr : views.first()->window(), tr("Information"),
                             tr("Der Kartenausschnitt wurde in die Zwischenablage kopiert."), QMessageBox::Ok);
        }
    }
}

QString PaintItemBasis::snapshotNotice() const
{
    // The map title comes from a callback that may be unset; the title is then empty.
    return tr("© %1 %2 – Karte: %3")
        .arg(QString::number(QDate::currentDate().year()), QCoreApplication::applicationName(),
             m_mapTitle ? m_mapTitle() : QString());
}

// Builds the copied picture: the cut-out, the notice below it and a black border of one pixel. A
// cut-out of 200 by 100 with a notice 30 high gives 202 by 132, the cut-out at (1, 1) and the
// notice from row 101 on.
QImage PaintItemBasis::clipboardPicture(const QImage &cutOut, const QString &notice)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(12);
    constexpr int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    // The height 0 does not limit the result: the text wraps at the width of the cut-out and the
    // returned rectangle tells how high it becomes.
    const QRectF measured =
        QFontMetricsF(font).boundingRect(QRectF(0, 0, cutOut.width(), 0), flags, notice);
    const QSize textSize(int(measured.width()), int(measured.height()));
    QImage text(textSize, QImage::Format_ARGB32_Premultiplied);
    text.fill(Qt::white);
    {
        // The inner block ends this painter before the image is used as a source below.
        QPainter painter(&text);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(QPointF(0, 0), QSizeF(textSize)), flags, notice);
    }
    QImage picture = cutOut.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    HelperFunction::resizeImage(&picture, QSize(cutOut.width() + 2, cutOut.height() + textSize.height() + 2),
                                QPoint(1, 1), Qt::black);
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The notice may be narrower than the cut-out, so the whole strip is painted white first;
    // otherwise the rest of it would stay black.
    painter.drawRect(QRect(1, cutOut.height() + 1, cutOut.width(), textSize.height()));
    painter.drawImage(QPoint(1, cutOut.height() + 1), text);
    return picture;
}

QList<SnapShotItem *> PaintItemBasis::snapShotItems() const
{
    QList<SnapShotItem *> kept;
    for (const QPointer<SnapShotItem> &card : m_snapShotItems) {
        if (card)
            kept << card;
    }
    return kept;
}

// Returns true for a press with Shift or a button other than the left one, where no tool acts, and
// false in the other cases, whether or not something was drawn.
bool PaintItemBasis::mousePress(QGraphicsSceneMouseEvent *event)
{
    if (m_gestureActive || paintMode() == NoPaint || event->isAccepted())
        return false;
    if ((event->modifiers() & Qt::ShiftModifier) || event->button() != Qt::LeftButton)
        return true;
    // The scratch layer may have left the scene since the tool was chosen.
    setMapScene(dynamic_cast<ViewScene2 *>(m_scene));
    // A press still waiting from before is dropped, so it cannot insert an object after this one.
    if (m_longPressTimer)
        m_longPressTimer->stop();
    const int mode = paintMode();
    // The text and object tools on top of an existing drawing wait for the timer, and
    // slotMousePressed then decides. On a free spot the base class acts at once.
    if ((mode == Text || (mode >= FlagObject && mode <= CustomObject)) && itemAt(event->scenePos())) {
        // The item under the press may take it (and select itself); insert only if not.
        if (!m_longPressTimer) {
            m_longPressTimer = new QTimer(this);
            m_longPressTimer->setInterval(LongPressInterval);
            m_longPressTimer->setSingleShot(true);
            connect(m_longPressTimer, &QTimer::timeout, this, &PaintItemBasis::slotMousePressed);
        }
        m_longPressPos = event->scenePos();
        m_longPressTimer->start();
        return false;
    }
    if (m_scene) {
        const QList<QGraphicsItem *> selected = m_scene->selectedItems();
        // A selected text would keep the tool from drawing, so it is deselected before the press
        // is passed on.
        if (!selected.isEmpty() && isTextItem(selected.first()))
            selected.first()->setSelected(false);
    }
    PaintItem::mousePress(event);
    return false;
}

void PaintItemBasis::slotMousePressed()
{
    // A registered item that is selected by now has taken the press, so nothing is inserted. With
    // no selection currentItem gives null, which is not registered.
    if (isRegistered(currentItem()))
        return;
    if (paintMode() == Text)
        insertTextFcn(m_longPressPos);
    else
        insertObjectFcn(paintMode(), m_longPressPos, QPixmap());
}

// Passes drags with the left button to the tool. The event is accepted before the Shift test, so a
// drag with Shift draws nothing but does not pan the map either.
void PaintItemBasis::mouseMove(QGraphicsSceneMouseEvent *event)
{
    if (m_gestureActive || paintMode() == NoPaint || event->isAccepted() || !(event->buttons() & Qt::LeftButton))
        return;
    // Taken here, so the map does not pan under a drawing tool.
    event->accept();
    if (event->modifiers() & Qt::ShiftModifier)
        return;
    if (paintMode() == EraserMode)
        eraseAt(event->scenePos());
    PaintItem::mouseMove(event);
}

// Looks at the topmost scene item alone; if that is no user drawing, nothing beneath it is erased.
void PaintItemBasis::eraseAt(const QPointF &scenePos)
{
    if (!m_scene)
        return;
    const QList<QGraphicsItem *> under =
        m_scene->items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform());
    if (under.isEmpty() || !isUserDrawing(under.first()))
        return;
    under.first()->setSelected(true);
    for (QGraphicsItem *item : m_scene->selectedItems()) {
        if (isRegistered(item)) {
            deleteCurrentItem(item);
            // Ends after one deletion, because the list was taken before it and may name items
            // that went along. The next mouse move erases the next drawing.
            return;
        }
    }
}

void PaintItemBasis::mouseRelease(QGraphicsSceneMouseEvent *event)
{
    if (m_gestureActive || paintMode() == NoPaint || event->isAccepted()
        || (event->modifiers() & Qt::ShiftModifier) || event->button() != Qt::LeftButton)
        return;
    PaintItem::mouseRelease(event);
}

void PaintItemBasis::mouseDoubleClick(QGraphicsSceneMouseEvent *event)
{
    if (m_gestureActive || event->button() != Qt::LeftButton)
        return;
    const int mode = paintMode();
    const bool pathTool = mode == PolyLine || mode == PolygonFill || mode == Distance;
    // Determined before the base class handles the double click, which may end the path. While
    // points are being set, a double click with Shift must not select a drawing under the cursor.
    const bool drawingPath = pathTool && isPathPaint();
    if (mode == NoPaint || (event->modifiers() & Qt::ShiftModifier)) {
        QGraphicsItem *item = itemAt(event->scenePos());
        if (item && isUserDrawing(item) && !drawingPath)
            item->setSelected(true);
    }
    if (pathTool)
        PaintItem::mouseDoubleClick(event);
}

// Returns the item a gesture may change: a path, a text, or a symbol not locked to the map. Notes
// and other kinds give null, as does an empty selection.
AbstractContent *PaintItemBasis::gestureItem() const
{
    const QList<QGraphicsItem *> selected = m_scene ? m_scene->selectedItems() : QList<QGraphicsItem *>();
    if (selected.isEmpty())
        return nullptr;
    QGraphicsItem *item = selected.first();
    const int type = item->type();
    if (type == GraphicsItemType::GraphicsPathItem || type == GraphicsItemType::TextContent)
        return dynamic_cast<AbstractContent *>(item);
    if (type == GraphicsItemType::LabelItem) {
        auto *symbol = dynamic_cast<AbstractContent *>(item);
        return symbol && !symbol->isLocked() ? symbol : nullptr;
    }
    return nullptr;
}

void PaintItemBasis::scaleForGesture(AbstractContent *item, float factor)
{
    // The new size is made at the present zoom, so the scale factor has to name that zoom before
    // the resize. Scenes without zoom levels keep the old factor.
    if (auto *map = dynamic_cast<MapViewManager *>(item->scene()))
        item->scaleFactor = float(map->getZoomLevel());
    if (isTextItem(item))
        static_cast<TextContent *>(item)->resizeTextContent(factor);
    else
        item->resizeContents(factor);
}

void PaintItemBasis::finishScaleGesture(AbstractContent *item)
{
    const QRectF now = item->contentRect();
    const QRectF &start = m_gestureStartRect;
    // A gesture that ends at its starting size is not reported as a change. The flag is released
    // in either case, or the mouse handlers would stay blocked.
    if (!qFuzzyCompare(now.x(), start.x()) || !qFuzzyCompare(now.y(), start.y())
        || !qFuzzyCompare(now.width(), start.width()) || !qFuzzyCompare(now.height(), start.height()))
        item->transformChanged(TransformScale, float(item->rotation()), start);
    m_gestureActive = false;
}

bool PaintItemBasis::pinchTriggered(QPinchGesture *pinch)
{
    if (!pinch)
        return false;
    return pinchStep(pinch->state(), pinch->changeFlags(), pinch->scaleFactor(), pinch->lastScaleFactor());
}

// Returns true when the step was used for an item. Without a suitable item it also releases the
// gesture flag, so losing the selection in the middle of a pinch does not block the mouse.
bool PaintItemBasis::pinchStep(Qt::GestureState state, QPinchGesture::ChangeFlags changes, qreal scaleFactor,
                               qreal lastScaleFactor)
{
    AbstractContent *item = gestureItem();
    if (!item) {
        m_gestureActive = false;
        return false;
    }
    if (changes & QPinchGesture::ScaleFactorChanged)
        m_pinchScale = lastScaleFactor * kPinchLastWeight + scaleFactor * kPinchCurrentWeight;
    switch (state) {
    case Qt::GestureStarted:
        // Remembered so that the end of the pinch can tell whether the size changed and report the
        // old rectangle.
        m_gestureStartRect = item->contentRect();
        m_gestureActive = true;
        return true;
    case Qt::GestureUpdated:
        scaleForGesture(item, float(m_pinchScale));
        return true;
    case Qt::GestureFinished:
        finishScaleGesture(item);
        return true;
    default:
        // A cancelled pinch records nothing, but must not leave the tools blocked.
        m_gestureActive = false;
        return false;
    }
}

// Kind 0 scales and kind 1 rotates. Here true means that the gesture was not used, the opposite of
// pinchStep; the handled phases 0 (start), 1 (change) and 2 (end) return false.
bool PaintItemBasis::handleGesture(int kind, int phase, float value, QPoint pos)
{
    AbstractContent *item = gestureItem();
    if (!item)
        return true;
    if (kind == 1)
        return handleRotateGesture(item, phase, value, pos);
    if (kind == 0)
        return handleScaleGesture(item, phase, value, pos);
    return true;
}

bool PaintItemBasis::handleScaleGesture(AbstractContent *item, int phase, float value, QPoint)
{
    if (!item)
        return true;
    switch (phase) {
    case 0:
        m_gestureStartRect = item->contentRect();
        m_gestureActive = true;
        return false;
    case 1:
        // The value is a change relative to the present size: 0.05 becomes the factor 1.05, and 0
        // keeps the size.
        scaleForGesture(item, value + 1.0f);
        return false;
    case 2:
        finishScaleGesture(item);
        return false;
    default:
        return true;
    }
}

bool PaintItemBasis::handleRotateGesture(AbstractContent *item, int phase, float value, QPoint)
{
    if (!item)
        return true;
    switch (phase) {
    case 0:
        m_gestureStartRotation = float(item->rotation());
        m_gestureActive = true;
        return false;
    case 1:
        // The value is a step in degrees and is subtracted: a 5 turns an item from 30 to 25.
        item->setRotation(item->rotation() - qreal(value));
        return false;
    case 2:
        // A turn that ends at the starting angle is not reported. The comparison is relative, so
        // with a start of 0 any other angle counts as a change.
        if (!qFuzzyCompare(float(item->rotation()), m_gestureStartRotation))
            item->transformChanged(TransformRotate, m_gestureStartRotation, item->contentRect());
        m_gestureActive = false;
        return false;
    default:
        return true;
    }
}

// Turns a finished drag into a map position and an undo entry. Items not locked to the map are
// left out, as are scenes without a map.
void PaintItemBasis::slotItemMoved(const QString &name)
{
    auto *item = dynamic_cast<AbstractContent *>(getItem(name));
    auto *map = dynamic_cast<ViewScene2 *>(m_scene);
    if (!item || !item->isLocked() || !map)
        return;
    // Must run before setItemPixelPos, which overwrites the coordinate; lastPos then holds the
    // place from before the move.
    item->lastPos = item->pixelCoordinate();
    map->setItemPixelPos(item, item->pos());
    m_undoRedo->itemMoved(name, item->pixelCoordinate());
}

void PaintItemBasis::slotItemTransformed(AbstractContent *item, PaintItem::TransformType type, float oldValue,
                                         QRectF oldRect)
{
    if (!item)
        return;
    // The item already has its new state when this runs, so the new values are read from it, while
    // the old rectangle and rotation come from the arguments.
    m_undoRedo->setItemWasTransformed(type, item->name, item->contentRect(), item->rotation(), item->scaleFactor,
                                      false, oldRect, oldValue);
}
