#pragma once

#include "GraphicsItemTypes.h"

#include <QColor>
#include <QGraphicsSimpleTextItem>
#include <QObject>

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
};
