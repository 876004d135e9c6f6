#pragma once

#include "GraphicsObjectPrivate.h"

// The white sheet behind the solution of a drag-and-drop exercise; a press on it clears
// the scene's selection.
class SolutionItem2 : public GraphicsObjectPrivate
{
    Q_OBJECT
public:
    using GraphicsObjectPrivate::GraphicsObjectPrivate;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
};
