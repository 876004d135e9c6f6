/*
 * Implements the undo steps for items on the map: adding, removing, moving, scaling, rotating and
 * restyling them, and changing their path or text. The constructors collect the old and new state,
 * and undoStep or redoStep hands one of them to the controller, which carries out the change.
 * ItemCommand guards both directions against obsolete steps. Items are addressed by their current
 * name, because adding one back yields an id anew. Adding and removing also move ownership of the
 * item between the controller and the step.
 */
#include "ItemCommands.h"

#include "AbstractContent.h"
#include "AnchorPointW.h"
#include "GraphicsItemTypes.h"
#include "GraphicsPathItem.h"
#include "NotizItem5.h"
#include "NotizWidget.h"
#include "PaintItemBasis.h"
#include "TextContent.h"

#include <QCoreApplication>
#include <QGraphicsScene>

namespace {

// Free functions have no translation context of their own, so the texts are looked up under
// "QObject". Without an entry there the German source text is shown.
QString tr(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

// The translation part of an item's transform.
QPointF translationOf(const AbstractContent *item)
{
    return QPointF(item->transform().dx(), item->transform().dy());
}

// Gives null for a null item and for every type other than a note, so callers can use it as the
// test for a note. The type check is what makes the static_cast valid.
NotizWidget *noteWindow(AbstractContent *item)
{
    if (!item || item->type() != GraphicsItemType::NotizItem5)
        return nullptr;
    return static_cast<NotizItem5 *>(item)->notizWidget();
}

// Before a note goes: where its window and its anchor are.
void rememberNote(AbstractContent *item, QPoint *windowPos, QPointF *anchorPixel)
{
    // For anything but a note both values stay untouched, and so does the anchor position when the
    // window has no anchor.
    if (NotizWidget *window = noteWindow(item)) {
        *windowPos = window->pos();
        if (AnchorPointW *anchor = window->anchorPoint())
            *anchorPixel = anchor->pixelCoordinate();
    }
}

// When a note is back: its window and its anchor where they were.
void restoreNote(PaintItemBasis *controller, AbstractContent *item, const QPoint &windowPos,
                 const QPointF &anchorPixel)
{
    NotizWidget *window = noteWindow(item);
    if (!window)
        return;
    // A position of (0, 0) is read as nothing remembered; the window then stays where adding the
    // item left it. The anchor below follows the same rule.
    if (!windowPos.isNull())
        window->move(windowPos);
    AnchorPointW *anchor = window->anchorPoint();
    if (anchor && !anchorPixel.isNull()) {
        anchor->setPixelCoordinate(anchorPixel);
        controller->placeItem(anchor);
    }
}

} // namespace

ItemCommand::ItemCommand(PaintItemBasis *controller, AbstractContent *item, const QString &id)
    : m_controller(controller)
    , m_item(item)
    , m_id(id)
{
}

// Ownership alone is not enough: the item must also be in no scene and unknown to the controller.
// As the controller is asked here, it has to outlive a step that owns an item outside a scene.
ItemCommand::~ItemCommand()
{
    // An item that only this step still holds, outside every scene, goes with it.
    if (m_ownsItem && m_item && !m_item->scene() && !m_controller->isRegistered(m_item))
        delete m_item.data();
}

void ItemCommand::undo()
{
    if (isObsolete())
        return;
    // The step runs before the flag is set, because the undoStep methods return at once on an
    // obsolete command. With m_takeAway set, this is the last undo that has an effect, and a later
    // redo does nothing.
    undoStep();
    if (m_takeAway)
        setObsolete(true);
}

void ItemCommand::redo()
{
    if (!isObsolete())
        redoStep();
}

AbstractContent *ItemCommand::item() const
{
    return m_item;
}

QString ItemCommand::currentId() const
{
    // The name wins over the stored id, which may be out of date once the item has been added
    // again; m_id serves only when the item is gone.
    return m_item ? m_item->name : m_id;
}

// The item must not be null, as it is read right in the initialisers. Rectangle, zoom, position
// and offset are fixed here, so each redo adds the item with these values, whatever happened to it
// in between.
AddItemCommand::AddItemCommand(PaintItemBasis *controller, AbstractContent *item)
    : ItemCommand(controller, item, item->name)
    , m_initialRect(item->getInitialContentRect())
    , m_zoom(item->scaleFactor)
    , m_pixel(item->pixelCoordinate())
    , m_offset(translationOf(item))
{
}

void AddItemCommand::undoStep()
{
    if (isObsolete() || !m_item)
        return;
    // Has to come before deleteItem, while the note's window and anchor can still be asked for
    // their positions.
    rememberNote(m_item, &m_windowPos, &m_anchorPixel);
    m_controller->deleteItem(currentId());
    // From here on the step is responsible for the item: if it is destroyed while undone, the
    // destructor deletes the item. redoStep gives that responsibility back.
    setDeleteOwnedItem(true);
}

void AddItemCommand::redoStep()
{
    if (isObsolete() || !m_item)
        return;
    m_item->setPixelCoordinate(m_pixel);
    m_id = m_controller->addItem(m_item, m_initialRect, m_zoom, m_offset);
    restoreNote(m_controller, m_item, m_windowPos, m_anchorPixel);
    setDeleteOwnedItem(false);
    // The label is set here and not in the constructor because it shows the id that addItem has
    // just returned.
    setText(tr("Hinzufügen %1").arg(m_id));
}

// If the id leads to no AbstractContent, m_item is null and both directions do nothing. The offset
// is read now, while the item still carries its transform from the map.
RemoveItemCommand::RemoveItemCommand(PaintItemBasis *controller, const QString &id)
    : ItemCommand(controller, dynamic_cast<AbstractContent *>(controller->getItem(id)), id)
{
    if (m_item)
        m_offset = translationOf(m_item);
    setText(tr("Lösche %1").arg(id));
}

void RemoveItemCommand::undoStep()
{
    if (isObsolete() || !m_item)
        return;
    // Rectangle and scale are taken from the item as it is now, unlike in AddItemCommand; only the
    // offset comes from the constructor.
    m_id = m_controller->addItem(m_item, m_item->getInitialContentRect(), m_item->scaleFactor, m_offset);
    restoreNote(m_controller, m_item, m_windowPos, m_anchorPixel);
    setDeleteOwnedItem(false);
}

void RemoveItemCommand::redoStep()
{
    if (isObsolete() || !m_item)
        return;
    rememberNote(m_item, &m_windowPos, &m_anchorPixel);
    m_controller->deleteItem(currentId());
    // Mirrors the add step: here redo takes the item off the map, so redo takes ownership and undo
    // returns it.
    setDeleteOwnedItem(true);
}

SetItemColorCommand::SetItemColorCommand(PaintItemBasis *controller, const QString &id, const QColor &colour)
    : ItemCommand(controller, dynamic_cast<AbstractContent *>(controller->getItem(id)), id)
    , m_new(colour)
{
    // The colour lives in a different place for each kind: in the pen of a path, in the text
    // colour of a text. It must be read before the new one is applied, or undo would set the new
    // colour again.
    if (auto *path = dynamic_cast<GraphicsPathItem *>(m_item.data()))
        m_old = path->pen().color();
    else if (auto *text = dynamic_cast<TextContent *>(m_item.data()))
        m_old = text->getTextColor();
    setText(tr("Setze %1's Farbe").arg(id));
}

void SetItemColorCommand::undoStep()
{
    if (!isObsolete())
        m_controller->setItemColor(currentId(), m_old);
}

void SetItemColorCommand::redoStep()
{
    if (!isObsolete())
        m_controller->setItemColor(currentId(), m_new);
}

SetItemLineWidthCommand::SetItemLineWidthCommand(PaintItemBasis *controller, const QString &id, int width)
    : ItemCommand(controller, dynamic_cast<AbstractContent *>(controller->getItem(id)), id)
    , m_new(width)
{
    // Only paths have a width to remember; it is kept as a whole number, like the new one.
    if (auto *path = dynamic_cast<GraphicsPathItem *>(m_item.data()))
        m_old = path->pen().width();
    setText(tr("Setze %1's Linienstärke").arg(id));
}

void SetItemLineWidthCommand::undoStep()
{
    if (!isObsolete())
        m_controller->setItemLineWidth(currentId(), m_old);
}

void SetItemLineWidthCommand::redoStep()
{
    if (!isObsolete())
        m_controller->setItemLineWidth(currentId(), m_new);
}

ItemChangePathCommand::ItemChangePathCommand(PaintItemBasis *controller, const QString &id,
                                             const QPainterPath &path, const QPointF &pixelPos,
                                             QGraphicsItem *segmentLabel, QGraphicsItem *totalLabel)
    : ItemCommand(controller, dynamic_cast<AbstractContent *>(controller->getItem(id)), id)
    , m_newPath(path)
    , m_newPos(pixelPos)
    , m_withLabels(segmentLabel != nullptr)
{
    // Path, position and labels are remembered together, since undo has to restore all three to
    // match each other.
    if (auto *item = dynamic_cast<GraphicsPathItem *>(m_item.data())) {
        m_oldPath = item->path();
        m_oldPos = item->pixelCoordinate();
        m_oldChildren = item->getChildList();
    }
    if (m_withLabels) {
        // The labels stay in the order segment 1, segment 2, ..., total.
        m_newChildren = m_oldChildren;
        // The last entry is the old total, which the new one replaces. From (a, b, total), a new
        // segment c gives (a, b, c, new total); an empty list gives just (c, new total).
        // m_oldChildren keeps the old total for undo.
        if (!m_newChildren.isEmpty())
            m_newChildren.removeLast();
        m_newChildren << segmentLabel << totalLabel;
    }
    setText(tr("Pfad hat sich geändert: %1").arg(id));
}

void ItemChangePathCommand::undoStep()
{
    if (isObsolete())
        return;
    m_controller->setItemPath(currentId(), m_oldPath);
    m_controller->setItemPos(currentId(), m_oldPos);
    // Without a segment label the step never touched the list, so the item's labels are left
    // alone.
    if (m_withLabels)
        m_controller->setItemChildList(currentId(), m_oldChildren);
}

void ItemChangePathCommand::redoStep()
{
    if (isObsolete())
        return;
    m_controller->setItemPath(currentId(), m_newPath);
    m_controller->setItemPos(currentId(), m_newPos);
    if (m_withLabels)
        m_controller->setItemChildList(currentId(), m_newChildren);
}

// Unlike ItemChangePathCommand, the old points and labels come from the caller and are not read
// from the item, so the item may already show the new line. A null segment label means that the
// labels do not change.
ItemChangePolylineCommand::ItemChangePolylineCommand(PaintItemBasis *controller, const QString &id,
                                                     const QVector<QPointF> &newPoints,
                                                     const QVector<QPointF> &oldPoints, QGraphicsItem *segmentLabel,
                                                     QGraphicsItem *totalLabel,
                                                     const QList<QGraphicsItem *> &children)
    : ItemCommand(controller, dynamic_cast<AbstractContent *>(controller->getItem(id)), id)
    , m_newPoints(newPoints)
    , m_oldPoints(oldPoints)
    , m_withLabels(segmentLabel != nullptr)
    , m_oldChildren(children)
{
    if (m_withLabels) {
        // The labels stay in the order segment 1, segment 2, ..., total.
        m_newChildren = children;
        if (!m_newChildren.isEmpty())
            m_newChildren.removeLast();
        m_newChildren << segmentLabel << totalLabel;
    }
    setText(tr("Polyline hat sich geändert: %1").arg(id));
}

void ItemChangePolylineCommand::undoStep()
{
    if (isObsolete())
        return;
    m_controller->setItemPolyline(currentId(), m_oldPoints);
    if (m_withLabels)
        m_controller->setItemChildList(currentId(), m_oldChildren);
}

void ItemChangePolylineCommand::redoStep()
{
    if (isObsolete())
        return;
    m_controller->setItemPolyline(currentId(), m_newPoints);
    if (m_withLabels)
        m_controller->setItemChildList(currentId(), m_newChildren);
}

ItemMoveCommand::ItemMoveCommand(PaintItemBasis *controller, const QString &id, const QPointF &pixelPos)
    : ItemCommand(controller, dynamic_cast<AbstractContent *>(controller->getItem(id)), id)
    , m_new(pixelPos)
{
    // The start of the move is lastPos, not the current coordinate, so lastPos must still hold the
    // position from before the move when the step is built.
    if (m_item)
        m_old = m_item->lastPos;
    // Six significant digits are shown: 12345.678 appears as 12345.7, and 1234567 as 1.23457e+06.
    setText(tr("Bewege %1 x: %2 y: %3")
                .arg(id, QString::number(pixelPos.x(), 'g', 6), QString::number(pixelPos.y(), 'g', 6)));
}

void ItemMoveCommand::undoStep()
{
    if (!isObsolete())
        m_controller->setItemMove(currentId(), m_old);
}

void ItemMoveCommand::redoStep()
{
    if (!isObsolete())
        m_controller->setItemMove(currentId(), m_new);
}

SetItemFontCommand::SetItemFontCommand(PaintItemBasis *controller, const QString &id, const QFont &font)
    : ItemCommand(controller, dynamic_cast<AbstractContent *>(controller->getItem(id)), id)
    , m_new(font)
{
    // Only a TextContent supplies an old font here.
    if (auto *text = dynamic_cast<TextContent *>(m_item.data()))
        m_old = text->font();
    setText(tr("Setze Schrift %1").arg(id));
}

void SetItemFontCommand::undoStep()
{
    if (!isObsolete())
        m_controller->setItemFont(currentId(), m_old);
}

void SetItemFontCommand::redoStep()
{
    if (!isObsolete())
        m_controller->setItemFont(currentId(), m_new);
}

SetItemRotationCommand::SetItemRotationCommand(PaintItemBasis *controller, const QString &id, double rotation)
    : ItemCommand(controller, dynamic_cast<AbstractContent *>(controller->getItem(id)), id)
    , m_new(rotation)
{
    // Read from the item at construction, so the step has to be built before the item is turned;
    // otherwise undo would set the new angle.
    if (m_item)
        m_old = m_item->rotation();
    setText(tr("Rotiere %1").arg(id));
}

void SetItemRotationCommand::undoStep()
{
    if (!isObsolete())
        m_controller->setItemRotation(currentId(), float(m_old));
}

void SetItemRotationCommand::redoStep()
{
    if (!isObsolete())
        m_controller->setItemRotation(currentId(), float(m_new));
}

SetItemScaleCommand::SetItemScaleCommand(PaintItemBasis *controller, const QString &id, const QRectF &rect,
                                         float scale, bool flag)
    : ItemCommand(controller, dynamic_cast<AbstractContent *>(controller->getItem(id)), id)
    , m_rect(rect)
    , m_scale(scale)
    , m_flag(flag)
{
    // Rectangle and scale belong together and are restored in one call. The flag is not part of
    // the old state: undo passes the same one as redo.
    if (m_item) {
        m_oldRect = m_item->contentRect();
        m_oldScale = m_item->scaleFactor;
    }
    setText(tr("Skaliere %1").arg(id));
}

void SetItemScaleCommand::undoStep()
{
    if (!isObsolete())
        m_controller->setItemScale(currentId(), m_oldRect, m_oldScale, m_flag);
}

void SetItemScaleCommand::redoStep()
{
    if (!isObsolete())
        m_controller->setItemScale(currentId(), m_rect, m_scale, m_flag);
}

SetTextChangeCommand::SetTextChangeCommand(PaintItemBasis *controller, const QString &id, const QString &newText,
                                           const QString &oldText)
    : ItemCommand(controller, dynamic_cast<AbstractContent *>(controller->getItem(id)), id)
    , m_new(newText)
    , m_old(oldText)
{
    // All three values are filled in by one arg call, so a "%3" typed into the old text stays as
    // it is and is not replaced by the new text.
    setText(tr("Ändere \"%1\" von \"%2\" zu \"%3\"").arg(id, oldText, newText));
}

void SetTextChangeCommand::undoStep()
{
    if (!isObsolete())
        m_controller->setItemTextChange(currentId(), m_old);
}

void SetTextChangeCommand::redoStep()
{
    if (!isObsolete())
        m_controller->setItemTextChange(currentId(), m_new);
}
