/*
 * Sends a dragged node through its own drag data and back: dropOnPanel takes the mime bytes of a
 * NewNode and has an ExerciseItem2 build a node from them, which must match in id, name, place,
 * label and picture. The test does this once with a picture and once without, inside the lifetime
 * of a DragAndDropManager2, because the drop factory has to exist while a node is rebuilt.
 */
#include "DragAndDropManager2.h"
#include "DropNodeFactory.h"
#include "ExerciseItem2.h"
#include "NewNode.h"
#include "NodePayload.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QGraphicsScene>
#include <QMimeData>
#include <QSignalSpy>

#include <memory>

namespace {

QPixmap filled(const QColor &colour)
{
    QPixmap pixmap(12, 8);
    pixmap.fill(colour);
    return pixmap;
}

// A node's own drag data, dropped on the exercise panel, gives the same node back.
NewNode *dropOnPanel(const NewNode &dragged, ExerciseItem2 &panel)
{
    std::unique_ptr<QMimeData> mime(dragged.createMimeData());
    // The array needs a name here because the stream keeps a pointer to it and reads from it
    // inside setupNode.
    QByteArray bytes = mime->data(QLatin1String(NodePayload::mimeType()));
    QDataStream in(&bytes, QIODevice::ReadOnly);
    return qobject_cast<NewNode *>(panel.setupNode(in));
}

TEST(DragDropNodeDrop, TheControllerRebuildsDroppedNodesAsExerciseNodes)
{
    QGraphicsScene scene;
    auto *panel = new ExerciseItem2;
    scene.addItem(panel);
    {
        DragAndDropManager2 controller;
        ASSERT_NE(DropNodeFactory::instance(), nullptr);

        for (bool withPicture : {true, false}) {
            SCOPED_TRACE(withPicture ? "picture node" : "keyword node");
            NewNode dragged(4, QStringLiteral("Italien"));
            dragged.setText(QStringLiteral("Italien"), QColor(233, 233, 233));
            if (withPicture) {
                dragged.setPicture(filled(Qt::darkGreen), false);
                dragged.setBezeichnung(QStringLiteral("Italien"), true, Qt::white);
            }
            dragged.setPos(40, 25);

            // A fresh spy for each pass starts at zero, so the click of the picture pass is not
            // counted again in the keyword pass.
            QSignalSpy doubleClicks(panel, SIGNAL(signalMouseDoubleClick(int, QString)));
            NewNode *node = dropOnPanel(dragged, *panel);
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->parentItem(), panel);
            EXPECT_EQ(node->id(), 4);
            EXPECT_EQ(node->name(), QStringLiteral("Italien"));
            EXPECT_EQ(node->pos(), QPointF(40, 25));
            EXPECT_EQ(node->hasPicture(), withPicture);
            // Compared as images because QPixmap has no equality operator.
            EXPECT_EQ(node->labelPixmap().toImage(), dragged.labelPixmap().toImage());
            if (withPicture) {
                EXPECT_EQ(node->picture().toImage(), dragged.picture().toImage());
            }
            // Only picture nodes pass their double clicks on to the exercise.
            emit node->signalMouseDoubleClick(4, QStringLiteral("Italien"));
            EXPECT_EQ(doubleClicks.count(), withPicture ? 1 : 0);
        }
    }
    // A controller that is gone leaves no factory behind that points at it.
    EXPECT_EQ(DropNodeFactory::instance(), nullptr);
}

} // namespace
