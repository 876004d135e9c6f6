// The styling service's overloads for the forms of the layer and legend panels and their
// rows, compiled here beside the forms.
#include "ApplicationServices.h"
#include "Button.h"
#include "HeaderWidget.h"
#include "MenuButton.h"
#include "MyUI.h"
#include "QssSkin.h"
#include "SCol.h"
#include "VLPsdManager.h"
#include "ui_EbenenPage.h"
#include "ui_Ebenenansicht.h"
#include "ui_VLLegendeWidget.h"
#include "ui_VLTabMenu.h"
#include "ui_WirtschaftTabMenu.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>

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

void MyUI::initUi(Ui::VLTabMenu *ui)
{
    ui->header->initUi();
    ui->widget_2->setStyleSheet(QStringLiteral("#widget_2 { ") + QssSkin::bkg(120) + QStringLiteral("; }"));
    // The tab strip keeps the application sheet's title-bar gradient, on which the tabs'
    // light text stays readable.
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
    ui->btnLegendeUbersicht->setStyleSheet(QssSkin::menuButton());
    ui->btnGrafiken->setStyleSheet(QssSkin::menuButton());
}

void MyUI::initUi(Ui::WirtschaftTabMenu *ui)
{
    ui->header->initUi();
    const QString labelSheet = QssSkin::bkg(103) + QLatin1Char(';') + QssSkin::color(110) + QLatin1Char(';')
        + QssSkin::font(false) + QLatin1Char(';');
    for (QLabel *label : ui->tab->findChildren<QLabel *>())
        label->setStyleSheet(labelSheet);
    ui->comboBox->setStyleSheet(QssSkin::combobox(QString()));
    ui->widget_2->setStyleSheet(QStringLiteral("#widget_2 { ") + QssSkin::bkg(150) + QStringLiteral("; }"));
    ui->widget1->setStyleSheet(QStringLiteral("#widget1 { ") + QssSkin::bkg(110) + QStringLiteral("; }"));
    ui->widget->setStyleSheet(QStringLiteral("#widget { ") + QssSkin::bkg(100) + QStringLiteral("; }"));
    ui->tab->setStyleSheet(QStringLiteral("#tab { ") + QssSkin::bkg(150) + QStringLiteral("; }"));
    ui->wTrenner_2->setStyleSheet(QssSkin::bkg(100) + QLatin1Char(';'));

    // One picture at four widths, each centred on a canvas of the largest one's size.
    const double s = ApplicationServices::currentScale();
    const QPixmap source = productImages()->icon(PSD_ZOOM_SLIDER);
    const QList<Button *> buttons{ui->btnPx1, ui->btnPx2, ui->btnPx3, ui->btnPx4};
    if (!source.isNull()) {
        const QPixmap largest = source.scaledToWidth(int(22 * s), Qt::SmoothTransformation);
        const QSize canvas(int(s * 2 + largest.width()), int(s * 2 + largest.height()));
        const int widths[] = {int(10 * s), int(14 * s), int(18 * s)};
        for (int i = 0; i < buttons.size(); ++i) {
            const QPixmap picture = i < 3 ? source.scaledToWidth(widths[i], Qt::SmoothTransformation) : largest;
            buttons.at(i)->pixmap = drawButton(canvas, picture);
        }
    }
    for (Button *button : buttons)
        button->checkedPictureBackground = SCol::c(140);
}

void MyUI::initUi(Ui::Ebenenansicht *ui)
{
    ui->widget1->setStyleSheet(QssSkin::bkg(60));
    ui->title->setStyleSheet(QssSkin::color(110) + QStringLiteral("; ") + QssSkin::font(false));
    ui->widget2->setStyleSheet(QssSkin::bkg(100));
}

