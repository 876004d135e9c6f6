#pragma once

#include "DemoMainWindow.h"
#include "DemoProduct.h"
#include "VLSkinManager.h"

// The sample product with a main window and its view control, which it names to the
// code it runs as the main window controller and the view control.
class MainWindowDemoProduct : public DemoProduct
{
public:
    QWidget *mainWindowController() const override { return main.window(); }
    VLViewControl *viewControl() override { return main.control(); }

    DemoMainWindow main;
};
