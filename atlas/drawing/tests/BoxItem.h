#pragma once

#include "MyAbstractContent.h"

#include <QPainter>

// The least drawing item: it fills its content rectangle dark green.
class BoxItem : public MyAbstractContent
{
public:
    explicit BoxItem(QGraphicsScene *scene = nullptr, bool fadeIn = false, bool rotateOnly = false)
        : MyAbstractContent(scene, fadeIn, rotateOnly)
    {
    }

    QString contentName() const override { return QStringLiteral("Box"); }
    void drawContent(QPainter *painter, const QRectF &rect, Qt::AspectRatioMode) override
    {
        painter->fillRect(rect, Qt::darkGreen);
    }
};
