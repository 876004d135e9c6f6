// The styling of the panel kit's own forms: the title bars of the floating panels.
#include "MyUI.h"
#include "QssSkin.h"
#include "VLPsdManager.h"
#include "ui_HeaderWidget.h"
#include "ui_HeaderWidgetV.h"

namespace {

// Shared by both header forms. The gradient runs along x only, since both points have y 0.
QString titleGradient()
{
    return QssSkin::bkgGradient(140, 141, QPoint(0, 0), QPoint(1, 0));
}

} // namespace

void MyUI::initUi(Ui::HeaderWidget *ui)
{
    VLPsdManager *images = platformImages();
    ui->widget->setStyleSheet(QssSkin::bkg(103));
    // The parts are joined into one sheet because each setStyleSheet call replaces the one before
    // it.
    ui->label->setStyleSheet(QssSkin::bkg(103) + QLatin1Char(';') + QssSkin::color(100) + QLatin1Char(';')
                             + QssSkin::font(false) + QStringLiteral("; border: none;"));
    ui->header->setStyleSheet(titleGradient());
    ui->lblMinimize->setPixmap(images->pixmapFromName(QStringLiteral("klapppfeil_zu_klein")));
    ui->lblClose->setPixmap(images->pixmapFromName(QStringLiteral("close")));
}

void MyUI::initUiApp(Ui::HeaderWidget *ui)
{
    // Changes to the plain header's styling therefore show here too.
    initUi(ui);
}

void MyUI::initUi(Ui::HeaderWidgetV *ui)
{
    // isVisible is true only when the label and its ancestors are shown; otherwise the label's
    // picture stays untouched.
    if (ui->lblMinimize->isVisible())
        ui->lblMinimize->setPixmap(platformImages()->pixmapFromName(QStringLiteral("klapppfeil_auf_v_klein")));
    ui->header->setStyleSheet(titleGradient());
}
