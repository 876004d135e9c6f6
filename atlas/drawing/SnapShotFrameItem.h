#pragma once

#include "GraphicsItemTypes.h"
#include "Shape.h"

#include <QCursor>
#include <QGraphicsObject>
#include <QList>
#include <QPixmap>
#include <QSizeF>

class ClickItem2;
class PaintItemManager;
class QGraphicsScene;

// The cut-out frame the user places on a map: a rectangle of four blue strips, the
// skin's corner pictures on its four corner handles, and below its lower left corner a
// close button (17) and a confirm button (18), whose releases it reports by
// signalClicked. Dragging a corner handle resizes the frame (never below the shape's
// least size, the opposite corner staying put); dragging elsewhere moves it. It
// remembers the drawing layer it was made for. The screenshot tool adds it to the scene
// and deletes it.
class SnapShotFrameItem : public QGraphicsObject
{
    Q_OBJECT
public:
    enum { Type = GraphicsItemType::SnapShotFrameItem };
    enum { CloseId = 17, ConfirmId = 18 };
    enum PixmapType { ClosePixmap = 0, ConfirmPixmap = 1, LabelPixmap = 2 };
    // The view cursors the frame asks for (kind 1 of the view cursor, Qt shapes).
    enum { CursorOverHandle = Qt::OpenHandCursor, CursorHolding = Qt::ClosedHandCursor,
           CursorOnFrame = Qt::SizeAllCursor };

    // The scene argument is not used: the caller adds the frame to its scene.
    SnapShotFrameItem(const QSizeF &size, PaintItemManager *manager, QGraphicsItem *parent, QGraphicsScene *scene);

    int type() const override { return Type; }
    // The frame's rectangle grown by the strips around it.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The framed area in item coordinates: what a cut-out takes.
    QRectF frameRect() const { return m_shape.rect(); }
    const Shape &frameShape() const { return m_shape; }
    PaintItemManager *manager() const { return m_manager; }
    ClickItem2 *button(int id) const;
    // Where a picture lies below or inside the frame; null for another type.
    QRectF getRect(int type) const;

    void retranslateUi();
    // The pictures stay owned by the caller: the confirm and close pictures go to the
    // buttons, the four corner pictures are drawn on the handles (none unless there are
    // exactly four).
    void setPixmaps(QPixmap *label, QPixmap *confirm, QPixmap *close, QList<QPixmap> *corners);

signals:
    void signalClicked(int id);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    void placeButtons();
    // The rectangle a drag to `p` gives, for the grabbed corner.
    QRectF draggedRect(QPointF p) const;

    Shape m_shape;
    PaintItemManager *m_manager;
    ClickItem2 *m_close;
    ClickItem2 *m_confirm;
    QPixmap *m_label = nullptr;
    QPixmap *m_confirmPixmap = nullptr;
    QPixmap *m_closePixmap = nullptr;
    QList<QPixmap> *m_corners = nullptr;
    bool m_handleGrabbed = false;
    int m_grabbedCorner = -1;
    QPointF m_dragOffset;
    QCursor m_savedCursor;
};
