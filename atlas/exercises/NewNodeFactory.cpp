#include "NewNodeFactory.h"

#include "NewNode.h"
#include "NodePayload.h"

QGraphicsObject *NewNodeFactory::createNode(const NodePayload &payload, const QString &dropText,
                                            QGraphicsItem *parent)
{
    auto *node = new NewNode(payload.id, payload.name, parent);
    node->setText(dropText, QColor(233, 233, 233));
    // The label travels as it was drawn, so a hint's label stays a hint's label.
    node->setLabelPixmap(payload.label);
    if (payload.hasPicture) {
        node->setPicture(payload.picture, false);
        node->setBezeichnung(payload.bezeichnung, false, Qt::white);
    }
    return node;
}
