#pragma once

#include "UbersichtenWidget2.h"

// The map browser as the main window creates it: the window behaviour over the pages.
class VLUbersichtenWidget2 : public UbersichtenWidget2
{
    Q_OBJECT

public:
    explicit VLUbersichtenWidget2(QWidget *parent = nullptr);

    void retranslateUi() {}
};
