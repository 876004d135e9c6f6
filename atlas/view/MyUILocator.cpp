// The styling service's overload for the navigator panel's form, compiled beside it.
#include "HeaderWidget.h"
#include "LocatorWidget.h"
#include "MyUI.h"
#include "QssSkin.h"
#include "ui_VLLocatorWidget2.h"

void MyUI::initUi(Ui::VLLocatorWidget2 *ui)
{
    ui->header->initUi();
    // Only the page stack itself: the navigator views keep their own, empty background.
    ui->stackedWidget->setStyleSheet(QStringLiteral("QStackedWidget#stackedWidget { %1; }").arg(QssSkin::bkg(103)));
}
