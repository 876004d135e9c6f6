/*
 * Takes run items out of their scenes, holds them in one list and deletes them later. Between the
 * two steps this object owns them, because a scene gives up ownership of what is removed from it.
 */
#include "RemovedExerciseItems.h"

#include "GraphicsItemTypes.h"

#include <QGraphicsScene>
#include <QSet>

RemovedExerciseItems::~RemovedExerciseItems()
{
    freeRemoved();
}

bool RemovedExerciseItems::isRunItem(const QGraphicsItem *item)
{
    switch (item->type()) {
    case GraphicsItemType::NewNode:
    case GraphicsItemType::Anchor:
    case GraphicsItemType::Arrow:
    case GraphicsItemType::GraphicsSimpleTextItem:
    case GraphicsItemType::LabelItem:
    case GraphicsItemType::NewTextItem:
        return true;
    default:
        return false;
    }
}

void RemovedExerciseItems::removeFrom(QGraphicsScene *scene)
{
    if (!scene)
        return;
    // All candidates are collected before the first removal, since the ancestor test below needs
    // the complete set.
    QSet<QGraphicsItem *> going;
    for (QGraphicsItem *item : scene->items())
        if (isRunItem(item))
            going.insert(item);
    for (QGraphicsItem *item : qAsConst(going)) {
        // A node lying on a target is the target's child: deleting the target deletes it,
        // so holding it as well would delete it twice.
        bool carried = false;
        for (QGraphicsItem *up = item->parentItem(); up && !carried; up = up->parentItem())
            carried = going.contains(up);
        if (carried)
            continue;
        scene->removeItem(item);
        m_removed << item;
    }
}

void RemovedExerciseItems::freeRemoved()
{
    // The list is emptied after the deletion, so a second call, or the destructor after a call,
    // finds nothing left to delete.
    qDeleteAll(m_removed);
    m_removed.clear();
}
