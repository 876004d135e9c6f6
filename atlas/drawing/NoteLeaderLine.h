#pragma once

#include "GraphicsItemTypes.h"

#include <QGraphicsLineItem>
#include <QPointer>

class QWidget;

// The leader line of a note: it runs from the note's anchor dot on the map to the middle
// of the note window, which lies over the map view rather than in the scene.
class NoteLeaderLine : public QGraphicsLineItem
{
public:
    explicit NoteLeaderLine(QWidget *note);

    // Draws the line from `dotScenePos` to the middle of the note window.
    void updatePosition(const QPointF &dotScenePos);
    // The middle of the note window in scene coordinates, through the map view it lies on;
    // a note outside a graphics view gives its own middle.
    QPointF noteCentre() const;

private:
    QPointer<QWidget> m_note;
};
