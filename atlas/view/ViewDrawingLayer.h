#pragma once

class QGraphicsScene;
class QGraphicsSceneMouseEvent;
class QPinchGesture;

// The user's drawing layer over a map view, as the view sees it: the scene's input goes to
// the current drawing tool, and the drawings follow the view's position. The layer itself
// is built above the view; the view's owner hands it in.
class ViewDrawingLayer
{
public:
    virtual ~ViewDrawingLayer() = default;

    // The scene the drawings live in; null takes them out of the scene.
    virtual void setScene(QGraphicsScene *scene) = 0;
    // The drawing tool in use, 0 for none.
    virtual int drawingTool() const = 0;
    // Shows the cursor of a tool (0: the arrow).
    virtual void setInternCursor(int tool) = 0;

    // True when the press was left to the map (another button, or Shift held).
    virtual bool mousePress(QGraphicsSceneMouseEvent *event) = 0;
    virtual void mouseMove(QGraphicsSceneMouseEvent *event) = 0;
    virtual void mouseRelease(QGraphicsSceneMouseEvent *event) = 0;
    virtual void mouseDoubleClick(QGraphicsSceneMouseEvent *event) = 0;
    // A pinch over a selected drawing scales it; true when the pinch was used.
    virtual bool pinchTriggered(QPinchGesture *pinch) = 0;

    virtual void deleteCurrentItem() = 0;
    virtual void bringToFront(bool front) = 0;
    // Places the drawings after the view moved or was resized.
    virtual void setItemsPosition() = 0;
    // Deletes every drawing (asking first when `ask`) and forgets the undo history, as a
    // new map does.
    virtual void deleteAllItems(bool ask) = 0;
    virtual void resetUndoRedo() = 0;
    // Before another map: the kept cut-outs stay only if the user wants them (`ask`).
    virtual void showSnapShotItems(bool unused, bool ask) = 0;
};
