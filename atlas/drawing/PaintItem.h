#pragma once

#include <QBrush>
#include <QColor>
#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QVector>

class AbstractContent;
class GraphicsPathItem;
class GraphicsSimpleTextItem;
class MyAbstractContent;
class MyGraphicsLineItem;
class PaintArea;
class QGraphicsItem;
class QGraphicsSceneMouseEvent;
class QGraphicsView;
class QTimer;
class TextContent;
class ViewScene2;

// The tool half of a map view's drawing controller: the current drawing tool, the tool pen
// and brush, and the tools that turn mouse input on the map scene into drawing items —
// freehand strokes on a scratch layer, straight lines, polylines and polygons of clicked
// points, distance measurements with kilometre labels, shapes, symbols and stamps, texts
// and notes. A path timer ends a path or a handwriting six seconds after the last release.
//
// The item list, the selection and the undo history are the controller's: it implements
// the five virtual operations through which the tools hand over their items.
class PaintItem : public QObject
{
    Q_OBJECT

public:
    // The drawing tool of a view, and the kind of path a path item was drawn with. 9, 13
    // and values above 16 select no drawing: a press inserts nothing.
    enum PaintMode {
        NoPaint = 0,
        Freehand = 1,
        Line = 2,
        PolyLine = 3,
        FreehandFill = 4,
        PolygonFill = 5,
        Text = 6,
        FreehandText = 7,
        Distance = 8,
        FlagObject = 10,
        TriangleFill = 11,
        RectFill = 12,
        CircleFill = 14,
        QuarterCircleFill = 15,
        CustomObject = 16
    };
    // The phase of the mouse handed to the tools; the path timer ends a path as a double click.
    enum MouseMode { MousePress = 0, MouseMove = 1, MouseRelease = 2, MouseDoubleClick = 3 };
    // What an item reports after a handle drag; other values are ignored.
    enum TransformType { TransformScale = 1, TransformRotate = 2 };
    Q_ENUM(PaintMode)
    Q_ENUM(MouseMode)
    Q_ENUM(TransformType)

    static constexpr int PathTimerInterval = 6000;

    explicit PaintItem(ViewScene2 *scene = nullptr, QObject *parent = nullptr);
    explicit PaintItem(QObject *parent) : PaintItem(nullptr, parent) {}
    ~PaintItem() override;

    // Ignored for null; the scene gets the scratch layer when it lacks it.
    void setMapScene(ViewScene2 *scene);
    // Leaves the scene: the rubber band and the scratch layer go with it.
    void detachMapScene();
    ViewScene2 *mapScene() const { return m_scene; }

    int paintMode() const { return m_paintMode; }
    // Drops a line or path under way and switches the tool; the flag changes nothing.
    void setPaintMode(int mode, bool flag);

    void setPaintColor(const QColor &colour);
    void setLineWidth(int width);
    void setTextColor(const QColor &colour) { m_textColor = colour; }
    QColor textColor() const { return m_textColor; }
    // The tool pen and brush as set by the colour and width.
    QPen toolPen() const { return m_pen; }
    QBrush toolBrush() const { return m_brush; }
    // The pen and brush the items of a mode are drawn with.
    QPen getPen(int mode) const;
    QBrush getBrush(int mode) const;

    // Metres per map pixel of the distance tool, and whether its labels show one decimal.
    void setOnePixelToMeter(float metres) { m_onePixelToMeter = metres; }
    float onePixelToMeter() const { return m_onePixelToMeter; }
    void setOneDecimal(bool on) { m_oneDecimal = on; }
    bool oneDecimal() const { return m_oneDecimal; }

    // The picture the stamp tool places and its anchor, in fractions of the picture's
    // width (from the left) and height (from the bottom).
    void setCustomObject(const QPixmap &pixmap, const QPointF &offset);
    QPixmap customObject() const { return m_customObject; }
    QPointF customObjectOffset() const { return m_customObjectOffset; }

    // Mouse input of the map scene for the current tool. A press already taken by an item,
    // or made while items are selected, draws nothing.
    bool mousePress(QGraphicsSceneMouseEvent *event);
    bool mouseMove(QGraphicsSceneMouseEvent *event);
    bool mouseRelease(QGraphicsSceneMouseEvent *event);
    bool mouseDoubleClick(QGraphicsSceneMouseEvent *event);

    // A path item of the mode from `path`, placed at the path's centre, with (`withUndo`)
    // or without an undo entry. The fourth argument has no effect.
    GraphicsPathItem *insertItem(QPainterPath path, int mode, bool withUndo, bool unused, bool itemFlag);
    MyGraphicsLineItem *insertTmpLine(const QLineF &line);
    void insertFreehandFcn(MouseMode phase, QGraphicsSceneMouseEvent *event);
    void insertSimpleLineFcn(MouseMode phase, QGraphicsSceneMouseEvent *event);
    void insertLinePathFcnNew(MouseMode phase, QGraphicsSceneMouseEvent *event);
    void insertTextFcn(const QPointF &pos);
    // Shapes (11, 12, 14, 15), the flag (10) and the stamp (16) at `pos`; the origin means
    // the middle of the visible view.
    void insertObjectFcn(int mode, QPointF pos, const QPixmap &unused = QPixmap());
    // A note in the middle of the scene rectangle, stepped off arrows.
    void insertNotizFcn();
    void insertNotizFcn(const QPointF &centre, bool avoidArrows);

    void releaseLinePathFcn();
    void linePathDistance(MouseMode phase, const QLineF &line);
    void beendeLinePathFcn();
    void beendeFreehandTextFcn();
    // The path timer's end of a path (3, 5, 8) or a handwriting (7).
    void beendePaint(int mode);
    GraphicsSimpleTextItem *setDistanceTextItem(ViewScene2 *scene, const QLineF &line);
    GraphicsSimpleTextItem *setAllDistanceTextItem(ViewScene2 *scene, GraphicsSimpleTextItem *total,
                                                   const QString &segmentText, const QPointF &pos,
                                                   const QRectF &segmentRect, bool add);
    void drawUnitLine(const QPointF &from, const QPointF &to, const QPen &pen);

    // The path tools' part of undo and redo: false outside the polyline and distance tools
    // and for a finished item; true (the path timer restarted) for a path still drawn.
    bool undoLastAction(GraphicsPathItem *item);
    bool redoLastAction(GraphicsPathItem *item);

    // The first of p, p + (10, 10), p + (20, 20), ... with no arrow under it.
    QPointF getNotizItemOffset(QPointF p) const;
    // The middle of the visible view, give or take 2 in each coordinate.
    QPointF visibleCenter() const;
    QGraphicsView *mainGraphicsView() const;

    float getMaxZ();
    void changeZValue(bool up);
    void resetItemsVariables();
    double zCounter() const { return m_zCounter; }
    // True while the path being drawn holds a point.
    bool isPathPaint() const { return !m_pathPoints.isEmpty(); }
    // A selected scene item has that type.
    bool isItemChange(int type) const;
    // Drops the rubber band and the clicked points.
    void cleanLines();
    void abort(bool keepSelection);
    void initializeTimerPathPaint();
    void startTimer();
    void stopTimer();

    QTimer *pathTimer() const { return m_pathTimer; }
    PaintArea *paintArea() const { return m_paintArea; }
    MyGraphicsLineItem *tmpLine() const { return m_tmpLine; }
    GraphicsPathItem *currentPathItem() const;
    const QVector<QPointF> &pathPoints() const { return m_pathPoints; }
    const QVector<QPointF> &previousPathPoints() const { return m_previousPathPoints; }
    TextContent *lastTextItem() const;
    GraphicsSimpleTextItem *totalLabel() const;
    GraphicsSimpleTextItem *segmentLabel() const;

protected:
    // The controller's part: place an item and record it for undo; record an item's map
    // place without undo; replace a path or the points of a path item, recorded for undo;
    // the drawing item at a scene point.
    virtual void addItem(MyAbstractContent *item, QPointF pos);
    virtual void setInitialPos(AbstractContent *item, QPointF pos);
    virtual void changePath(const QString &id, const QPainterPath &path, QPointF centre, QGraphicsItem *segmentLabel,
                            QGraphicsItem *totalLabel);
    virtual void changePolyline(const QString &id, const QVector<QPointF> &newPoints,
                                const QVector<QPointF> &oldPoints, QGraphicsItem *segmentLabel,
                                QGraphicsItem *totalLabel, const QList<QGraphicsItem *> &children);
    virtual QGraphicsItem *itemAt(const QPointF &scenePos) const;

    // An unfinished path continues from these map pixel points.
    void continuePath(const QVector<QPointF> &points) { m_pathPoints = points; }
    // A path in scene coordinates through the map pixel points.
    QPainterPath scenePath(const QVector<QPointF> &mapPoints) const;

private:
    void commitScratch();
    void finishPath();
    QString formatKm(double km) const;

    QPointer<GraphicsPathItem> m_currentPathItem;
    QVector<QPointF> m_pathPoints;
    ViewScene2 *m_scene = nullptr;
    int m_paintMode = NoPaint;
    QVector<QPointF> m_previousPathPoints;
    MyGraphicsLineItem *m_tmpLine = nullptr;
    QColor m_textColor;
    QPen m_pen;
    QBrush m_brush;
    bool m_freehandActive = false;
    QPointF m_lastFreehandPoint;
    PaintArea *m_paintArea = nullptr;
    QPointer<TextContent> m_lastTextItem;
    double m_zCounter = 1;
    bool m_lineDragged = false;
    QTimer *m_pathTimer = nullptr;
    float m_onePixelToMeter = 0;
    QPointer<GraphicsSimpleTextItem> m_totalLabel;
    QPointer<GraphicsSimpleTextItem> m_segmentLabel;
    bool m_oneDecimal = true;
    QPixmap m_customObject;
    QPointF m_customObjectOffset;
};
