#pragma once

#include "GraphicsItemTypes.h"

#include <QColor>
#include <QGraphicsSimpleTextItem>
#include <QObject>

#include <limits>

// The title at the top of a map view: one line of text on a filled box, which in
// wide-screen mode keeps itself centred over the scene rectangle.
class TopTextItem : public QObject, public QGraphicsSimpleTextItem
{
    Q_OBJECT

public:
    enum { Type = GraphicsItemType::TopTextItem };

    explicit TopTextItem(QGraphicsItem *parent = nullptr);

    int type() const override { return Type; }

    void setToWideScreen(bool on) { m_wideScreen = on; }
    bool isWideScreen() const { return m_wideScreen; }
    void setBkgColor(const QColor &colour) { m_bkgColor = colour; }
    QColor bkgColor() const { return m_bkgColor; }

    // The part of the title's line, in scene x from `left` to `right`, that no panel standing
    // over the view covers (on a narrow screen the map toolbar beside the tools panel covers
    // its left, the navigator its right). Without it the whole line is free.
    void setFreeSpan(qreal left, qreal right);
    void clearFreeSpan();

    // Moves the title sideways, keeping its y: centred over `rect`; where its box would then
    // reach under a panel, centred in the free span instead, or starting at the span's left
    // edge when the span is narrower than the box.
    void centreIn(const QRectF &rect);

    // The text's own rectangle; the box painted around it reaches 10 units further left
    // and right and 2 units further up and down.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void signalMousePressed();

public slots:
    void slotSceneRectChanged(const QRectF &rect);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QColor m_bkgColor;
    bool m_wideScreen = false;
    qreal m_freeLeft = -std::numeric_limits<qreal>::max();
    qreal m_freeRight = std::numeric_limits<qreal>::max();
};
