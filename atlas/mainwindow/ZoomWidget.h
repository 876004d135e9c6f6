#pragma once

#include "VLWidget.h"

#include <QPointer>

#include <QPointF>

class VLViewControl;
class MoveZoomScene;
class QAbstractButton;
class QGraphicsSceneMouseEvent;
class QSlider;
class VLViewObject;

namespace Ui {
class ZoomWidget;
}

// The zoom panel of the map page ("zoomwidget"): a zoom-in cell, a vertical slider over the
// zoom levels 0.05 to 2.0, a zoom-out cell and the overview cell, whose first click zooms
// and pans the active map smoothly out until the whole map fits the view and whose next
// click brings it back. The slider follows every zoom the map scenes report; moved by the
// user it zooms the active view, and the other view along while the split views are
// zoom-synchronised. The active view is looked up at every use; without one nothing is
// zoomed. `owner` is the running product and is only kept.
class ZoomWidget : public VLWidget
{
    Q_OBJECT
public:
    explicit ZoomWidget(QWidget *parent = nullptr, QObject *owner = nullptr);
    ~ZoomWidget() override;

    // The product's view control, whose active view the panel acts on; handed in by the
    // main window that owns the panel.
    void setViewControl(VLViewControl *object);

    QObject *owner() const { return m_owner; }
    void retranslateUi();
    void initUi();

    // The button of the overview cell for id 0; null for any other id.
    QAbstractButton *button(int id) const;
    QSlider *slider() const;
    // The zoom level the slider's position stands for.
    float zoomLevel() const;
    Ui::ZoomWidget *form() const { return ui; }

    // The mapping between slider values 0 to 100 and zoom levels, in single precision:
    // 0 gives 0.0499999523, a hair below 0.05, and 100 exactly 2.0.
    static float zoomOfValue(int value);
    static int valueOfZoom(float zoom);

    // Zooms the active view to the level of a slider value, and the other view by the
    // same change while the views are zoom-synchronised and it stays inside its limits.
    void sliderMoved(int value);
    // The map scene of the active view; null without one.
    MoveZoomScene *mainScene() const;

    // The overview state: set by the automatic zoom-out until the map is zoomed or dragged.
    void reset() { m_zoomedOut = false; }
    void setZoomedOut(bool on) { m_zoomedOut = on; }
    bool isZoomedOut() const { return m_zoomedOut; }
    double savedZoom() const { return m_savedZoom; }
    float zoomProgress() const { return m_zoomProgress; }

public slots:
    // Moves the slider to the zoom level without zooming back; ignored while the handle
    // is held.
    void slotZoomLevel(float zoom);
    void slotMouseMove(QGraphicsSceneMouseEvent *event);
    void slotSliderValueChanged(int value);
    void slotSliderPressed();
    void slotSliderMoved(int value);
    void slotSliderReleased();
    void slotZoomPlus();
    void slotZoomMinus();
    void slotZoomToScreen();
    // One step of the automatic zoom out of or back into the map.
    void slotZoomOut();
    void slotZoomIn();
    void slotZoomEnd();
    // The title bar: 4 collapses or restores the panel.
    void slotClickedItem(int id);

protected:
    // Runs the next step of the automatic zoom after `ms` milliseconds.
    virtual void postStep(int ms, void (ZoomWidget::*step)());

private:
    VLViewObject *activeView() const;
    // Pans and zooms the active view to the state of the current progress.
    void zoomStep();

    Ui::ZoomWidget *ui;
    QObject *m_owner;
    bool m_sliderPressed = false;
    bool m_sliderDragged = false;
    bool m_ignoreSliderValue = false;
    bool m_zoomedOut = false;
    double m_savedZoom = 1.0;
    bool m_savedOverlay = false;
    float m_zoomProgress = 0;
    float m_zoomSpan = 0;
    QPointF m_centreOffset;
    QPointF m_viewCentre;
    QPointer<VLViewControl> m_views;
};
