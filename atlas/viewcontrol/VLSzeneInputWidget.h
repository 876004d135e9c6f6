#pragma once

#include "SzeneInputWidget2.h"

// The main window's scene save panel: centred the first time, where the user left it
// afterwards; closing empties its fields and reports it, so the main window brings the
// map back.
class VLSzeneInputWidget : public SzeneInputWidget2
{
    Q_OBJECT

public:
    explicit VLSzeneInputWidget(QWidget *parent = nullptr);

    void schliessen() override;

signals:
    // The panel closed; `name` is its object name.
    void signalClosed(const QString &name);
};
