#pragma once

#include "SzeneInputWidget2.h"

// The main window's scene save panel: centred the first time, where the user left it
// afterwards; closing empties its fields and brings the main window back to the map.
class VLSzeneInputWidget : public SzeneInputWidget2
{
    Q_OBJECT

public:
    explicit VLSzeneInputWidget(QWidget *parent = nullptr);

    void schliessen() override;
};
