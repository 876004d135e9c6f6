#include "VLHomeWidget.h"
#include "ui_HomeWidget.h"

#include "ApplicationServices.h"
#include "Button.h"
#include "VLSkinManager.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QSizeGrip>
#include <QStyle>

namespace {

VLSkinManager *mainWindow()
{
    ApplicationServices *services = ApplicationServices::instance();
    return qobject_cast<VLSkinManager *>(services ? services->mainWindowController() : nullptr);
}

} // namespace

VLHomeWidget::VLHomeWidget(QWidget *parent)
    : HomeWidget(parent)
{
    keepPosition = true;
    fullGeometry = true;
    centreWhenUnplaced = true;
    connect(ui->btnClose, &QAbstractButton::clicked, this, &VLBasisWidget::slotClose);
    sizeGrip = new QSizeGrip(this);
}

void VLHomeWidget::zeige()
{
    raise();
    show();
}

void VLHomeWidget::slotShowDownloadManager()
{
    zeige();
}

void VLHomeWidget::setClosed()
{
    if (VLSkinManager *window = mainWindow()) {
        if (QAbstractButton *home = window->topBarButtonGroup()->button(VLMainWidgetBasis::HomeButton))
            home->setChecked(false);
    }
}

void VLHomeWidget::schliessen()
{
    setClosed();
    VLBasisWidget::schliessen();
    if (VLSkinManager *window = mainWindow())
        window->closeWidget(objectName());
}

void VLHomeWidget::centerToParent()
{
    const QRect main = mainRect();
    if (main.isNull())
        return;
    const QSize size(int(0.5 * main.width()), int(0.5 * main.height()));
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, main));
}
