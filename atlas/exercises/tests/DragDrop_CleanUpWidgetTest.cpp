/*
 * Checks on two plain scenes, without a view or a game, that the clean-up takes out run items,
 * leaves the others and deletes what it took exactly once.
 */
#include "Anchor.h"
#include "Arrow.h"
#include "ExerciseTestServices.h"
#include "NewNode.h"
#include "NewTextItem2.h"
#include "RemovedExerciseItems.h"

#include <gtest/gtest.h>

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPointer>

namespace {

TEST(DragDropCleanUp, RunItemsLeaveBothScenesAndAreFreedOnce)
{
    ExerciseTestServices services;
    QGraphicsScene map;
    QGraphicsScene lesson;
    auto *panel = new QGraphicsRectItem(0, 0, 300, 200);
    lesson.addItem(panel);
    auto *loose = new NewNode(1, QStringLiteral("Rom"), panel);
    auto *point = new Anchor(-1, QString(), &map);
    auto *target = new Anchor(1, QStringLiteral("Rom"), &map);
    auto *line = new Arrow(point, target, nullptr, &map);
    point->addArrow(line);
    target->addArrow(line);
    // A node dropped on the target lies on it as its child.
    auto *dropped = new NewNode(2, QStringLiteral("Paris"), target);
    auto *kept = map.addRect(0, 0, 5, 5);
    auto *keptText = new NewTextItem2(QStringLiteral("Runde 1")); // +18 is not a run item and stays
    lesson.addItem(keptText);

    RemovedExerciseItems removed;
    removed.removeFrom(&map);
    removed.removeFrom(&lesson);
    // A missing scene must be ignored and add nothing to the count below.
    removed.removeFrom(nullptr);

    for (QGraphicsItem *item : map.items() + lesson.items())
        EXPECT_FALSE(RemovedExerciseItems::isRunItem(item)) << item->type();
    EXPECT_EQ(map.items(), QList<QGraphicsItem *>{kept});
    // The panel and the round text are what remains.
    EXPECT_EQ(lesson.items().size(), 2);
    EXPECT_TRUE(panel->childItems().isEmpty());
    // Not yet deleted: the target still carries its node.
    EXPECT_EQ(dropped->parentItem(), target);
    // The four are the loose node, the anchor point, the target and the arrow. The dropped node is
    // not counted, because it leaves as the target's child.
    EXPECT_EQ(removed.count(), 4);

    // The guarded pointer turns null when the node is deleted, which shows the deletion without
    // touching freed memory.
    QPointer<NewNode> watch(loose);
    removed.freeRemoved();
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(removed.count(), 0);
    // Freeing again must do nothing, as the list is already empty.
    removed.freeRemoved();
}

} // namespace
