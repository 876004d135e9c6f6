// The styling service's overloads for the legend row page and its rows, compiled here
// beside their forms.
#include "Button.h"
#include "MyUI.h"
#include "QssSkin.h"
#include "SCol.h"
#include "ui_LegendePage.h"
#include "ui_Legendeansicht.h"

void MyUI::initUi(Ui::LegendePage *ui)
{
    // Dark text on the light button; its text names the state.
    ui->btnResize->backgroundColor = SCol::c(102);
    ui->btnResize->textColor = SCol::c(120);
    ui->scrollArea->setStyleSheet(QssSkin::bkg(100));
}

void MyUI::initUi(Ui::Legendeansicht *ui)
{
    ui->widget1->setStyleSheet(QssSkin::bkg(QColor(250, 250, 250)));
    ui->lineTop->setStyleSheet(QssSkin::bkg(110));
    ui->lineBottom->setStyleSheet(QssSkin::bkg(QColor(210, 210, 210)));
}
