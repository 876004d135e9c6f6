#pragma once

#include "FlickCharm2.h"

class QGraphicsItem;

// The kinetic scrolling the program uses: movements of up to 5 px still count as a
// click, and one graphics item can be kept at a fixed place in the visible part of a
// graphics view.
class FlickCharm : public FlickCharm2
{
    Q_OBJECT

public:
    explicit FlickCharm(QObject *parent = nullptr);

    void setGraphicsItem(QGraphicsItem *item);
    // Stops all scrolling of the scroll area and returns it to the top left.
    void reset(QWidget *widget);
    void scroll(QWidget *widget, int dy);

    void setScrollOffset(QWidget *widget, const QPoint &offset) override;
    bool isMoved(QPoint delta) override;

private:
    void placeGraphicsItem(QWidget *widget);

    QGraphicsItem *m_graphicsItem = nullptr;
};
