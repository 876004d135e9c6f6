#pragma once

#include "VLMainWidgetBasis.h"

// The main window of the running product and the controller on it.
class VLSkinManager : public VLMainWidgetBasis
{
    Q_OBJECT

public:
    // `owner` is the running product, which deletes the window.
    VLSkinManager(QWidget *parent, QObject *owner);

    // Switches the painting of every map view on or off, when it is not so already.
    void repaintRequest(bool painting);
};
