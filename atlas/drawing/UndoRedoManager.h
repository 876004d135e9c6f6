#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

#include "PaintItem.h"

class MyAbstractContent;
class PaintItemBasis;
class QGraphicsItem;
class QUndoCommand;
class QUndoStack;
class UndoWindow;

// The undo history of one view's drawing: at most 25 steps on the stack of a never-shown
// window, one recording operation per kind of change, and reports whether undo and redo
// are possible and whether the drawing is back at a saved state.
class UndoRedoManager : public QObject
{
    Q_OBJECT
public:
    explicit UndoRedoManager(QObject *parent = nullptr);
    ~UndoRedoManager() override;

    // The controller whose operations by name the steps call.
    void setController(PaintItemBasis *controller) { m_controller = controller; }
    QUndoStack *undoStack() const { return m_stack; }

    // Runs the command and keeps it for undo; the stack owns it.
    void push(QUndoCommand *command);
    void addItem(MyAbstractContent *item);
    void removeItem(const QString &id);
    void changePaintColor(const QString &id, const QColor &colour);
    void changeLineWidth(const QString &id, int width);
    void itemMoved(const QString &id, const QPointF &pos);
    void setTextFont(const QString &id, const QFont &font);
    void setItemTextChange(const QString &id, const QString &newText, const QString &oldText);
    void setItemTransform(PaintItem::TransformType type, const QString &id, const QRectF &rect, double rotation,
                          float scale, bool flag);
    // Records a change the item has already made: the step starts from `oldRect`
    // (scaling) or `oldValue` (rotation). Other types record nothing.
    void setItemWasTransformed(PaintItem::TransformType type, const QString &id, const QRectF &rect,
                               double rotation, float scale, bool unused, const QRectF &oldRect, float oldValue);

    void undo();
    void redo();
    void setClean();
    bool canUndo() const;
    bool canRedo() const;
    bool isClean() const;
    // Forgets the whole history.
    void resetUndoRedo();
    // Takes the newest unbroken run of the item's own steps back off the stack and reports
    // true when it did; otherwise marks every step of the item inert and reports false.
    // Only steps recorded for exactly this name count.
    bool cleanStackFrom(const QString &id);

signals:
    void signalCanRedoChanged(bool canRedo);
    void signalCanUndoChanged(bool canUndo);
    void signalCleanChanged(bool clean);

public slots:
    // Reports a return to the saved state, but not an empty history.
    void slotCleanChanged(bool clean);

private:
    UndoWindow *m_window;
    QUndoStack *m_stack;
    PaintItemBasis *m_controller = nullptr;
};
