// The styling of the start-up product chooser, its list, the product card and the network
// settings window; declared with the other forms in MyUI.h.
#include "Button.h"
#include "HeaderWidget.h"
#include "ProxySettingWidget.h"
#include "MyUI.h"
#include "QssSkin.h"
#include "SCol.h"
#include "VLPsdManager.h"
#include "ui_ProduktSelectWidget.h"
#include "ui_ProduktWidget2.h"
#include "ui_Produktansicht.h"
#include "ui_ProxySettingWidget.h"
#include "ui_VLNetworkWidget.h"

// The form must already have been through setupUi, because the widgets are reached through its
// pointers.
void MyUI::initUi(Ui::ProduktSelectWidget *ui)
{
    for (QWidget *bar : {ui->topBar, ui->widget_4, ui->wWelcome})
        bar->setStyleSheet(QssSkin::bkg(170));
    ui->widget_2->setStyleSheet(QssSkin::bkgGradient(160, 170, QPoint(0, 1), QPoint(0, 0)));
    // A fixed point size, at every scale.
    ui->lblName->setStyleSheet(QStringLiteral("font: ") + QStringLiteral("%1pt").arg(34)
                               + QStringLiteral(" \"Verdana\"; ") + QssSkin::color(100));
    // Styled before any product runs: the platform's pictures.
    VLPsdManager *images = platformImages();
    ui->lblVelmora->setPixmap(images->pixmapFromName(QStringLiteral("ravave")));
    ui->btnClose->pixmap = images->pixmapFromName(QStringLiteral("close"));
    ui->btnNetwork->pixmap = images->pixmapFromName(QStringLiteral("netzwerk"));
}

void MyUI::initUi(Ui::ProduktWidget2 *ui)
{
    ui->scrollArea->setStyleSheet(QssSkin::scrollBarVertical() + QssSkin::scrollBarHorizontal());
}

void MyUI::initUi(Ui::Produktansicht *ui)
{
    // Produktansicht::slotChangeHighlight sets this same bkg(60) to end a highlight, so both
    // places must change together.
    ui->widget->setStyleSheet(QssSkin::bkg(60));
    // A QLabel rule on the parent cascades to the labels below it. The sheets given to lblTitel
    // and lblDescription further down add to it and win where both set the same property.
    ui->widget->parentWidget()->setStyleSheet(QStringLiteral("QLabel { ") + QssSkin::bkg(103) + QStringLiteral("; ")
                                              + QssSkin::color(120) + QStringLiteral("; }"));
    ui->lblTitel->setStyleSheet(QssSkin::font(true));
    ui->lblDescription->setStyleSheet(QssSkin::font(false));
    ui->btnApply->backgroundColor = SCol::c(80);
    QColor dimmed(0, 0, 0, 255);
    // Replaces the alpha of 255 given above: 0.3 is about 77 of 255, so disabledColor is black at
    // 30 percent opacity.
    dimmed.setAlphaF(0.3);
    ui->btnApply->disabledColor = dimmed;
    ui->progressBar->setStyleSheet(QssSkin::progressBar());
}

void MyUI::initUi(Ui::VLNetworkWidget *ui)
{
    ui->header->initUi();
    ui->widget1->setStyleSheet(QssSkin::bkg(110));
    ui->widget->setStyleSheet(QssSkin::bkg(100));
    ui->widget_2->setStyleSheet(QssSkin::bkg(60));
    // Here the cascading rule also carries the font and the border, so a label added below this
    // parent is styled without code of its own.
    ui->widget1->parentWidget()->setStyleSheet(QStringLiteral("QLabel { ") + QssSkin::bkg(103) + QStringLiteral("; ")
                                               + QssSkin::color(120) + QStringLiteral("; ") + QssSkin::font(false)
                                               + QStringLiteral("; border: none; }"));
    // These buttons belong to the form of the nested proxy widget, so they are reached through
    // form() and not through ui.
    Ui::ProxySettingWidget *form = ui->proxysetting->form();
    for (Button *button : {form->btnTestProxy, form->btnOkay, form->btnCancel})
        button->backgroundColor = SCol::c(80);
}
