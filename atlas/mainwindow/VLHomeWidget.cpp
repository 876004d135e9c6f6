/*
 * Adapts the home panel to the main window through base-class placement flags and announces its
 * closing with two signals, one before and one after the base class closes it.
 */
#include "VLHomeWidget.h"
#include "ui_HomeWidget.h"

#include "ApplicationServices.h"
#include "Button.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QSizeGrip>
#include <QStyle>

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
    emit signalHomeButtonReleased();
}

void VLHomeWidget::schliessen()
{
    setClosed();
    VLBasisWidget::schliessen();
    emit signalClosed(objectName());
}

void VLHomeWidget::centerToParent()
{
    const QRect main = mainRect();
    if (main.isNull())
        return;
    // A main rectangle of 1600 by 900 gives an 800 by 450 panel in its middle; a null rectangle
    // leaves the geometry unchanged.
    const QSize size(int(0.5 * main.width()), int(0.5 * main.height()));
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, main));
}
