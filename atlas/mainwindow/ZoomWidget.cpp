/*
 * Drives the zoom of the active map view from a slider, two step buttons and an overview button,
 * and keeps the slider in step with zooms made elsewhere. User changes run through sliderMoved,
 * which zooms the active scene and, if the views are synchronised, the other one; zoom reports
 * enter at slotZoomLevel, which moves the slider only. The overview button runs a chain of timed
 * steps over m_zoomProgress, out from 0 to past 1 and back to below 0. The active scene's pressed
 * and released frame its zooming.
 */
#include "ZoomWidget.h"
#include "ui_ZoomWidget.h"

#include "ApplicationServices.h"
#include "Button.h"
#include "MapExt.h"
#include "MoveZoomScene.h"
#include "MyUI.h"
#include "PaintItemBasis.h"
#include "PaintItemManager.h"
#include "UtilsItem.h"
#include "VLScene.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "ViewInfo.h"
#include "ui_HeaderWidget.h"

#include <QEasingCurve>
#include <QSlider>
#include <QTimer>

#include <cmath>

namespace {

// The zoom of slider value 0; a hair below the 0.05 that wheel zooming keeps.
constexpr float kLowestZoom = 0.0499999523f;
constexpr float kZoomRange = 1.95f;
// The other synchronised view follows only strictly inside these levels.
constexpr float kOtherLower = 0.05f;
constexpr float kOtherUpper = 2.0f;
constexpr int kStepMs = 25;
// From 0 to 1 this makes about 40 steps, at 25 ms each roughly a second one way.
constexpr float kProgressStep = 0.025f;
constexpr int kMinimizeLabel = 4;

} // namespace

ZoomWidget::ZoomWidget(QWidget *parent, QObject *owner)
    : VLWidget(QStringLiteral("zoomwidget"), parent)
    , ui(new Ui::ZoomWidget)
    , m_owner(owner)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("zoomwidget"));
    MyUI::adaptLayout({ui->verticalLayout_4, ui->verticalLayout_2, ui->verticalLayout_3, ui->verticalLayout,
                       ui->verticalLayout_5, ui->verticalLayout_6});
    ui->header->connectTo(this);

    ui->ZoomToScreen->btn()->setCheckable(false);
    QSlider *zoom = ui->zoomSlider;
    zoom->setRange(0, 100);
    zoom->setSingleStep(5);
    zoom->setValue(0);
    zoom->setFocusPolicy(Qt::WheelFocus);
    connect(zoom, &QSlider::valueChanged, this, &ZoomWidget::slotSliderValueChanged);
    connect(zoom, &QSlider::sliderPressed, this, &ZoomWidget::slotSliderPressed);
    connect(zoom, &QSlider::sliderMoved, this, &ZoomWidget::slotSliderMoved);
    connect(zoom, &QSlider::sliderReleased, this, &ZoomWidget::slotSliderReleased);

    connect(ui->ZoomPlus->btn(), &QAbstractButton::clicked, this, &ZoomWidget::slotZoomPlus);
    ui->ZoomPlus->btn()->showLine = true;
    ui->ZoomPlus->btn()->setCheckable(false);
    connect(ui->ZoomMinus->btn(), &QAbstractButton::clicked, this, &ZoomWidget::slotZoomMinus);
    ui->ZoomMinus->btn()->showLine = true;
    ui->ZoomMinus->btn()->setCheckable(false);
    connect(ui->ZoomToScreen->btn(), &QAbstractButton::clicked, this, &ZoomWidget::slotZoomToScreen);

    initUi();
    retranslateUi();
    resize(width(), int(288 * ApplicationServices::currentScale()));
}

ZoomWidget::~ZoomWidget()
{
    delete ui;
}

void ZoomWidget::retranslateUi()
{
    ui->ZoomPlus->btn()->setToolTip(tr("Hineinzoomen"));
    ui->zoomSlider->setToolTip(tr("Zoom-Regler"));
    ui->ZoomMinus->btn()->setToolTip(tr("Herauszoomen"));
    ui->ZoomToScreen->btn()->setToolTip(tr("Automatisches Heraus- und Hineinzoomen zur besseren Übersicht"));
    ui->header->setToolTip(tr("Zoom"));
    ui->header->form()->lblMinimize->setToolTip(collapsed ? tr("Maximieren") : tr("Minimieren"));
}

void ZoomWidget::initUi()
{
    MyUI::instance()->initUi(ui);
}

QAbstractButton *ZoomWidget::button(int id) const
{
    return id == 0 ? ui->ZoomToScreen->btn() : nullptr;
}

QSlider *ZoomWidget::slider() const
{
    return ui->zoomSlider;
}

float ZoomWidget::zoomLevel() const
{
    return zoomOfValue(ui->zoomSlider->value());
}

float ZoomWidget::zoomOfValue(int value)
{
    return float(value) / 100.0f * kZoomRange + kLowestZoom;
}

// The cast cuts off the fraction, so the round trip is lossy: zoom 1.0 gives 48.7 and thus 48,
// which zoomOfValue turns into about 0.986. Results outside 0 to 100 are left to the slider, which
// clamps them.
int ZoomWidget::valueOfZoom(float zoom)
{
    const float value = (zoom - kLowestZoom) / kZoomRange * 100.0f;
    return int(value);
}

VLViewObject *ZoomWidget::activeView() const
{
    return m_views ? m_views->activeView() : nullptr;
}

MoveZoomScene *ZoomWidget::mainScene() const
{
    VLViewObject *view = activeView();
    return view ? view->scene() : nullptr;
}

void ZoomWidget::sliderMoved(int value)
{
    MoveZoomScene *scene = mainScene();
    if (!scene)
        return;
    const float zoom = zoomOfValue(value);
    // Read before the move, since the other view gets the difference and not the level. If the
    // scale goes from 0.5 to 0.8, another view at 1.0 goes to 1.3, while one at 1.8 would reach
    // 2.1 and stays where it is.
    const double before = scene->viewInfo()->scale;
    scene->move(zoom);

    VLViewControl *control = m_views;
    if (!control || !control->isSimilarView())
        return;
    VLViewObject *other = control->inactiveView();
    if (!other || !other->scene())
        return;
    const double change = scene->viewInfo()->scale - before;
    const float otherZoom = float(other->scene()->getZoomLevel() + change);
    if (otherZoom > kOtherLower && otherZoom < kOtherUpper)
        other->scene()->moveZoom(otherZoom);
}

void ZoomWidget::slotSliderPressed()
{
    m_sliderPressed = true;
    m_sliderDragged = false;
    if (MoveZoomScene *scene = mainScene())
        scene->pressed();
}

void ZoomWidget::slotSliderMoved(int value)
{
    if (!m_sliderPressed)
        return;
    sliderMoved(value);
    m_sliderDragged = true;
}

void ZoomWidget::slotSliderReleased()
{
    if (MoveZoomScene *scene = mainScene())
        scene->released();
    m_sliderPressed = false;
    m_sliderDragged = false;
}

void ZoomWidget::slotSliderValueChanged(int value)
{
    VLViewObject *view = activeView();
    if (view && view->paintManager() && view->paintManager()->isPathPaint())
        return;
    if (m_ignoreSliderValue) {
        m_ignoreSliderValue = false;
        return;
    }
    m_zoomedOut = false;
    // While the handle is dragged Qt emits sliderMoved before valueChanged, so slotSliderMoved has
    // already zoomed to this value; going on would zoom twice.
    if (m_sliderDragged)
        return;
    MoveZoomScene *scene = mainScene();
    if (!scene)
        return;
    scene->pressed();
    sliderMoved(value);
    scene->released();
}

// A step of 5 changes the zoom by 0.0975. The action only changes the slider's value, and
// valueChanged then does the zooming; at the end of the range no signal comes and nothing is
// zoomed.
void ZoomWidget::slotZoomPlus()
{
    ui->zoomSlider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

void ZoomWidget::slotZoomMinus()
{
    ui->zoomSlider->triggerAction(QAbstractSlider::SliderSingleStepSub);
}

void ZoomWidget::slotZoomLevel(float zoom)
{
    if (m_sliderPressed)
        return;
    // Moving the slider would zoom the scene to the rounded level, for instance from 1.0 to 0.986;
    // the flag makes slotSliderValueChanged drop that change.
    m_ignoreSliderValue = true;
    m_zoomedOut = false;
    ui->zoomSlider->setValue(valueOfZoom(zoom));
    // Needed when the slider already stood at the value: no valueChanged comes then, and a flag
    // left set would swallow the user's next change.
    m_ignoreSliderValue = false;
}

// After a drag the next overview click zooms out afresh instead of returning to the saved view.
void ZoomWidget::slotMouseMove(QGraphicsSceneMouseEvent *)
{
    m_zoomedOut = false;
}

void ZoomWidget::slotZoomToScreen()
{
    VLViewObject *view = activeView();
    MoveZoomScene *scene = mainScene();
    if (!view || !scene)
        return;
    // On the way back m_zoomProgress still stands where the way out ended, just past 1, so
    // slotZoomIn runs the same curves backwards from there.
    if (m_zoomedOut) {
        ui->ZoomToScreen->btn()->setEnabled(false);
        scene->setColoredOverlay(m_savedOverlay, QColor());
        postStep(0, &ZoomWidget::slotZoomIn);
        return;
    }

    const QSize dimension = view->mapRecord() ? view->mapRecord()->dimension() : QSize(-1, -1);
    const float mapWidth = float(dimension.width());
    const float mapHeight = float(dimension.height());
    const float sceneWidth = float(scene->sceneRect().width());
    const float sceneHeight = float(scene->sceneRect().height());
    // A map without size or an empty scene has no overview level: the zoom would run to
    // infinite or negative levels.
    if (mapWidth <= 0 || mapHeight <= 0 || sceneWidth <= 0 || sceneHeight <= 0)
        return;

    float fit;
    // The height is tried first, and the width taken if the map would be too wide. A scene of 800
    // by 600 and a map of 2000 by 1000 give 0.6, but 2000 * 0.6 = 1200 exceeds 800, so the fit is
    // 800 / 2000 = 0.4.
    if (sceneWidth > sceneHeight) {
        fit = sceneHeight / mapHeight;
        if (!(mapWidth * fit < sceneWidth))
            fit = sceneWidth / mapWidth;
    } else {
        // A scene that is not wider than tall is fitted by its width alone.
        fit = sceneWidth / mapWidth;
    }
    const double current = scene->getZoomLevel();
    if (current == double(fit))
        return;

    m_savedZoom = current;
    m_savedOverlay = scene->isColoredOverlay();
    m_zoomedOut = true;
    m_zoomProgress = 0;
    m_zoomSpan = float(m_savedZoom - double(fit));
    m_viewCentre = scene->pixelPos(QPointF(0.5 * sceneWidth, 0.5 * sceneHeight));
    m_centreOffset = m_viewCentre - QPointF(0.5 * mapWidth, 0.5 * mapHeight);

    // Disabled until slotZoomEnd, so a click cannot start a second chain of steps while one runs.
    ui->ZoomToScreen->btn()->setEnabled(false);
    postStep(0, &ZoomWidget::slotZoomOut);
}

void ZoomWidget::zoomStep()
{
    MoveZoomScene *scene = mainScene();
    if (!scene)
        return;
    // The zoom runs ahead of the pan: at progress 0.5 OutQuad gives 0.75 and InQuint about 0.03,
    // so on the way from zoom 1.0 to 0.2 the level is already 0.4 while the centre has barely
    // moved. The curves clamp the progress to 0 to 1, so a step past either end lands on the
    // target.
    const float q = float(QEasingCurve(QEasingCurve::OutQuad).valueForProgress(m_zoomProgress));
    const float p = float(QEasingCurve(QEasingCurve::InQuint).valueForProgress(m_zoomProgress));
    scene->pressed();
    scene->moveToPosition(float(m_viewCentre.x() - m_centreOffset.x() * p),
                          float(m_viewCentre.y() - m_centreOffset.y() * p), 2.0f);
    const float change = q * m_zoomSpan;
    scene->move(float(std::abs(m_savedZoom - change)));
    scene->released();
}

void ZoomWidget::slotZoomOut()
{
    if (!mainScene()) {
        slotZoomEnd();
        return;
    }
    zoomStep();
    // A zoom reported by the scene goes to slotZoomLevel, which clears the flag, so each step out
    // sets it again.
    m_zoomedOut = true;
    if (m_zoomProgress > 1) {
        slotZoomEnd();
        return;
    }
    postStep(kStepMs, &ZoomWidget::slotZoomOut);
    m_zoomProgress += kProgressStep;
}

void ZoomWidget::slotZoomIn()
{
    if (!mainScene()) {
        slotZoomEnd();
        return;
    }
    zoomStep();
    if (m_zoomProgress < 0) {
        m_zoomedOut = false;
        slotZoomEnd();
        return;
    }
    postStep(kStepMs, &ZoomWidget::slotZoomIn);
    m_zoomProgress -= kProgressStep;
}

void ZoomWidget::slotZoomEnd()
{
    ui->ZoomToScreen->btn()->setEnabled(true);
}

void ZoomWidget::postStep(int ms, void (ZoomWidget::*step)())
{
    // With this widget as the context, a pending step is dropped when the widget is destroyed.
    QTimer::singleShot(ms, this, step);
}

void ZoomWidget::slotClickedItem(int id)
{
    if (id == kMinimizeLabel)
        minMaxWidget(ui->header, ui->zoomBody, ui->header->height(), false);
}

void ZoomWidget::setViewControl(VLViewControl *object)
{
    m_views = object;
}
