#pragma once

#include "DropNodeFactory.h"

// Rebuilds a dropped exercise node on the drawing layer's exercise panel as a NewNode.
// The drag-and-drop exercise installs one for as long as it exists.
class NewNodeFactory : public DropNodeFactory
{
public:
    QGraphicsObject *createNode(const NodePayload &payload, const QString &dropText,
                                QGraphicsItem *parent) override;
};
