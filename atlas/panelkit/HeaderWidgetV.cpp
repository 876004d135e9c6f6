/*
 * Wraps a form whose minimise label reports its clicks to an owner object. connectTo binds the
 * label to the owner and setMinimized swaps its picture and tool tip. A click changes nothing here
 * by itself, so the owner has to call setMinimized when its state changes.
 */
#include "HeaderWidgetV.h"
#include "ui_HeaderWidgetV.h"

#include "MyUI.h"

HeaderWidgetV::HeaderWidgetV(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HeaderWidgetV)
{
    ui->setupUi(this);
    MyUI::adaptLayout({ui->horizontalLayout, ui->verticalLayout});
    // A fixed width, not scaled.
    setMaximumWidth(24);
}

HeaderWidgetV::~HeaderWidgetV()
{
    delete ui;
}

void HeaderWidgetV::initUi()
{
    MyUI::instance()->initUi(ui);
}

void HeaderWidgetV::retranslateUi()
{
    ui->lblMinimize->setToolTip(tr("Minimieren"));
}

void HeaderWidgetV::setMinimized(bool minimized)
{
    MyUI::instance()->setPixmap(ui->lblMinimize, minimized ? QStringLiteral("klapppfeil_zu_v_klein")
                                                           : QStringLiteral("klapppfeil_auf_v_klein"));
    ui->lblMinimize->setToolTip(minimized ? tr("Maximieren") : tr("Minimieren"));
}

// The slot is looked up by its signature at run time, so a target without slotClickedItem(int)
// still compiles but gets no clicks. A second call for the same target adds a second connection
// and delivers a click twice.
void HeaderWidgetV::connectTo(QObject *target, int id)
{
    ui->lblMinimize->setId(id);
    connect(ui->lblMinimize, SIGNAL(signalClicked(int)), target, SLOT(slotClickedItem(int)));
}
