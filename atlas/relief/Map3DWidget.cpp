/*
 * Runs the relief window around its GL view: title bar clicks switch between normal and maximised
 * geometry or go out as a signal, and resizes are announced once they settle.
 */
#include "Map3DWidget.h"
#include "ui_Map3DWidget.h"

#include "ApplicationServices.h"
#include "Map3DScene.h"
#include "MyUI.h"
#include "ui_HeaderWidget.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSizeGrip>
#include <QTimer>

Map3DWidget::Map3DWidget(QWidget *parent)
    : VLWidget(QStringLiteral("map3dwidget"), parent)
    , ui(new Ui::Map3DWidget)
    , mResizeTimer(new QTimer(this))
{
    centreWhenUnplaced = true;
    plainVisibility = false;
    ui->setupUi(this);
    MyUI::adaptLayout({ ui->verticalLayout_5, ui->verticalLayout_6, ui->verticalLayout_4, ui->verticalLayout });
    // Without tracking, moves arrive only while a button is down, and the scene's last pointer
    // position would be stale at the next press.
    ui->view->setMouseTracking(true);
    ui->header->form()->lblMinimize->show();
    ui->header->form()->lblClose->show();
    ui->header->connectTo(this);
    mResizeTimer->setSingleShot(true);
    mResizeTimer->setInterval(kResizeDelayMs);
    connect(mResizeTimer, &QTimer::timeout, this, &Map3DWidget::slotResizeWidget);
    sizeGrip = new QSizeGrip(this);
    const double s = ApplicationServices::currentScale();
    setMinimumSize(int(500 * s), int(350 * s));
    initUi();
    retranslateUi();
}

Map3DWidget::~Map3DWidget()
{
    delete ui;
}

MainGraphicsView *Map3DWidget::view() const
{
    return ui->view;
}

int Map3DWidget::headerHeight() const
{
    return ui->header->height();
}

void Map3DWidget::initUi()
{
    MyUI::instance()->initUi(ui);
}

void Map3DWidget::slotClickedItem(int id)
{
    if (id == 4)
        showMinMax();
    else if (id == 5)
        emit signalClickedItem(1);
}

void Map3DWidget::showMinMax()
{
    if (mMaximized) {
        mMaximized = false;
        ui->header->setMinimized(false);
        setGeometry(mNormalGeometry);
        return;
    }
    mMaximized = true;
    // Saved just on the way to maximised, so the next call can return to it.
    mNormalGeometry = geometry();
    ui->header->setMinimized(true);
    // Picks the screen under the window's top-left corner; the primary screen stands in when no
    // valid index is found.
    int index = -1;
    const QList<QScreen *> screens = QGuiApplication::screens();
    QScreen *screen = QGuiApplication::primaryScreen();
    if (testPointOnScreens(mNormalGeometry.left(), mNormalGeometry.top(), &index) && index >= 0
        && index < screens.size())
        screen = screens.at(index);
    if (screen)
        setGeometry(screen->availableGeometry());
}

void Map3DWidget::retranslateUi()
{
    ui->header->form()->lblMinimize->setToolTip(mMaximized ? tr("Verkleinern") : tr("Vergrößern"));
    // Makes the next paint rebuild the engine and read the model again in the current language.
    Map3DScene::setLanguageChanged();
    initUi();
}

void Map3DWidget::resizeEvent(QResizeEvent *event)
{
    VLWidget::resizeEvent(event);
    // Each resize restarts the delay, so a burst of them yields one signal.
    mResizeTimer->stop();
    mResizeTimer->start();
}

void Map3DWidget::slotResizeWidget()
{
    emit signalResizeWidget();
}

void Map3DWidget::resizeWidget(QSizeF size)
{
    // With a header of 30, a size of 800 by 600 gives a window of 804 by 634.
    resize(int(size.width() + 4), int(headerHeight() + size.height() + 4));
    updateGeometry();
}
