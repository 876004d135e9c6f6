#pragma once

#include "TextItemBase.h"

// A label or flag placed on the map.
class LabelItem : public TextItemBase
{
    Q_OBJECT
public:
    enum { Type = QGraphicsItem::UserType + 19 };

    using TextItemBase::TextItemBase;

    int type() const override { return Type; }
};
