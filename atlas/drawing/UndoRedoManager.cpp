/*
 * Turns changes to a drawing into steps on a `QUndoStack` and takes them back. Each recording
 * method builds a command around `m_controller` and hands it to `push`, which runs it through the
 * stack and then frees the labels that no remaining step holds. The controller therefore has to be
 * set before anything is recorded. Undo and redo go through the window's actions. `cleanStackFrom`
 * instead works on the stack itself and sorts steps by the item name they carry.
 */
#include "UndoRedoManager.h"

#include "ItemCommands.h"
#include "MyAbstractContent.h"
#include "PaintItemBasis.h"
#include "UndoWindow.h"

#include <QAction>
#include <QSet>
#include <QUndoStack>

UndoRedoManager::UndoRedoManager(QObject *parent)
    : QObject(parent)
    , m_window(new UndoWindow)
    , m_stack(m_window->undoStack())
{
    // The undo and redo signals pass straight on; the clean signal first goes through
    // `slotCleanChanged`, which filters it.
    connect(m_stack, &QUndoStack::canRedoChanged, this, &UndoRedoManager::signalCanRedoChanged);
    connect(m_stack, &QUndoStack::canUndoChanged, this, &UndoRedoManager::signalCanUndoChanged);
    connect(m_stack, &QUndoStack::cleanChanged, this, &UndoRedoManager::slotCleanChanged);
}

UndoRedoManager::~UndoRedoManager()
{
    // The stack is a child of the window, so it has to be cleared before the window is deleted.
    // The window has no parent and is deleted here by hand.
    m_stack->clear();
    delete m_window;
}

// The stack runs the command's redo at once and may delete it, so a caller must not touch the
// pointer afterwards.
void UndoRedoManager::push(QUndoCommand *command)
{
    // A push drops the undone steps and, past the limit, the oldest one; labels that only
    // they could have put back are freed.
    m_stack->push(command);
    if (!m_controller)
        return;
    QSet<QGraphicsItem *> held;
    for (int i = 0; i < m_stack->count(); ++i) {
        // Commands that are not an `ItemCommand` hold no labels and are passed over.
        if (auto *step = dynamic_cast<const ItemCommand *>(m_stack->command(i))) {
            for (QGraphicsItem *label : step->labels())
                held.insert(label);
        }
    }
    m_controller->freeParkedLabels(held);
}

void UndoRedoManager::addItem(MyAbstractContent *item)
{
    push(new AddItemCommand(m_controller, item));
}

void UndoRedoManager::removeItem(const QString &id)
{
    push(new RemoveItemCommand(m_controller, id));
}

void UndoRedoManager::changePaintColor(const QString &id, const QColor &colour)
{
    push(new SetItemColorCommand(m_controller, id, colour));
}

void UndoRedoManager::changeLineWidth(const QString &id, int width)
{
    push(new SetItemLineWidthCommand(m_controller, id, width));
}

void UndoRedoManager::itemMoved(const QString &id, const QPointF &pos)
{
    push(new ItemMoveCommand(m_controller, id, pos));
}

void UndoRedoManager::setTextFont(const QString &id, const QFont &font)
{
    push(new SetItemFontCommand(m_controller, id, font));
}

void UndoRedoManager::setItemTextChange(const QString &id, const QString &newText, const QString &oldText)
{
    push(new SetTextChangeCommand(m_controller, id, newText, oldText));
}

// Scaling ignores `rotation`, turning uses nothing but `rotation`, and other types record nothing.
void UndoRedoManager::setItemTransform(PaintItem::TransformType type, const QString &id, const QRectF &rect,
                                       double rotation, float scale, bool flag)
{
    if (type == PaintItem::TransformScale)
        push(new SetItemScaleCommand(m_controller, id, rect, scale, flag));
    else if (type == PaintItem::TransformRotate)
        push(new SetItemRotationCommand(m_controller, id, rotation));
}

void UndoRedoManager::setItemWasTransformed(PaintItem::TransformType type, const QString &id, const QRectF &rect,
                                            double rotation, float scale, bool, const QRectF &oldRect,
                                            float oldValue)
{
    if (type == PaintItem::TransformScale) {
        auto *command = new SetItemScaleCommand(m_controller, id, rect, scale, false);
        // The old rectangle has to be set before `push`, because `push` already runs the command.
        command->setOldRect(oldRect);
        push(command);
    } else if (type == PaintItem::TransformRotate) {
        auto *command = new SetItemRotationCommand(m_controller, id, rotation);
        command->setOldRotation(oldValue);
        push(command);
    }
}

void UndoRedoManager::undo()
{
    // With nothing left to undo, the stack's own undo does nothing.
    m_window->undoAction()->activate(QAction::Trigger);
}

void UndoRedoManager::redo()
{
    m_window->redoAction()->activate(QAction::Trigger);
}

void UndoRedoManager::setClean()
{
    m_stack->setClean();
}

bool UndoRedoManager::canUndo() const
{
    return m_stack->canUndo();
}

bool UndoRedoManager::canRedo() const
{
    return m_stack->canRedo();
}

bool UndoRedoManager::isClean() const
{
    return m_stack->isClean();
}

void UndoRedoManager::resetUndoRedo()
{
    // Clearing deletes the steps without undoing them, so the drawing stays as it is.
    m_stack->clear();
}

// Example with the done steps b, a, a and the name a: `first` goes from 3 to 1, nothing of a lies
// below, both steps are undone and the result is true. With a, b, a the run is only the last step;
// the first one lies below b, so nothing is undone and both a steps become obsolete.
bool UndoRedoManager::cleanStackFrom(const QString &id)
{
    // The stack hands out const commands, but the steps are changed below, hence the cast.
    const auto ownStep = [&](int index) {
        return dynamic_cast<ItemCommand *>(const_cast<QUndoCommand *>(m_stack->command(index)));
    };
    const auto isOwn = [&](int index) {
        ItemCommand *step = ownStep(index);
        return step && step->itemId() == id;
    };
    // The steps above the index are undone already; the run counts from the newest done one.
    int first = m_stack->index();
    while (first > 0 && isOwn(first - 1))
        --first;
    bool below = false;
    for (int i = 0; i < first && !below; ++i)
        below = isOwn(i);
    const bool rollBack = first < m_stack->index() && !below;
    if (rollBack) {
        // The whole run is told before the first undo, so that the newest step, which is undone
        // first, has it set too.
        for (int i = first; i < m_stack->index(); ++i)
            ownStep(i)->takeAwayOnUndo();
        while (m_stack->index() > first)
            m_stack->undo();
    }
    // Whatever of the item's steps is left does nothing any more.
    for (int i = 0; i < m_stack->count(); ++i) {
        // Marking comes after the undo loop because the stack skips the undo of an obsolete step
        // and deletes the step when it reaches it.
        if (isOwn(i))
            ownStep(i)->setObsolete(true);
    }
    if (rollBack)
        m_stack->setClean();
    return rollBack;
}

void UndoRedoManager::slotCleanChanged(bool clean)
{
    // Index 0 covers a cleared stack and one whose steps are all undone. Leaving the saved state
    // is not reported either.
    if (clean && m_stack->index() != 0)
        emit signalCleanChanged(true);
}
