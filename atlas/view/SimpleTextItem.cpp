/*
 * Both constructors only pass their arguments to Qt's text item.
 */
#include "SimpleTextItem.h"

SimpleTextItem::SimpleTextItem(QGraphicsItem *parent) : QGraphicsSimpleTextItem(parent)
{
}

SimpleTextItem::SimpleTextItem(const QString &text, QGraphicsItem *parent) : QGraphicsSimpleTextItem(text, parent)
{
}
