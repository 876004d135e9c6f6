/*
 * Shows a fixed-size time-line view whose scene is kept as large as the view itself.
 */
#include "TimelineWidget.h"
#include "ui_TimelineWidget.h"

#include "ApplicationServices.h"
#include "DragMoveCharm.h"
#include "MyUI.h"

#include <QCoreApplication>
#include <QGraphicsScene>

namespace {

// One drag helper for every time-line view, made on first use and gone at program exit.
DragMoveCharm *sharedCharm()
{
    static DragMoveCharm *charm = nullptr;
    if (!charm)
        charm = new DragMoveCharm(QCoreApplication::instance());
    return charm;
}

} // namespace

TimelineWidget::TimelineWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::TimelineWidget)
    , mScene(new QGraphicsScene)
{
    ui->setupUi(this);
    MyUI::adaptLayout({ ui->horizontalLayout });
    sharedCharm()->activateOn(this);
    ui->gv->setScene(mScene);
    connect(ui->gv, &MyGraphicsView::signalResizeView, this, &TimelineWidget::slotResizeView);
    const double s = ApplicationServices::currentScale();
    // Scale 1 gives 330 by 125 and scale 1.5 gives 495 by 187, the fraction being cut; equal
    // minimum and maximum make the size fixed.
    const QSize size(int(330 * s), int(70 * s + 30 * s + 25 * s));
    setMinimumSize(size);
    setMaximumSize(size);
    adjustSize();
}

TimelineWidget::~TimelineWidget()
{
    delete ui;
    // A view does not own its scene and this one has no parent, so it is freed here.
    delete mScene;
}

void TimelineWidget::slotResizeView(QSize size)
{
    // Starting at (0, 0) with the view's size keeps scene units equal to view pixels.
    if (mScene)
        mScene->setSceneRect(0, 0, size.width(), size.height());
}
