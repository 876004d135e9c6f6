// The styling service's overloads for the panel chooser, the federal-state choice, the
// home panel and the options page, compiled here beside their forms.
#include "Button.h"
#include "HeaderWidget.h"
#include "MyUI.h"
#include "QssSkin.h"
#include "SCol.h"
#include "ui_WidgetSelection.h"

namespace {

QFont buttonFont(int pointSize)
{
    QFont font;
    font.setPointSize(pointSize);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

void MyUI::initUi(Ui::WidgetSelection *ui)
{
    ui->header->initUi();
    ui->widget1->setStyleSheet(QssSkin::bkg(110));
    ui->widget->setStyleSheet(QssSkin::bkg(100));
    ui->widget_2->setStyleSheet(QssSkin::bkg(150));
    ui->selection->setStyleSheet(QStringLiteral("QLabel { ") + QssSkin::bkg(103) + QStringLiteral("; ")
                                 + QssSkin::color(110) + QStringLiteral("; ") + QssSkin::font(false)
                                 + QStringLiteral("; }"));
    for (Button *button : {ui->btnAll, ui->btnReset}) {
        button->backgroundColor = SCol::c(103);
        button->textColor = SCol::c(110);
        button->font = buttonFont(12);
    }
    ui->btnAll->checkedBackground = SCol::c(101);
    ui->btnAll->checkedTextColor = SCol::c(120);
}
