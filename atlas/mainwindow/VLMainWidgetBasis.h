#pragma once

#include "MainWindow.h"

class UbersichtenWidget2;

// The frame of the atlas main window: the panels it shows, each made on first use with
// the main window as parent.
class VLMainWidgetBasis : public MainWindow
{
    Q_OBJECT

public:
    explicit VLMainWidgetBasis(const QString &name, QWidget *parent = nullptr);

    // The map browser window.
    UbersichtenWidget2 *ubersichtenWidget();

private:
    UbersichtenWidget2 *m_ubersichtenWidget = nullptr;
};
