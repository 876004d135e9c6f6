#pragma once

#include "GraphicsItemTypes.h"
#include "ClickItem2.h"

// A ClickItem2 with highlight and disabled pictures, drawn by its state: disabled, else
// active (highlight), else normal. Its owner repaints it after a change.
class ClickItem3 : public ClickItem2
{
    Q_OBJECT
public:
    enum { Type = GraphicsItemType::ClickItem3 };

    explicit ClickItem3(int id, QGraphicsItem *parent = nullptr);

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Also a null picture; the first call makes the disabled picture.
    void setPixmap(const QPixmap &pixmap);
    void setHighlightPixmap(const QPixmap &pixmap);
    void setItemActive(const bool &on) { active = on; }

    QPixmap highlightPixmap;
    QPixmap disabledPixmap;
    bool active = false;
};
