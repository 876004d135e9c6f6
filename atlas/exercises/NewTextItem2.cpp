/*
 * A scene text that cannot be moved, selected or focused and reports left mouse presses through a
 * signal.
 */
#include "NewTextItem2.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

NewTextItem2::NewTextItem2(const QString &text, QGraphicsItem *parent, QGraphicsScene *scene)
    : QGraphicsSimpleTextItem(text, parent)
{
    setFlag(ItemIsMovable, false);
    setFlag(ItemIsSelectable, false);
    setFlag(ItemIsFocusable, false);
    setFlag(ItemClipsChildrenToShape, true);
    QFont font;
    font.setPointSize(15);
    setFont(font);
    if (scene)
        scene->addItem(this);
}

void NewTextItem2::SetFont(const QFont &font)
{
    QFont own = this->font();
    own.setPointSize(font.pointSize());
    setFont(own);
}

void NewTextItem2::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Accepting the press makes this item the mouse grabber, so the items beneath it do not get
    // the press.
    event->accept();
    emit mousePressed();
}
