#pragma once

#include "AbstractScene2.h"
#include "ItemData.h"
#include "MapViewManager.h"

#include <QElapsedTimer>
#include <QPointF>
#include <QRectF>
#include <QVector>

class QGraphicsSceneMouseEvent;
class QGraphicsSceneWheelEvent;
class QKeyEvent;
class QMutex;
class QOpenGLWidget;
class QPanGesture;
class QPinchGesture;
class QSwipeGesture;
class QTimer;

// The scene on which one map is shown: the map is its OpenGL background, drawn by the
// view manager it is built on. It turns mouse, wheel and pinch input into panning and
// zooming between 0.05 and 2.0, pulls the map back when it leaves the view, loads one
// missing tile per pass of the event loop, times the highlight of a located place,
// reports the visible map area and accepts a dropped picture container. Positions that
// other parts exchange with it are map pixels.
//
// Tiles load one per pass of the event loop, but the screen is repainted at most once per
// display frame: a whole-view repaint costs far more than a tile, so the tiles that arrive
// meanwhile are shown together by the next paint. Where a paint takes longer than a display
// frame (a software renderer), the frames are spaced further, to twice the paint's time.
//
// The "intern" signals describe every gesture step, so that the second view of a split
// layout can repeat it.
class ViewScene2 : public AbstractScene2, public MapViewManager
{
    Q_OBJECT
public:
    enum TimerId { SceneRectTimer = 0, RefreshTimer = 1, HighlightTimer = 2 };

    // The range of the stepped zoom: m to m + R, that is 0.05 to 2.0 in single precision.
    static constexpr double kZoomRange = 1.9500000476837158;
    static constexpr double kZoomMin = 2.0 - kZoomRange;

    ViewScene2(const QString &name, QWidget *parent);
    ~ViewScene2() override;

    void setZoomActive(bool on);
    bool isZoomActive() const { return m_zoomActive; }
    void setMoved(bool on) { m_moved = on; }
    bool isMoved() const { return m_moved; }
    bool isPressed() const { return m_pressed; }
    void setHasUpdateSegment(bool on) { m_hasUpdateSegment = on; }
    bool hasUpdateSegment() const { return m_hasUpdateSegment; }
    void setZoomLevelLimit(float lower, float upper);
    float lowerZoomLimit() const { return m_lowerZoom; }
    float upperZoomLimit() const { return m_upperZoom; }
    void stopMyTimer(int id);
    void startMyTimer(int id);
    void stopAllTimer();
    QTimer *timer(int id) const;
    // Tiles were loaded that no paint has shown yet; the refresh loop asks for the frame
    // that shows them once a display frame has passed since the last paint.
    bool hasTilesToShow() const { return m_tilesToShow; }

    bool rightMouseButton(QGraphicsSceneMouseEvent *event) const;
    bool moveMouseButton(QGraphicsSceneMouseEvent *event) const;
    bool scaleMouseButton(QGraphicsSceneMouseEvent *event) const;
    // The pointer moved more than 2 pixels from the press point with a button held.
    bool isMoved(QGraphicsSceneMouseEvent *event) const;

    // Gesture steps, also used to repeat a gesture of the other view.
    void pressed(QPointF point);
    void press(QPointF point);
    void move(QPointF offset);
    void zoomFcn(bool centre, QPointF point);
    void moveZoom(float zoom);
    void released();

    // One step of the stepped zoom: stores the pending zoom factor; direction below 0
    // zooms out.
    bool isZooming(float direction);
    // Pulls the map back so that 20 pixels of it reach into the central half of the
    // scene; false when nothing had to move.
    bool isMapInScene(QPointF centre);
    // The pinch logic for one gesture event (the gesture's state cannot be set from
    // outside Qt): the state, the scale factors and the centre in scene coordinates.
    void pinchStep(Qt::GestureState state, qreal scaleFactor, qreal lastScaleFactor, QPointF centre);
    void pinchTriggered(QPinchGesture *gesture);
    void panTriggered(QPanGesture *) {}
    void swipeTriggered(QSwipeGesture *) {}

    QPointF pixelPos(const QPointF &scenePoint);
    QPointF screenPos(const QPointF &mapPixel);
    void setItemPos(ItemData *data);
    void setItemPixelPos(ItemData *data, const QPointF &scenePoint);
    QRectF setLocatorRect(bool emitSignal);
    float blendFactor(int index);
    void moveToPosition(float x, float y, float zoom);

    void paint();
    // Fits the whole map, centred, into the view at the next paint: at the size the view
    // has then, which a change of page (the split view) gives only once it is laid out.
    void reloadCurrentView();
    void renderSegments();
    void updateSegments();
    void setBeginRenderSegments();
    void setRenderSegments(SKvLayer *layers, int count, int view);
    void setEndRenderSegments();
    void setBeginUpdateSegments();
    void setUpdateSegments(const QString &file, int index);
    void setEndUpdateSegments();
    bool isRenderPending() const { return m_renderPending; }

    void setHighlightRect(const QRectF &rect, bool show);
    // The highlight frame while it is on (the view manager draws nothing from it); empty
    // once it timed out or was switched off.
    QRectF highlightRect() const { return m_highlightRect; }
    static bool isIdxFile(const QString &path);

    // Called at the end of slotSetSceneRect, for derived scenes to lay out their items.
    virtual void sceneRectChanged() {}

signals:
    void signalLocatorRect(QPointF topLeft, QPointF bottomRight);
    void signalZoomLevel(float zoom);
    void signalActiveMap(int view, QString mapId);
    void signalMouseMove(QGraphicsSceneMouseEvent *event);
    void signalInternMousePress(QPointF point);
    void signalInternMouseMove(QPointF offset);
    void signalInternMouseWheel(bool centre, QPointF point);
    void signalVariantenView();
    // A shown map file cannot give all its pictures; sent once per file, after painting.
    void signalMapDamaged();

public slots:
    // Virtual: the map-view scene also moves its overlay items with the map.
    virtual void slotLocatorPos(QPointF mapCentre);
    void slotIndexValueChanged(int index, int value);
    void slotMyUpdate();
    void slotDoMipMaps();
    void slotHideHighlightRect();
    void slotSceneRectChanged(const QRectF &rect);
    void slotDroppedFile(const QString &path);
    void slotSetSceneRect();

protected:
    void setPinchPress(bool on) { m_pinchPress = on; }
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;

    void emitLocatorRect();
    // Makes an attached view's OpenGL viewport current for work between paints; false
    // when no view has a valid context yet, and then no GL call may run.
    bool makeCurrent();
    void doneCurrent();

private:
    void reportDamage();
    QOpenGLWidget *glViewport() const;
    // The loop came back after the last paint at least `gapNs` ago.
    bool isFrameDue(qint64 gapNs) const;
    qint64 frameIntervalNs() const;

    QTimer *m_refreshTimer;
    QTimer *m_sceneRectTimer;
    QTimer *m_highlightTimer;
    QMutex *m_segmentLock = nullptr;
    bool m_zoomActive = false;
    bool m_moved = false;
    bool m_pressed = false;
    bool m_renderPending = false;
    bool m_fitPending = false;
    QRectF m_highlightRect;
    bool m_hasUpdateSegment = false;
    bool m_pinchPress = false;
    // The refresh loop's frames: tiles loaded since the last paint, a paint asked for, a
    // paint not yet followed by a pass of the loop; when the last paint started, when the
    // loop was back after it, and the gap before the next one.
    bool m_tilesToShow = false;
    bool m_frameRequested = false;
    bool m_framePainted = false;
    QElapsedTimer m_paintClock;
    QElapsedTimer m_sinceFrame;
    qint64 m_frameGapNs = 0;
    // Levels before the last run of zoom steps in one direction, and where it ended.
    QVector<double> m_zoomTrail;
    int m_zoomTrailSign = 0;
    double m_zoomTrailEnd = 0;
    float m_lowerZoom = 0.05f;
    float m_upperZoom = 2.0f;
};
