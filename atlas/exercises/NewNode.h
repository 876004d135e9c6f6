#pragma once

#include "GraphicsItemTypes.h"

#include <QColor>
#include <QGraphicsObject>
#include <QPixmap>

class Anchor;
class QMimeData;

// A keyword or picture of the drag-and-drop exercise: its label (or its picture with a
// caption), which the user drags onto a drop target. A drag packs the node into "item/data"
// drag data; the receiver builds a new node from it and the dragged one goes.
class NewNode : public QGraphicsObject
{
    Q_OBJECT

public:
    enum { Type = GraphicsItemType::NewNode };

    NewNode(int id, const QString &name, QGraphicsItem *parent = nullptr);

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    QRectF outlineRect() const { return boundingRect(); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // A text holding "->" marks a hint: its label drops every "-> " and the node keeps its
    // earlier text. Any other text becomes the node's text. Either way the label is
    // rendered anew on `colour`.
    void setText(const QString &text, const QColor &colour);
    QString text() const { return m_text; }
    // A label: the text in black on the colour at 200 of 255 opacity, sized to the text.
    static QPixmap getPixmapFrom(const QString &text, const QColor &colour);
    // The largest point size from 14 down to 9 at which the text fits the label size.
    static int fittingPointSize(const QString &text, const QSize &label);
    // A null picture is ignored. `beside` puts the arrow picture left of it (hint nodes).
    void setPicture(const QPixmap &picture, bool beside);
    // An empty text is ignored; `render` renders the caption on `colour`, else the caption
    // picture stays as it was.
    void setBezeichnung(const QString &text, bool render, const QColor &colour);
    int width() const;

    int id() const { return m_id; }
    QString name() const { return m_name; }
    bool hasPicture() const { return m_hasPicture; }
    QPixmap picture() const { return m_picture; }
    QRect pictureRect() const { return m_pictureRect; }
    QPixmap labelPixmap() const { return m_labelPixmap; }
    void setLabelPixmap(const QPixmap &label);
    QPixmap arrowPixmap() const { return m_arrowPixmap; }
    void setArrowPixmap(const QPixmap &arrow) { m_arrowPixmap = arrow; }
    QString bezeichnung() const { return m_bezeichnung; }
    QPixmap bezeichnungPixmap() const { return m_bezeichnungPixmap; }
    QColor frameColor() const { return m_frameColor; }
    void setFrameColor(const QColor &colour);
    bool sendsBezeichnung() const { return m_sendBezeichnung; }
    void setSendBezeichnung(bool send) { m_sendBezeichnung = send; }
    // The drop target the node lies on; null while it lies in the exercise panel.
    Anchor *anchor() const { return m_anchor; }
    void setAnchor(Anchor *anchor) { m_anchor = anchor; }
    QPointF startPos() const { return m_startPos; }
    void setStartPos(const QPointF &pos) { m_startPos = pos; }

    // What a drag of this node carries, and the picture it shows.
    QMimeData *createMimeData() const;
    QPixmap dragPixmap() const;
    // After a drag that moved the node elsewhere: frees its target and goes.
    void movedAway();

signals:
    void signalMouseDoubleClick(int id, const QString &bezeichnung);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    Anchor *m_anchor = nullptr;
    QString m_text;
    QPixmap m_labelPixmap;
    QPointF m_startPos;
    int m_id;
    QString m_name;
    QPixmap m_arrowPixmap;
    bool m_hasPicture = false;
    QPixmap m_picture;
    QRect m_pictureRect;
    QColor m_frameColor = Qt::black;
    QPixmap m_bezeichnungPixmap;
    QString m_bezeichnung;
    bool m_sendBezeichnung = false;
};
