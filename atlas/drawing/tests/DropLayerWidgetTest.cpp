// The sheets of a drag-and-drop exercise and the drop layer that rebuilds a dragged node
// from its payload.
#include "DropNodeFactory.h"
#include "NodePayload.h"
#include "ExerciseItem2.h"
#include "SolutionItem2.h"

#include <QDataStream>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A node as the exercises would make it, recording what it was given.
class RecordedNode : public QGraphicsObject
{
    Q_OBJECT
public:
    // Keeps its own copies of the payload and the drop text, so the tests can still compare them
    // after the drop event has been handled.
    RecordedNode(const NodePayload &payload, const QString &text, QGraphicsItem *parent)
        : QGraphicsObject(parent)
        , payload(payload)
        , text(text)
    {
    }
    QRectF boundingRect() const override { return QRectF(0, 0, 10, 10); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

    NodePayload payload;
    QString text;

signals:
    // The layer gets the node from createNode as a plain QGraphicsObject, so a connection to this
    // signal has to be made by its name and parameter types. Changing either one would cut the
    // relay that the first test counts.
    void signalMouseDoubleClick(int id, const QString &name);
};

class RecordingFactory : public DropNodeFactory
{
public:
    // Registers itself for as long as it lives. The destructor installs null again, so no pointer
    // to a destroyed factory stays behind for the next test.
    RecordingFactory() { install(this); }
    ~RecordingFactory() override { install(nullptr); }
    QGraphicsObject *createNode(const NodePayload &payload, const QString &dropText,
                                QGraphicsItem *parent) override
    {
        return new RecordedNode(payload, dropText, parent);
    }
};

QPixmap filled(const QColor &colour)
{
    QPixmap pixmap(8, 6);
    pixmap.fill(colour);
    return pixmap;
}

// Writes the fields in the order in which the drop has to read them back. The two pictures differ
// in colour so that a test can tell which of them ended up in the payload.
QByteArray payloadBytes(bool hasPicture)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The cast fixes the id at four bytes in the stream, whatever type a bare 7 would have.
    out << qint32(7) << QStringLiteral("Rom") << QPointF(3, 4) << QStringLiteral("Hauptstadt") << hasPicture
        << filled(Qt::red) << filled(Qt::blue);
    return bytes;
}

class DropLayer : public testing::Test
{
protected:
    // addItem hands the layer to the scene, which deletes it, so the fixture has no delete of its
    // own.
    DropLayer()
    {
        scene.setSceneRect(0, 0, 400, 300);
        scene.addItem(layer);
    }

    // Delivers a drag event of `type` with the mime data; `fromHere` gives it a source widget.
    bool deliver(QEvent::Type type, QMimeData *mime, bool fromHere)
    {
        QGraphicsSceneDragDropEvent event(type);
        event.setMimeData(mime);
        event.setSource(fromHere ? &source : nullptr);
        event.setScenePos(QPointF(50, 50));
        event.setProposedAction(Qt::MoveAction);
        event.setPossibleActions(Qt::MoveAction);
        // A new event counts as accepted. Ignoring it first means that a true result comes from
        // the layer's own handling.
        event.ignore();
        scene.sendEvent(layer, &event);
        return event.isAccepted();
    }

    QList<RecordedNode *> nodes() const
    {
        QList<RecordedNode *> found;
        // The cast is unchecked and holds only because the layer's children in these tests come
        // from RecordingFactory.
        for (QGraphicsItem *child : layer->childItems())
            found << static_cast<RecordedNode *>(child);
        return found;
    }

    // Declared before the scene and therefore destroyed after it, so the factory stays installed
    // for the whole life of the layer.
    RecordingFactory factory;
    QWidget source;
    QGraphicsScene scene;
    ExerciseItem2 *layer = new ExerciseItem2;
};

TEST_F(DropLayer, RebuildsTheDraggedNodeAndRelaysItsDoubleClicks)
{
    for (bool hasPicture : {true, false}) {
        SCOPED_TRACE(hasPicture ? "picture node" : "keyword node");
        // childItems() returns a list of its own, so the children can leave the layer while they
        // are deleted. Without this step the second round would find two nodes.
        qDeleteAll(layer->childItems());
        QMimeData mime;
        mime.setText(QStringLiteral("Rom"));
        mime.setData(QStringLiteral("item/data"), payloadBytes(hasPicture));
        EXPECT_TRUE(deliver(QEvent::GraphicsSceneDragEnter, &mime, true));
        EXPECT_TRUE(deliver(QEvent::GraphicsSceneDrop, &mime, true));

        ASSERT_EQ(nodes().size(), 1);
        RecordedNode *node = nodes().first();
        EXPECT_EQ(node->payload.id, 7);
        EXPECT_EQ(node->payload.name, QStringLiteral("Rom"));
        EXPECT_EQ(node->payload.bezeichnung, QStringLiteral("Hauptstadt"));
        EXPECT_EQ(node->payload.hasPicture, hasPicture);
        // Blue is the second pixmap in the stream, and it is expected for the keyword node too.
        EXPECT_EQ(node->payload.picture.toImage().pixelColor(0, 0), QColor(Qt::blue));
        EXPECT_EQ(node->text, QStringLiteral("Rom"));
        // The position is the point in the payload, (3, 4), not the scene position (50, 50) of the
        // drop event.
        EXPECT_EQ(node->pos(), QPointF(3, 4));
        EXPECT_EQ(node->parentItem(), layer);

        QSignalSpy relayed(layer, &ExerciseItem2::signalMouseDoubleClick);
        emit node->signalMouseDoubleClick(7, QStringLiteral("Rom"));
        // Both nodes emit the same signal, but only the one with the picture flag is relayed.
        EXPECT_EQ(relayed.size(), hasPicture ? 1 : 0);
    }
}

TEST_F(DropLayer, RefusesForeignDragsAndIncompletePayloads)
{
    QMimeData withPayload;
    withPayload.setText(QStringLiteral("Rom"));
    withPayload.setData(QStringLiteral("item/data"), payloadBytes(true));
    QMimeData textOnly;
    textOnly.setText(QStringLiteral("Rom"));
    QMimeData cut;
    cut.setText(QStringLiteral("Rom"));
    // The id takes 4 bytes, "Rom" 4 + 6 and the point 16, together 30. The stream therefore ends
    // just before "Hauptstadt".
    cut.setData(QStringLiteral("item/data"), payloadBytes(true).left(30));
    struct Row {
        const char *name;
        QMimeData *mime;
        bool fromHere;
        bool entered;
    } const rows[] = {
        {"another application", &withPayload, false, false},
        {"text without payload", &textOnly, true, false},
        {"payload cut short", &cut, true, true},
    };
    // The cut payload passes the drag enter, because its format is present, and is turned down
    // only at the drop. The drop is also sent after a refused enter, so it has to refuse by
    // itself.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(deliver(QEvent::GraphicsSceneDragEnter, row.mime, row.fromHere), row.entered);
        deliver(QEvent::GraphicsSceneDrop, row.mime, row.fromHere);
        EXPECT_TRUE(nodes().isEmpty());
    }
}

TEST_F(DropLayer, SheetsFollowTheSceneAndClearTheSelection)
{
    layer->slotSceneRectChanged(QRectF(0, 0, 640, 480));
    EXPECT_EQ(layer->boundingRect(), QRectF(0, 0, 640, 480));
    EXPECT_EQ(layer->type(), QGraphicsItem::UserType + 7);

    auto *solution = new SolutionItem2;
    solution->slotSceneRectChanged(scene.sceneRect());
    scene.addItem(solution);
    auto *other = new QGraphicsRectItem(300, 200, 10, 10);
    other->setFlag(QGraphicsItem::ItemIsSelectable);
    scene.addItem(other);
    for (QGraphicsItem *sheet : {static_cast<QGraphicsItem *>(solution), static_cast<QGraphicsItem *>(layer)}) {
        // Selected again for each sheet, so that each one has to clear the selection itself. The
        // press at (20, 20) lies well away from this item.
        other->setSelected(true);
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setButton(Qt::LeftButton);
        press.setScenePos(QPointF(20, 20));
        scene.sendEvent(sheet, &press);
        EXPECT_FALSE(other->isSelected());
    }

    QImage image(400, 300, QImage::Format_ARGB32);
    // Starts black, so a white pixel can only come from what the scene paints. Image and scene are
    // both 400 by 300, which puts (200, 150) outside the small rectangle.
    image.fill(Qt::black);
    QPainter painter(&image);
    scene.render(&painter);
    EXPECT_EQ(image.pixelColor(200, 150), QColor(Qt::white));
}

} // namespace

#include "DropLayerWidgetTest.moc"
