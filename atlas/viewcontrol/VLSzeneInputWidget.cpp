#include "VLSzeneInputWidget.h"

VLSzeneInputWidget::VLSzeneInputWidget(QWidget *parent)
    : VLWidget(QStringLiteral("szeneneingabewidget"), parent)
{
}
