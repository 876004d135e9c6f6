#pragma once

#include "TextItemBase.h"

// A sticky note placed on the map.
class NotizItem5 : public TextItemBase
{
    Q_OBJECT
public:
    enum { Type = QGraphicsItem::UserType + 30 };

    using TextItemBase::TextItemBase;

    int type() const override { return Type; }
};
