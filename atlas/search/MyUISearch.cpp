// The styling service's overloads for the forms of this library (the search window and its
// legend window), compiled here beside the forms.
#include "MyUI.h"

#include "ApplicationServices.h"
#include "Button.h"
#include "HeaderWidget.h"
#include "QssSkin.h"
#include "SCol.h"
#include "SearchLineEdit.h"
#include "VLPsdManager.h"
#include "ui_ResultLegende.h"
#include "ui_ResultWidget5.h"

#include <QLabel>

// Reads the form's widgets straight away, so the form must have been set up before.
void MyUI::initUi(Ui::ResultLegende *ui)
{
    ui->header->initUi();
    ui->widget_2->setStyleSheet(QssSkin::bkg(80));
}

void MyUI::initUi(Ui::ResultWidget5 *ui)
{
    for (QWidget *frame : {ui->wHeader_2, ui->wClose, ui->wBtnLegende, ui->wLegende})
        frame->setStyleSheet(QssSkin::bkg(103));
    ui->wBody->setStyleSheet(QssSkin::bkgGradient(160, 170, QPoint(0, 1), QPoint(0, 0)));
    ui->searchLine->setStyleSheet(QssSkin::searchLine());
    // Two style declarations joined into one text, so that the label and the hit counter look
    // alike.
    const QString text = QssSkin::color(100) + QStringLiteral("; ") + QssSkin::font(false) + QLatin1Char(';');
    ui->label->setStyleSheet(text);
    ui->lblSearchCounter->setStyleSheet(text);
    // Without an image source the close button keeps the pixmap it has.
    if (VLPsdManager *images = platformImages())
        ui->btnClose->pixmap = images->pixmapFromName(QStringLiteral("close"));
    ui->btnLegende->backgroundColor = SCol::c(102);
    ui->btnLegende->textColor = SCol::c(120);
    // The swatch edge grows with the display scale and is cut to whole pixels: 12 at scale 1, 15
    // at 1.25, and 15 again at 1.3 (15.6).
    const int k = int(12 * ApplicationServices::currentScale());
    // Each legend label with the number of its colour; a further swatch needs only another pair
    // here.
    const std::pair<QLabel *, int> swatches[] = {
        {ui->lblPol, 20}, {ui->lblTopo, 40}, {ui->lblWirt, 30}, {ui->lblPhy, 10}, {ui->lblBev, 50}};
    for (const auto &swatch : swatches)
        swatch.first->setPixmap(pixmap(SCol::c(swatch.second), QSize(k, k), 1));
}
