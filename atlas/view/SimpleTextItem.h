#pragma once

#include <QGraphicsSimpleTextItem>

// One line of plain text over the map that is not part of a drawing (the labels of the
// scale bar): its own item type keeps the drawing tools and the scene's item handling
// from taking it for a user's text.
class SimpleTextItem : public QGraphicsSimpleTextItem
{
public:
    enum { Type = QGraphicsItem::UserType + 37 };

    explicit SimpleTextItem(QGraphicsItem *parent = nullptr);
    explicit SimpleTextItem(const QString &text, QGraphicsItem *parent = nullptr);

    int type() const override { return Type; }
};
