#pragma once

#include "VLMainWidgetBasis.h"

// The main window frame without window flags of its own; the controller derives from it.
class VLMainWidget : public VLMainWidgetBasis
{
    Q_OBJECT

public:
    VLMainWidget(const QString &name, QWidget *parent, QObject *owner);
};
