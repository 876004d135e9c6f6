// The styling service's overloads for the forms of the layer and legend panels, compiled
// here beside the forms.
#include "Button.h"
#include "HeaderWidget.h"
#include "MenuButton.h"
#include "MyUI.h"
#include "QssSkin.h"
#include "SCol.h"
#include "ui_EbenenPage.h"
#include "ui_LegendePage.h"
#include "ui_VLLegendeWidget.h"
#include "ui_VLTabMenu.h"

#include <QFrame>

void MyUI::initUi(Ui::EbenenPage *ui)
{
    const QString header = QssSkin::bkg(101) + QLatin1Char(';');
    for (QWidget *row : {ui->header_ebenen, ui->header_ebenen_2, ui->header_ebenen_3, ui->footer_ebenen})
        row->setStyleSheet(header);
    ui->label_8->setStyleSheet(QssSkin::color(110) + QLatin1Char(';') + QssSkin::font(true));
    ui->label_9->setStyleSheet(QssSkin::color(110) + QLatin1Char(';') + QssSkin::font(true));
    for (QFrame *line : {ui->line, ui->line_2, ui->line_3})
        line->setStyleSheet(QStringLiteral("color: ") + QssSkin::rgb(102) + QLatin1Char(';'));
    ui->scrollAreaWidgetContents->setStyleSheet(QssSkin::bkg(QColor(250, 250, 250)) + QLatin1Char(';'));
    for (Button *each : {ui->lblAllContent, ui->lblPaintItemContent, ui->btnStarterKarte, ui->btnAuswahlMerken,
                         ui->btnAuswahlLaden}) {
        each->backgroundColor = Qt::transparent;
        each->textColor = SCol::c(110);
        each->checkedTextColor = SCol::c(140);
    }
    for (Button *each : {ui->btnStarterKarte, ui->btnAuswahlMerken, ui->btnAuswahlLaden})
        each->backgroundColor = SCol::c(101);
}

void MyUI::initUi(Ui::LegendePage *ui)
{
    ui->btnResize->backgroundColor = SCol::c(120);
    ui->btnResize->textColor = SCol::c(102);
    ui->btnResize->checkedTextColor = SCol::c(140);
    ui->scrollArea->setStyleSheet(QStringLiteral("QScrollArea, #scrollAreaWidgetContents { ") + QssSkin::bkg(100)
                                  + QStringLiteral("; }"));
    ui->trenner->setStyleSheet(QssSkin::bkg(102) + QLatin1Char(';'));
    ui->footer->setStyleSheet(QssSkin::bkg(120) + QLatin1Char(';'));
}

void MyUI::initUi(Ui::VLTabMenu *ui)
{
    ui->header->initUi();
    ui->widget_2->setStyleSheet(QStringLiteral("#widget_2 { ") + QssSkin::bkg(120) + QStringLiteral("; }"));
    ui->tabwidget->setStyleSheet(QssSkin::bkg(101) + QLatin1Char(';'));
    for (QToolButton *tab : {static_cast<QToolButton *>(ui->btnEbenen), static_cast<QToolButton *>(ui->btnLegendeUbersicht),
                             static_cast<QToolButton *>(ui->btnGrafiken)})
        tab->setStyleSheet(QssSkin::menuButton());
    ui->btnExternLegende->backgroundColor = SCol::c(101);
    ui->btnExternLegende->textColor = SCol::c(110);
    ui->btnExternLegende->setText(QStringLiteral("⇱"));
}

void MyUI::initUi(Ui::VLLegendeWidget *ui)
{
    ui->header->initUi();
    ui->widget_2->setStyleSheet(QStringLiteral("#widget_2 { ") + QssSkin::bkg(120) + QStringLiteral("; }"));
    ui->tabwidget->setStyleSheet(QssSkin::bkg(101) + QLatin1Char(';'));
    ui->btnLegendeUbersicht->setStyleSheet(QssSkin::menuButton());
    ui->btnGrafiken->setStyleSheet(QssSkin::menuButton());
}
