#include "VLUbersichtenWidget2.h"

VLUbersichtenWidget2::VLUbersichtenWidget2(QWidget *parent)
    : UbersichtenWidget2(parent)
{
}
