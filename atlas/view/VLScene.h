#pragma once

#include "PaintSkinScene.h"

#include <QPixmap>

class LogoItem;
class VLViewObject;
class ViewDrawingLayer;

// The scene of one map view of the main window. Besides the map's own panning and
// zooming it passes keys and mouse input to the view's drawing controller, reports a
// press into the map (which ends the highlight of a located place), lets a pinch scale
// the selected drawings before it zooms the map, keeps the logo in the bottom-right
// corner and follows the navigator's rectangle.
class VLScene : public PaintSkinScene
{
    Q_OBJECT

public:
    VLScene(const QString &name, QWidget *parent);

    void setDrawingLayer(ViewDrawingLayer *layer) { m_drawingLayer = layer; }
    ViewDrawingLayer *drawingLayer() const { return m_drawingLayer; }
    void setViewObject(VLViewObject *viewObject) { m_viewObject = viewObject; }
    VLViewObject *viewObject() const { return m_viewObject; }

    // Puts the corner picture into the scene, once: later calls change nothing. The
    // picture always goes to the bottom-right corner, whatever corner is passed.
    void setItem(Qt::Corner corner, const QPixmap &picture);
    LogoItem *cornerItem() const { return m_cornerItem; }

    // The scene shows the placeholder map.
    bool hasPlaceHolder() const;

    bool pinchTriggeredForItem(QPinchGesture *pinch) override;

signals:
    // The user pressed into the map: the highlight of a found place ends.
    void signalMapPressed();
    // Delete or Backspace has removed the current drawing: the tools go back to the first.
    void signalDeleteKeyPressed();

public slots:
    // Shows the map pixel at the view centre at the current zoom.
    void slotLocatorPos(QPointF mapPoint);
    void slotSceneRectChanged(const QRectF &rect);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    void placeCornerItem(const QRectF &rect);

    LogoItem *m_cornerItem = nullptr;
    ViewDrawingLayer *m_drawingLayer = nullptr;
    VLViewObject *m_viewObject = nullptr;
};
