/*
 * Sets the save panel's placement and background, and empties its fields before the base class
 * closes it and signalClosed goes out.
 */
#include "VLSzeneInputWidget.h"

#include "QssSkin.h"

VLSzeneInputWidget::VLSzeneInputWidget(QWidget *parent)
    : SzeneInputWidget2(parent)
{
    centreWhenUnplaced = true;
    keepPosition = true;
    setAutoFillBackground(false);
    setStyleSheet(QssSkin::bkg(103));
    adjustSize();
}

void VLSzeneInputWidget::schliessen()
{
    setFilename(QString());
    setTitel(QString());
    setDescription(QString());
    SzeneInputWidget2::schliessen();
    emit signalClosed(objectName());
}
