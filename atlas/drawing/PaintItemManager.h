#pragma once

#include "PaintItemBasis.h"

// The drawing manager of one map view; each view object owns one.
class PaintItemManager : public PaintItemBasis
{
    Q_OBJECT

public:
    explicit PaintItemManager(QObject *parent = nullptr);
};
