// The styling service's overload for the navigator panel's form, compiled beside it.
#include "HeaderWidget.h"
#include "LocatorWidget.h"
#include "MyUI.h"
#include "QssSkin.h"
#include "ui_VLLocatorWidget2.h"

void MyUI::initUi(Ui::VLLocatorWidget2 *ui)
{
    ui->header->initUi();
    ui->stackedWidget->setStyleSheet(QssSkin::bkg(60));
    ui->widget1->setStyleSheet(QssSkin::bkg(110));
    ui->widget->setStyleSheet(QssSkin::bkg(100));
}
