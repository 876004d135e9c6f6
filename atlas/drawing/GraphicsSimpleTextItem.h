#pragma once

#include "TextItemBase.h"

// A single line of text placed on the map.
class GraphicsSimpleTextItem : public TextItemBase
{
    Q_OBJECT
public:
    enum { Type = QGraphicsItem::UserType + 16 };

    using TextItemBase::TextItemBase;

    int type() const override { return Type; }
};
