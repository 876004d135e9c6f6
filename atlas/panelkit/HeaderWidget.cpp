/*
 * Wraps a generated form with a title label and two clickable labels, and lets its owner set the
 * title, visibility and pictures. It handles no clicks itself: connectTo passes those of both
 * labels to one slot of a target object.
 */
#include "HeaderWidget.h"
#include "ui_HeaderWidget.h"

#include "MyUI.h"
#include "VLPsdManager.h"

HeaderWidget::HeaderWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HeaderWidget)
{
    ui->setupUi(this);
    MyUI::adaptLayout({ui->verticalLayout, ui->horizontalLayout, ui->horizontalLayout_2});

    // The title stays hidden until setTitleVisible(true); no method here shows lblClose again.
    ui->lblClose->hide();
    ui->label->hide();
    ui->lblMinimize->setToolTip(QString());
    ui->lblClose->setToolTip(QString());
    ui->lblMinimize->setId(4);
    ui->lblClose->setId(5);
}

HeaderWidget::~HeaderWidget()
{
    delete ui;
}

void HeaderWidget::setTitel(const QString &titel)
{
    ui->label->setText(titel);
}

QString HeaderWidget::titel() const
{
    return ui->label->text();
}

void HeaderWidget::setTitleVisible(bool visible)
{
    ui->label->setVisible(visible);
}

void HeaderWidget::setButtonsVisible(bool visible)
{
    ui->widget->setVisible(visible);
}

void HeaderWidget::initUi()
{
    MyUI::instance()->initUi(ui);
}

void HeaderWidget::setMinimized(bool minimized)
{
    MyUI::instance()->setPixmap(ui->lblMinimize, minimized ? PSD_MINIMIEREN : PSD_MAXIMIEREN);
    ui->lblMinimize->setToolTip(minimized ? tr("Verkleinern") : tr("Vergrößern"));
}

void HeaderWidget::setResized(bool resized)
{
    // setMinimized changes the same label, so the later of the two calls decides its picture and
    // tooltip.
    MyUI::instance()->setPixmap(ui->lblMinimize, resized ? PSD_KLAPPPFEIL_AUF : PSD_KLAPPPFEIL_ZU);
    ui->lblMinimize->setToolTip(resized ? tr("Maximieren") : tr("Minimieren"));
}

void HeaderWidget::retranslateUi()
{
    ui->lblMinimize->setToolTip(tr("Minimieren"));
    ui->lblClose->setToolTip(tr("Beenden"));
}

void HeaderWidget::connectTo(QObject *target)
{
    // The names are resolved at run time, so `target` must declare slotClickedItem(int) as a slot;
    // otherwise Qt only prints a warning. Connecting the same target twice delivers each click
    // twice.
    connect(ui->lblMinimize, SIGNAL(signalClicked(int)), target, SLOT(slotClickedItem(int)));
    connect(ui->lblClose, SIGNAL(signalClicked(int)), target, SLOT(slotClickedItem(int)));
}
