// The styling of the map browser's forms; declared with the other forms in MyUI.h.
#include "MyUI.h"
#include "QssSkin.h"
#include "ui_KartenTitelWidget3.h"
#include "ui_TableWidgetUi2.h"

void MyUI::initUi(Ui::KartenTitelWidget3 *ui)
{
    ui->widget_8->parentWidget()->setStyleSheet(QssSkin::bkg(103));
    ui->line->setStyleSheet(QssSkin::bkg(260));
    ui->labelThema->setStyleSheet(QssSkin::bkg(103) + QStringLiteral("; ") + QssSkin::color(100) + QStringLiteral("; ")
                                  + QssSkin::font(false) + QStringLiteral(";"));
    ui->labelVerzeichnis->setStyleSheet(QssSkin::bkg(103) + QStringLiteral("; ") + QssSkin::color(100)
                                        + QStringLiteral("; font: ") + QStringLiteral("%1pt").arg(14)
                                        + QStringLiteral(" \"Verdana\";"));
    ui->tableWidgetKartenTitel->setStyleSheet(QssSkin::bkg(103));
    ui->thumbnailView->setStyleSheet(QssSkin::bkg(103));
}

void MyUI::initUi(Ui::TableWidgetUi2 *ui)
{
    ui->lblTitelText->setStyleSheet(QssSkin::bkg(103));
    ui->tableWidgetUbersichten->setStyleSheet(QssSkin::bkg(103) + QStringLiteral("; selection-color: ")
                                              + QssSkin::rgb(120) + QStringLiteral("; ") + QssSkin::color(100)
                                              + QStringLiteral("; selection-background-color: ") + QssSkin::rgb(102)
                                              + QStringLiteral("; ") + QssSkin::font(false) + QStringLiteral(";"));
}
