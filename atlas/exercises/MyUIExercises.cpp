// The look of the lesson chooser and the lesson window, compiled with the forms.
#include "MyUI.h"

#include "Button.h"
#include "HeaderWidget.h"
#include "LegendePage.h"
#include "MyGraphicsView.h"
#include "QssSkin.h"
#include "SCol.h"
#include "ui_LektionWidget.h"
#include "ui_LektionenWidget.h"

#include <QComboBox>
#include <QLabel>

namespace {

// Both windows: a dark rim around a light body, like the other floating panels.
template<typename Form>
void styleFrame(Form *ui)
{
    ui->header->initUi();
    ui->widget1->setStyleSheet(QssSkin::bkg(110));
    ui->widget->setStyleSheet(QssSkin::bkg(100));
}

// The buttons that lead on stand out from the plain ones.
void setAccentColours(Button *button, int background)
{
    button->backgroundColor = SCol::c(background);
    button->pressedBackground = SCol::c(170);
}

} // namespace

void MyUI::initUi(Ui::LektionenWidget *ui)
{
    ui->header->initUi();
    const QString labelStyle = QssSkin::bkg(103) + QLatin1Char(';') + QssSkin::color(110) + QLatin1Char(';')
        + QssSkin::font(false) + QLatin1Char(';');
    for (QLabel *label : ui->tab->findChildren<QLabel *>())
        label->setStyleSheet(labelStyle);
    for (QComboBox *box : {ui->cbLektion, ui->cbAnzahlAufgaben})
        box->setStyleSheet(QssSkin::combobox(QString()));
    ui->widget_2->setStyleSheet(QssSkin::bkg(150));
    ui->widget1->setStyleSheet(QssSkin::bkg(110));
    ui->widget->setStyleSheet(QssSkin::bkg(100));
    ui->wTrenner_2->setStyleSheet(QssSkin::bkg(100));
    MyUI::setStandardColours(ui->btnAnleitung);
    setAccentColours(ui->btnStartAufgabe, 80);
}

void MyUI::initUi(Ui::LektionWidget *ui)
{
    styleFrame(ui);
    ui->graphicsview->setStyleSheet(QStringLiteral("border: none;"));
    ui->page->setStyleSheet(QssSkin::bkg(150));
    ui->page_2->setStyleSheet(QssSkin::bkg(150));
    setAccentColours(ui->btnLoesung, 230);
    for (Button *button : {ui->btnBeenden, ui->btnBeenden_2, ui->btnWechsleKategorie})
        setAccentColours(button, 80);
    for (Button *button : {ui->btnWiederholen, ui->btnNaechsteAufgabe})
        MyUI::setStandardColours(button);
}
