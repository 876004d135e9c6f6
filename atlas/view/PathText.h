#pragma once

#include "PathTextItem.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QString>

class ViewScene2;

// The highlight of a located place over one map scene: moves and zooms the map so that
// the place's outline fits the view, flashes the view's highlight frame and draws the
// outline with marching dashes until the highlight ends. Outline points come in the
// reference coordinates of the place index.
class PathText : public QObject
{
    Q_OBJECT

public:
    // Kinds of outline: points of a polygon, the corners of a rectangle, SVG path data.
    enum PathType { Polygon = 1, Rectangle = 2, SvgPath = 3 };

    PathText(ViewScene2 *scene, QObject *parent);

    // The map's pixel size and the size of its reference drawing. A reference size of 0
    // or less gives the factor 1, so that a map without one never moves to infinity.
    void setDimensionen(const QSize &map, const QSize &reference);
    // Shows an outline; `text` holds the data of an SVG path, `rect` the rectangle. An
    // empty outline shows nothing and changes nothing.
    void showLocation(int kind, const QList<QPointF> &points, const QString &text, const QRectF &rect);
    // Centres the map on `position` (reference coordinates) at `zoom`, limited to 0.05 to
    // 1.1, and flashes the highlight frame.
    void showLocation(const QPointF &position, float zoom);

    ViewScene2 *scene() const { return m_scene; }
    QSize mapSize() const { return m_mapSize; }
    QSize referenceSize() const { return m_referenceSize; }
    double fx() const { return m_fx; }
    double fy() const { return m_fy; }
    // The kind and points of the outline shown; 0 and none once the highlight ended.
    int kind() const { return m_kind; }
    QList<QPointF> points() const { return m_points; }
    PathTextItem *outlineItem() const { return m_item; }
    QPointF anchor() const { return m_anchor; }
    QPointF position() const { return m_position; }

    static constexpr float MaxZoom = 1.1f;
    static constexpr float MinZoom = 0.05f;

public slots:
    // Scales the outline by the zoom and puts it back on its place.
    void slotZoomLevel(float zoom);
    // Hides the outline; its dashes stop at the next tick.
    void slotHighlightEnd();

private:
    void showOutline(const QPolygonF &mapPolygon, const QPointF &centre);

    ViewScene2 *m_scene;
    QSize m_mapSize{-1, -1};
    QSize m_referenceSize{-1, -1};
    double m_fx = 1;
    double m_fy = 1;
    int m_kind = 0;
    QList<QPointF> m_points;
    QPointer<PathTextItem> m_item;
    QPointF m_anchor;
    QPointF m_position;
};
