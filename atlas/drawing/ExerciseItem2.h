#pragma once

#include "GraphicsItemTypes.h"
#include "GraphicsObjectPrivate.h"

#include <QString>

class QDataStream;

// The drop layer of a drag-and-drop exercise: it covers the scene, and a keyword or
// picture node dragged onto it from the exercise is rebuilt here from its "item/data"
// payload. Only drags from this program that carry the payload are taken.
class ExerciseItem2 : public GraphicsObjectPrivate
{
    Q_OBJECT
public:
    enum { Type = GraphicsItemType::ExerciseItem2 };

    explicit ExerciseItem2(QGraphicsItem *parent = nullptr);

    int type() const override { return Type; }
    QString dropText() const { return m_dropText; }
    // Builds a node from a payload; a payload that cannot be read in full builds nothing.
    // Returns the node, or null.
    QGraphicsObject *setupNode(QDataStream &in);

signals:
    // Relayed from the picture nodes built here.
    void signalMouseDoubleClick(int id, const QString &name);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;

private:
    static bool isOwnNodeDrag(const QGraphicsSceneDragDropEvent *event);

    QString m_dropText;
};
