#include "VLStandardUI.h"

#include "QssSkin.h"
#include "TitleBar.h"

#include <QWidget>

void VLStandardUI::initUi()
{
    if (header)
        header->initUi();
    if (widget1)
        widget1->setStyleSheet(QssSkin::bkg(110));
    if (widget)
        widget->setStyleSheet(QssSkin::bkg(100));
}

void VLStandardUI::retranslateUi(QWidget *)
{
    if (header)
        header->retranslateUi();
}
