#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QUndoCommand>
#include <QVector>

class AbstractContent;
class PaintItemBasis;
class QGraphicsItem;

// The undoable steps of a view's drawing. Each keeps the exact name of its item (and the
// item itself, so that it follows the fresh name the item gets when it comes back) with
// the old and the new state, and applies them through the controller's operations by
// name. A step made obsolete (its item was taken away with its history) does nothing.
//
// The steps are small and only make sense together, so they share this file.
class ItemCommand : public QUndoCommand
{
public:
    ItemCommand(PaintItemBasis *controller, AbstractContent *item, const QString &id);

    QString itemId() const { return m_id; }
    AbstractContent *item() const;
    // The step leaves the stack once it is undone next.
    void takeAwayOnUndo() { m_takeAway = true; }
    // The distance labels the step can put on or take off its path.
    virtual QList<QGraphicsItem *> labels() const { return {}; }

    void undo() final;
    void redo() final;

protected:
    virtual void undoStep() = 0;
    virtual void redoStep() = 0;
    // The item's name now, or the name it was recorded under.
    QString currentId() const;
    void setDeleteOwnedItem(bool owns) { m_ownsItem = owns; }
    ~ItemCommand() override;

    PaintItemBasis *m_controller;
    QPointer<AbstractContent> m_item;
    QString m_id;

private:
    bool m_ownsItem = false;
    bool m_takeAway = false;
};

// An item put on the layer; undo takes it away again. Owns the item while undone.
class AddItemCommand : public ItemCommand
{
public:
    AddItemCommand(PaintItemBasis *controller, AbstractContent *item);
    void undoStep() override;
    void redoStep() override;

private:
    QRectF m_initialRect;
    float m_zoom;
    QPointF m_pixel;
    QPointF m_offset;
    QPoint m_windowPos;
    QPointF m_anchorPixel;
};

// An item taken off the layer; undo puts it back. Owns the item while done.
class RemoveItemCommand : public ItemCommand
{
public:
    RemoveItemCommand(PaintItemBasis *controller, const QString &id);
    void undoStep() override;
    void redoStep() override;

private:
    QPointF m_offset;
    QPoint m_windowPos;
    QPointF m_anchorPixel;
};

class SetItemColorCommand : public ItemCommand
{
public:
    SetItemColorCommand(PaintItemBasis *controller, const QString &id, const QColor &colour);
    void undoStep() override;
    void redoStep() override;

private:
    QColor m_old;
    QColor m_new;
};

class SetItemLineWidthCommand : public ItemCommand
{
public:
    SetItemLineWidthCommand(PaintItemBasis *controller, const QString &id, int width);
    void undoStep() override;
    void redoStep() override;

private:
    int m_old = 0;
    int m_new;
};

// A path that grew as a whole: its outline and its place, with a measured path's labels.
class ItemChangePathCommand : public ItemCommand
{
public:
    ItemChangePathCommand(PaintItemBasis *controller, const QString &id, const QPainterPath &path,
                          const QPointF &pixelPos, QGraphicsItem *segmentLabel, QGraphicsItem *totalLabel);
    void undoStep() override;
    void redoStep() override;
    QList<QGraphicsItem *> labels() const override { return m_oldChildren + m_newChildren; }

private:
    QPainterPath m_oldPath;
    QPainterPath m_newPath;
    QPointF m_oldPos;
    QPointF m_newPos;
    bool m_withLabels;
    QList<QGraphicsItem *> m_oldChildren;
    QList<QGraphicsItem *> m_newChildren;
};

class ItemChangePolylineCommand : public ItemCommand
{
public:
    ItemChangePolylineCommand(PaintItemBasis *controller, const QString &id, const QVector<QPointF> &newPoints,
                              const QVector<QPointF> &oldPoints, QGraphicsItem *segmentLabel,
                              QGraphicsItem *totalLabel, const QList<QGraphicsItem *> &children);
    void undoStep() override;
    void redoStep() override;
    QList<QGraphicsItem *> labels() const override { return m_oldChildren + m_newChildren; }

private:
    QVector<QPointF> m_newPoints;
    QVector<QPointF> m_oldPoints;
    bool m_withLabels;
    QList<QGraphicsItem *> m_oldChildren;
    QList<QGraphicsItem *> m_newChildren;
};

class ItemMoveCommand : public ItemCommand
{
public:
    ItemMoveCommand(PaintItemBasis *controller, const QString &id, const QPointF &pixelPos);
    void undoStep() override;
    void redoStep() override;

private:
    QPointF m_old;
    QPointF m_new;
};

class SetItemFontCommand : public ItemCommand
{
public:
    SetItemFontCommand(PaintItemBasis *controller, const QString &id, const QFont &font);
    void undoStep() override;
    void redoStep() override;

private:
    QFont m_old;
    QFont m_new;
};

class SetItemRotationCommand : public ItemCommand
{
public:
    SetItemRotationCommand(PaintItemBasis *controller, const QString &id, double rotation);
    void setOldRotation(double rotation) { m_old = rotation; }
    void undoStep() override;
    void redoStep() override;

private:
    double m_old = 0;
    double m_new;
};

class SetItemScaleCommand : public ItemCommand
{
public:
    SetItemScaleCommand(PaintItemBasis *controller, const QString &id, const QRectF &rect, float scale, bool flag);
    void setOldRect(const QRectF &rect) { m_oldRect = rect; }
    void undoStep() override;
    void redoStep() override;

private:
    QRectF m_oldRect;
    float m_oldScale = 1;
    QRectF m_rect;
    float m_scale;
    bool m_flag;
};

class SetTextChangeCommand : public ItemCommand
{
public:
    SetTextChangeCommand(PaintItemBasis *controller, const QString &id, const QString &newText,
                         const QString &oldText);
    void undoStep() override;
    void redoStep() override;

private:
    QString m_new;
    QString m_old;
};
