#include "VLProduktSelectWidget.h"

#include "Button.h"
#include "ui_ProduktSelectWidget.h"

#include <QCloseEvent>
#include <QSizeGrip>

VLProduktSelectWidget::VLProduktSelectWidget(QWidget *parent)
    : ProduktSelectWidget(parent)
{
    // Its place is kept while hidden and restored when shown; it is not pulled into a
    // main window, and without a stored place it opens in the middle of the screen.
    plainVisibility = false;
    keepPosition = true;
    centreWhenUnplaced = true;
    connect(ui->btnClose, &QAbstractButton::clicked, this, &VLBasisWidget::slotClose);
    connect(ui->btnNetwork, &QAbstractButton::clicked, this, &VLProduktSelectWidget::signalNetwork);
    sizeGrip = new QSizeGrip(this);
    // The window list and the window manager name the chooser by its title.
    setWindowTitle(tr("Produktauswahl"));
}

void VLProduktSelectWidget::schliessen()
{
    emit signalClose();
}

void VLProduktSelectWidget::retranslateUi()
{
    if (isVisible()) {
        ProduktSelectWidget::retranslateUi();
        setWindowTitle(tr("Produktauswahl"));
    }
}

void VLProduktSelectWidget::centerToParent()
{
    const QRect screen = mainRect();
    if (screen.isNull())
        return;
    const int width = int(float(screen.width()) * 0.7f);
    const int height = int(float(screen.height()) * 0.7f);
    setGeometry(screen.x() + (screen.width() - width) / 2, screen.y() + (screen.height() - height) / 2, width,
                height);
}

void VLProduktSelectWidget::closeEvent(QCloseEvent *event)
{
    if (exitOnClose) {
        event->ignore();
        emit signalClose();
        return;
    }
    ProduktSelectWidget::closeEvent(event);
}

void VLProduktSelectWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    ProduktSelectWidget::changeEvent(event);
}
