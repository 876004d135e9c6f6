#include "PaintItemBasis.h"

#include "AbstractContent.h"
#include "ApplicationServices.h"
#include "GraphicsItemTypes.h"
#include "GraphicsPathItem.h"
#include "MapViewManager.h"
#include "MessageWidget.h"
#include "MoveZoomScene.h"
#include "NotizItem5.h"
#include "NotizWidget.h"
#include "SnapShotItem.h"
#include "TextContent.h"
#include "UndoRedoManager.h"
#include "ViewScene2.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPinchGesture>
#include <QUndoCommand>
#include <QMessageBox>

#include <algorithm>

namespace {

// Kinds of drawings that the drawings switch shows and hides: path items with their
// children, labels and flags, simple texts and notes with their parts.
bool isDrawingKind(int type)
{
    return type == GraphicsItemType::GraphicsPathItem || type == GraphicsItemType::GraphicsSimpleTextItem
        || type == GraphicsItemType::LabelItem || type == GraphicsItemType::NotizItem5;
}

// A text change of one item, found by its id at every step, so that the command
// outlives a deletion of the item without touching freed memory.
class TextChangeCommand : public QUndoCommand
{
public:
    TextChangeCommand(PaintItemBasis *layer, const QString &id, const QString &newText, const QString &oldText)
        : m_layer(layer), m_id(id), m_newText(newText), m_oldText(oldText)
    {
    }
    void redo() override { m_layer->setItemTextChange(m_id, m_newText); }
    void undo() override { m_layer->setItemTextChange(m_id, m_oldText); }

private:
    PaintItemBasis *m_layer;
    QString m_id;
    QString m_newText;
    QString m_oldText;
};

// A font change of one text item, found by its id at every step.
class FontChangeCommand : public QUndoCommand
{
public:
    FontChangeCommand(PaintItemBasis *layer, const QString &id, const QFont &newFont, const QFont &oldFont)
        : m_layer(layer), m_id(id), m_newFont(newFont), m_oldFont(oldFont)
    {
    }
    void redo() override { apply(m_newFont); }
    void undo() override { apply(m_oldFont); }

private:
    void apply(const QFont &font)
    {
        QGraphicsItem *item = m_layer->getItem(m_id);
        if (PaintItemBasis::isTextItem(item))
            static_cast<TextContent *>(item)->setFont(font);
    }

    PaintItemBasis *m_layer;
    QString m_id;
    QFont m_newFont;
    QFont m_oldFont;
};

// Rotation and content rectangle of one item before and after a step.
class TransformCommand : public QUndoCommand
{
public:
    struct State
    {
        qreal rotation;
        QRectF rect;
        float zoom;
    };
    TransformCommand(PaintItemBasis *layer, const QString &id, const State &after, const State &before)
        : m_layer(layer), m_id(id), m_after(after), m_before(before)
    {
    }
    void redo() override { apply(m_after); }
    void undo() override { apply(m_before); }

private:
    void apply(const State &state)
    {
        auto *content = dynamic_cast<AbstractContent *>(m_layer->getItem(m_id));
        if (!content)
            return;
        content->setRotation(state.rotation);
        content->setInitialContentRect(state.rect, state.zoom);
    }

    PaintItemBasis *m_layer;
    QString m_id;
    State m_after;
    State m_before;
};

} // namespace

PaintItemBasis::PaintItemBasis(QObject *parent)
    : PaintItem(parent)
    , m_undoRedo(new UndoRedoManager(this))
{
}

PaintItemBasis::~PaintItemBasis()
{
    for (QGraphicsItem *item : qAsConst(m_items)) {
        if (!item->scene())
            delete item;
    }
}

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
    for (QGraphicsItem *item : qAsConst(m_items)) {
        if (m_scene)
            m_scene->removeItem(item);
        if (scene)
            scene->addItem(item);
    }
    m_scene = scene;
    detachMapScene();
    setMapScene(dynamic_cast<ViewScene2 *>(scene));
}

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

void PaintItemBasis::addPaintItem(QGraphicsItem *item)
{
    if (!item || m_items.contains(item))
        return;
    if (auto *content = dynamic_cast<AbstractContent *>(item)) {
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
    const bool text = isTextItem(item);
    if (isSwitched(item, text))
        item->setVisible(isItemsVisible(text));
    if (item->type() == GraphicsItemType::NotizItem5)
        connectNote(static_cast<NotizItem5 *>(item));
    emit signalAddItemForSkin(text, true);
}

void PaintItemBasis::connectNote(NotizItem5 *note)
{
    NotizWidget *window = note->notizWidget();
    if (!window)
        return;
    connect(window, &NotizWidget::signalEditRequested, this, &PaintItemBasis::signalEditNote, Qt::UniqueConnection);
    connect(window, &NotizWidget::signalHideEditorRequested, this, &PaintItemBasis::signalHideNoteEditor,
            Qt::UniqueConnection);
    // The note's own layer deletes it: in a split view it need not be the first view's.
    connect(window, &NotizWidget::signalDeleteRequested, this, &PaintItemBasis::deleteCurrentItem,
            Qt::UniqueConnection);
}

void PaintItemBasis::deletePaintItem(QGraphicsItem *item)
{
    if (!m_items.removeOne(item))
        return;
    const bool text = isTextItem(item);
    if (item->type() == GraphicsItemType::NotizItem5)
        static_cast<NotizItem5 *>(item)->removeAnchor();
    if (item->scene())
        item->scene()->removeItem(item);
    delete item;
    emit signalDeleteItemForSkin(text, true);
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

void PaintItemBasis::setItemsVisible(bool visible, bool textItems)
{
    if (m_items.isEmpty())
        return;
    (textItems ? m_textVisible : m_paintVisible) = visible;
    for (QGraphicsItem *item : qAsConst(m_items)) {
        if (isSwitched(item, textItems))
            item->setVisible(visible);
    }
}

bool PaintItemBasis::isTextItem(const QGraphicsItem *item)
{
    return item && item->type() == GraphicsItemType::TextContent;
}

bool PaintItemBasis::isSwitched(const QGraphicsItem *item, bool textItems) const
{
    return textItems ? isTextItem(item) : isDrawingKind(item->type());
}

void PaintItemBasis::setPaintMode(int mode)
{
    if (mode < 0)
        return;
    emit signalChangePaintMode(mode);
    PaintItem::setPaintMode(mode, false);
    setInternCursor(mode);
}

void PaintItemBasis::setInternCursor(int tool)
{
    if (!m_scene)
        return;
    const Qt::CursorShape shape = tool == 0 ? Qt::ArrowCursor : Qt::CrossCursor;
    for (QGraphicsView *view : m_scene->views())
        view->viewport()->setCursor(shape);
}

bool PaintItemBasis::isDecoItem(const QGraphicsItem *item)
{
    return item && GraphicsItemType::isDecoration(item->type());
}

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
    const QString oldText = content->savedText().isEmpty() ? TextContent::getTextPlaceHolder() : content->savedText();
    content->setSavedText(QString());
    if (newText != oldText)
        m_undoRedo->push(new TextChangeCommand(this, content->name, newText, oldText));
}

void PaintItemBasis::setTextFont(const QFont &font)
{
    QGraphicsItem *item = currentItem();
    if (!isTextItem(item))
        return;
    auto *content = static_cast<TextContent *>(item);
    if (content->font() != font)
        m_undoRedo->push(new FontChangeCommand(this, content->name, font, content->font()));
}

void PaintItemBasis::setItemTransform(int code)
{
    QGraphicsItem *item = currentItem();
    if (!isTextItem(item) || code < 4 || code > 7)
        return;
    auto *content = static_cast<TextContent *>(item);
    const TransformCommand::State before{content->rotation(), content->contentRect(), content->scaleFactor};
    TransformCommand::State after = before;
    if (code == 4 || code == 5) {
        after.rotation += code == 4 ? -10 : 10;
    } else {
        const QRectF rect = before.rect;
        const qreal height = rect.height() + (code == 6 ? 10 : -10);
        if (height <= 0 || rect.height() <= 0)
            return;
        const qreal width = height * (rect.width() / rect.height());
        after.rect = QRectF(-width / 2, -height / 2, width, height);
        if (auto *map = dynamic_cast<MapViewManager *>(m_scene))
            after.zoom = map->getZoomLevel();
    }
    m_undoRedo->push(new TransformCommand(this, content->name, after, before));
}

void PaintItemBasis::deleteCurrentItem()
{
    QGraphicsItem *item = currentItem();
    if (m_items.contains(item))
        deletePaintItem(item);
    else
        delete item;
}

bool PaintItemBasis::canUndoChanged() const
{
    return m_undoRedo->canUndo();
}

bool PaintItemBasis::canRedoChanged() const
{
    return m_undoRedo->canRedo();
}

void PaintItemBasis::undo()
{
    m_undoRedo->undo();
}

void PaintItemBasis::redo()
{
    m_undoRedo->redo();
}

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
    if (m_scene)
        m_scene->clearSelection();
    const QList<QGraphicsItem *> items = m_items;
    for (QGraphicsItem *item : items)
        deletePaintItem(item);
}

void PaintItemBasis::resetUndoRedo()
{
    m_undoRedo->resetUndoRedo();
}

void PaintItemBasis::bringToFront(bool front)
{
    QGraphicsItem *item = currentItem();
    if (!item)
        return;
    bool any = false;
    qreal z = 0;
    for (QGraphicsItem *other : item->collidingItems()) {
        if (isDecoItem(other) || other->parentItem())
            continue;
        z = any ? (front ? std::max(z, other->zValue()) : std::min(z, other->zValue())) : other->zValue();
        any = true;
    }
    if (any)
        item->setZValue(front ? z + 1 : z - 1);
}

void PaintItemBasis::changePaintColor(int mode, const QColor &colour)
{
    if (mode == Text)
        setTextColor(colour);
    else
        setPaintColor(colour);
}

void PaintItemBasis::doDistanzBerechnung(float metresPerPixel, bool largeScale)
{
    setPaintMode(Distance);
    setOnePixelToMeter(metresPerPixel);
    setOneDecimal(largeScale);
}

void PaintItemBasis::setItemsPosition()
{
    if (auto *moveZoom = dynamic_cast<MoveZoomScene *>(m_scene))
        moveZoom->setItemsPosition();
}

bool PaintItemBasis::pinchTriggered(QPinchGesture *pinch)
{
    if (!m_scene || !pinch)
        return false;
    bool handled = false;
    for (QGraphicsItem *item : m_scene->selectedItems()) {
        if (isDecoItem(item))
            continue;
        item->setScale(item->scale() * pinch->scaleFactor());
        handled = true;
    }
    return handled;
}

void PaintItemBasis::addItem(MyAbstractContent *item, QPointF pos)
{
    item->setPos(pos);
    addPaintItem(item);
}

void PaintItemBasis::setInitialPos(AbstractContent *item, QPointF pos)
{
    item->setPos(pos);
    if (auto *map = dynamic_cast<ViewScene2 *>(m_scene)) {
        if (item->isLocked())
            map->setItemPixelPos(item, pos);
        item->setInitialContentRect(item->contentRect(), map->getZoomLevel());
    }
}

void PaintItemBasis::changePath(const QString &id, const QPainterPath &path, QPointF centre, QGraphicsItem *,
                                QGraphicsItem *)
{
    auto *item = dynamic_cast<GraphicsPathItem *>(getItem(id));
    if (!item)
        return;
    item->setPath(path);
    setInitialPos(item, centre);
}

void PaintItemBasis::changePolyline(const QString &id, const QVector<QPointF> &newPoints, const QVector<QPointF> &,
                                    QGraphicsItem *, QGraphicsItem *, const QList<QGraphicsItem *> &)
{
    QPainterPath path = scenePath(newPoints);
    const QRectF bounds = path.boundingRect();
    path.translate(-bounds.topLeft());
    changePath(id, path, bounds.center(), nullptr, nullptr);
}

QGraphicsItem *PaintItemBasis::itemAt(const QPointF &scenePos) const
{
    if (!m_scene)
        return nullptr;
    for (QGraphicsItem *item : m_scene->items(scenePos)) {
        if (m_items.contains(item))
            return item;
    }
    return nullptr;
}

void PaintItemBasis::showSnapShot(const QPointF &scenePos, const QImage &image)
{
    const QList<SnapShotItem *> kept = snapShotItems();
    if (kept.size() >= MaxSnapShotItems) {
        ApplicationServices *services = ApplicationServices::instance();
        if (MessageWidget *box = services ? services->messageWidget() : nullptr) {
            const QList<QGraphicsView *> views = m_scene ? m_scene->views() : QList<QGraphicsView *>();
            box->information(views.isEmpty() ? nullptr : views.first(), tr("Information"),
                             tr("Die maximale Anzahl von Kartenausschnitten ist erreicht."), QMessageBox::Ok);
        }
        return;
    }
    if (!m_scene)
        return;
    auto *card = new SnapShotItem;
    const QList<QGraphicsView *> views = m_scene->views();
    card->setRetinaScale(views.isEmpty() ? 1.0 : views.first()->devicePixelRatioF());
    card->setImage(image);
    card->setPos(scenePos.x() - SnapShotItem::frameWidth(),
                 scenePos.y() - SnapShotItem::frameWidth() - SnapShotItem::headerHeight());
    card->setZValue(840);
    m_scene->addItem(card);
    m_snapShotItems << card;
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
