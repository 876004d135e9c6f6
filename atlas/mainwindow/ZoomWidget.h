#pragma once

#include "VLWidget.h"

class QAbstractButton;
class QGraphicsSceneMouseEvent;
class QButtonGroup;
class QSlider;

// The zoom panel of the map views: a slider over the zoom levels 0.05 to 2.0 and its
// buttons; button 0 fits the map to the screen. The panel is named "zoomwidget";
// `owner` is the running product.
class ZoomWidget : public VLWidget
{
    Q_OBJECT
public:
    explicit ZoomWidget(QWidget *parent = nullptr, QObject *owner = nullptr);

    QObject *owner() const { return m_owner; }
    void retranslateUi();

    // The button of that id; null for an unknown id.
    QAbstractButton *button(int id) const;
    // The zoom level the slider shows.
    float zoomLevel() const;

    // Set while the panel has zoomed out for an overview; dragging the map ends it.
    bool isZoomedOut() const { return m_zoomedOut; }
    void setZoomedOut(bool on) { m_zoomedOut = on; }

public slots:
    // Moves the slider to the zoom level, limited to 0.05 to 2.0.
    void slotZoomLevel(float zoom);
    // The map is dragged: the overview zoom-out is over.
    void slotMouseMove(QGraphicsSceneMouseEvent *) { m_zoomedOut = false; }

private:
    QSlider *m_slider;
    QButtonGroup *m_buttons;
    QObject *m_owner;
    bool m_zoomedOut = false;
};
