#pragma once

#include "DemoMainWindow.h"
#include "DemoProduct.h"
#include "VLSkinManager.h"

// The sample product with a main window and its view control.
class MainWindowDemoProduct : public DemoProduct
{
public:
    DemoMainWindow main;
};
