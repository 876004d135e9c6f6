/*
 * Accepts node drags from this program and rebuilds the dropped node as a child of the layer.
 * dragEnterEvent and dropEvent apply the same test; the drop then keeps the text and hands the
 * payload bytes to setupNode, which reads them and asks the installed factory for the node.
 */
#include "ExerciseItem2.h"

#include "DropNodeFactory.h"
#include "NodePayload.h"

#include <QColor>
#include <QDataStream>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>

ExerciseItem2::ExerciseItem2(QGraphicsItem *parent)
    : GraphicsObjectPrivate(parent)
{
    setAcceptDrops(true);
}

bool ExerciseItem2::isOwnNodeDrag(const QGraphicsSceneDragDropEvent *event)
{
    // A drag from another application has no source widget here.
    return NodePayload::isNodeDrag(event->mimeData(), event->source());
}

void ExerciseItem2::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    if (scene())
        scene()->clearSelection();
    for (QGraphicsItem *child : childItems()) {
        if (child->isSelected())
            child->setSelected(false);
    }
    QGraphicsObject::mousePressEvent(event);
}

void ExerciseItem2::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    QGraphicsObject::mouseReleaseEvent(event);
}

void ExerciseItem2::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    // A refused enter keeps Qt from offering this drag's drop to the layer.
    event->setAccepted(isOwnNodeDrag(event));
}

void ExerciseItem2::dragLeaveEvent(QGraphicsSceneDragDropEvent *event)
{
    (void)event;
}

void ExerciseItem2::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    if (isOwnNodeDrag(event)) {
        // Set before setupNode runs, which passes it on to the factory.
        m_dropText = event->mimeData()->text();
        QByteArray bytes = event->mimeData()->data(QLatin1String(NodePayload::mimeType()));
        QDataStream in(&bytes, QIODevice::ReadOnly);
        setupNode(in);
        event->accept();
    } else {
        event->ignore();
    }
    update();
}

QGraphicsObject *ExerciseItem2::setupNode(QDataStream &in)
{
    NodePayload payload;
    DropNodeFactory *factory = DropNodeFactory::instance();
    if (!payload.read(in) || !factory)
        return nullptr;
    QGraphicsObject *node = factory->createNode(payload, m_dropText, this);
    if (!node)
        return nullptr;
    // Connected by name because the node's class is unknown here; only nodes with a picture need
    // to declare the signal.
    if (payload.hasPicture)
        connect(node, SIGNAL(signalMouseDoubleClick(int, QString)), this, SIGNAL(signalMouseDoubleClick(int, QString)));
    // The position is in the layer's coordinates, as the node is its child.
    node->setPos(payload.position);
    return node;
}
