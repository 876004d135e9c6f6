// The look of the downloads page, compiled with its form.
#include "MyUI.h"

#include "Button.h"
#include "QssSkin.h"
#include "SCol.h"
#include "ui_KartenDLWidget3.h"

void MyUI::initUi(Ui::KartenDLWidget3 *ui)
{
    const QString text = QssSkin::color(110) + QStringLiteral("; ") + QssSkin::font(false) + QLatin1Char(';');
    // "alternate-" turns the second colour into the alternate rows' background.
    ui->treeWidget->setStyleSheet(QssSkin::bkg(150) + QStringLiteral("; alternate-") + QssSkin::bkg(151)
                                  + QStringLiteral("; ") + text);
    ui->progressBar->setStyleSheet(QssSkin::progressBar());
    ui->widget_2->setStyleSheet(QssSkin::bkg(150) + QStringLiteral("; ") + text);
    ui->treeWidget->parentWidget()->setStyleSheet(QssSkin::bkg(103));
    for (Button *button : {ui->btnLaden, ui->btnAktualisieren, ui->btnAbbrechen}) {
        button->backgroundColor = SCol::c(80);
        button->pressedBackground = SCol::c(170);
        // A disabled button paints at 30 % opacity.
        QColor dimmed(Qt::black);
        dimmed.setAlphaF(0.3);
        button->disabledColor = dimmed;
    }
}
