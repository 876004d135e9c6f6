#include "VLTimelineWidget.h"
#include "ui_VLTimelineWidget.h"

#include "Map3DManager2.h"
#include "MyUI.h"
#include "ui_HeaderWidget.h"

VLTimelineWidget::VLTimelineWidget(QWidget *parent, const Map3DManager2 *manager)
    : VLWidget(QStringLiteral("map3dtimeline"), parent)
    , ui(new Ui::VLTimelineWidget)
    , mManager(manager)
{
    ui->setupUi(this);
    MyUI::adaptLayout({ ui->verticalLayout_5, ui->verticalLayout_6, ui->verticalLayout_4, ui->verticalLayout_3 });
    // Only the close label stays. It closes the time line, as a close mark does; the next
    // opening of a relief with variants shows it again.
    ui->header->form()->label->hide();
    ui->header->form()->lblMinimize->hide();
    ui->header->form()->lblClose->show();
    connect(ui->header->form()->lblClose, SIGNAL(signalClicked(int)), this, SLOT(close()));
    const QSize inner = ui->tlw->size();
    ui->widget_2->setMinimumSize(inner);
    ui->widget_2->setMaximumSize(inner);
    adjustSize();
    initUi();
}

VLTimelineWidget::~VLTimelineWidget()
{
    delete ui;
}

TimelineWidget *VLTimelineWidget::basis() const
{
    return ui->tlw;
}

QRect VLTimelineWidget::mainRect() const
{
    return mManager ? mManager->mainRect() : VLWidget::mainRect();
}

int VLTimelineWidget::mainHeaderHeight() const
{
    return mManager ? mManager->mainHeaderHeight() : VLWidget::mainHeaderHeight();
}

void VLTimelineWidget::initUi()
{
    MyUI::instance()->initUi(ui);
}
