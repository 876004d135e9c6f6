#pragma once

#include <QList>

class QGraphicsItem;
class QGraphicsScene;

// Takes the items of a finished drag-and-drop run off the exercise map and the lesson
// scene: nodes, anchors and targets, arrows, and the text and label items. They are only
// removed, not deleted, because the tutor's target list may still point at them until
// the next batch; `freeRemoved` deletes them then, the destructor at the latest.
class RemovedExerciseItems
{
public:
    RemovedExerciseItems() = default;
    RemovedExerciseItems(const RemovedExerciseItems &) = delete;
    RemovedExerciseItems &operator=(const RemovedExerciseItems &) = delete;
    ~RemovedExerciseItems();

    static bool isRunItem(const QGraphicsItem *item);
    // Removes every run item of `scene`; an item whose ancestor goes too leaves with it.
    void removeFrom(QGraphicsScene *scene);
    void freeRemoved();
    int count() const { return m_removed.size(); }

private:
    QList<QGraphicsItem *> m_removed;
};
