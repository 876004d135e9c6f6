#pragma once

#include "GraphicsItemTypes.h"

#include <QGraphicsSimpleTextItem>

// One line of plain text over the map that is not part of a drawing (the labels of the
// scale bar): its own item type keeps the drawing tools and the scene's item handling
// from taking it for a user's text.
class SimpleTextItem : public QGraphicsSimpleTextItem
{
public:
    enum { Type = GraphicsItemType::SimpleTextItem };

    explicit SimpleTextItem(QGraphicsItem *parent = nullptr);
    explicit SimpleTextItem(const QString &text, QGraphicsItem *parent = nullptr);

    int type() const override { return Type; }
};
