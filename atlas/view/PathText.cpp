/*
 * Turns an outline from reference coordinates into map pixels and brings the map to it. The public
 * showLocation for outlines collects the points, scales them and stores them relative to the first
 * one, the anchor; showOutline puts them into one reused item, derives a zoom from their size and
 * moves the map. Later zoom signals reach slotZoomLevel, which rescales the item and sets it on
 * the anchor again. setDimensionen has to come first, since the factors are 1 until then.
 */
#include "PathText.h"

#include "PathTextItem.h"
#include "SCol.h"
#include "SvgPathData.h"
#include "ViewScene2.h"

#include <QPainterPath>
#include <QPolygonF>

namespace {

// A map 6000 wide over a reference 1500 wide gives 4, so reference x 100 lies at map x 400.
double factor(int mapLength, int referenceLength)
{
    return referenceLength > 0 ? double(float(mapLength) / float(referenceLength)) : 1.0;
}

} // namespace

PathText::PathText(ViewScene2 *scene, QObject *parent)
    : QObject(parent)
    , m_scene(scene)
{
    if (scene)
        connect(scene, &ViewScene2::signalZoomLevel, this, &PathText::slotZoomLevel);
}

void PathText::setDimensionen(const QSize &map, const QSize &reference)
{
    m_mapSize = map;
    m_referenceSize = reference;
    m_fx = factor(map.width(), reference.width());
    m_fy = factor(map.height(), reference.height());
}

void PathText::showLocation(int kind, const QList<QPointF> &points, const QString &text, const QRectF &rect)
{
    QPolygonF reference;
    if (kind == Rectangle) {
        reference << rect.topLeft() << rect.topRight() << rect.bottomRight() << rect.bottomLeft();
    } else if (kind == SvgPath) {
        QPainterPath path;
        if (!parsePathDataFast(QStringRef(&text), path) || path.isEmpty())
            return;
        for (int i = 0; i < path.elementCount(); ++i)
            reference << QPointF(path.elementAt(i));
    } else {
        reference = QPolygonF(points.toVector());
    }
    if (reference.isEmpty())
        return;
    // The rectangle has been turned into its four corners by now, so it is kept as a polygon.
    m_kind = kind == Rectangle ? int(Polygon) : kind;
    m_points = reference.toList();

    QPolygonF mapPolygon;
    // Scaling then works about the first point. With both factors 2, (100, 50) and (110, 50) give
    // the anchor (200, 100) and the item points (0, 0) and (20, 0).
    const QPointF first(reference.first().x() * m_fx, reference.first().y() * m_fy);
    for (const QPointF &point : qAsConst(reference))
        mapPolygon << QPointF(point.x() * m_fx, point.y() * m_fy) - first;
    m_anchor = first;
    showOutline(mapPolygon, reference.boundingRect().center());
}

void PathText::showOutline(const QPolygonF &mapPolygon, const QPointF &centre)
{
    if (!m_scene)
        return;
    // The scene owns the item once added. The QPointer turns null if the scene deletes it, and the
    // next outline then makes a new one.
    if (!m_item) {
        m_item = new PathTextItem;
        m_item->setPen(PathTextItem::outlinePen(SCol::c(240)));
        m_scene->addItem(m_item);
    }
    QPainterPath outline;
    outline.addPolygon(mapPolygon);
    outline.closeSubpath();
    m_item->setPath(outline);

    // The bounds are in map pixels, without the item's zoom. A height of 2000 becomes 2200 with
    // its margin; a scene 1000 high leaves 800, so fit is about 0.364 and the zoom asked for about
    // 0.4.
    const QRectF bounds = m_item->boundingRect();
    const float height = float(bounds.height() * 1.1f);
    const float width = float(bounds.width() * 1.1f);
    const QRectF area = m_scene->sceneRect();
    const float availW = float(area.width() - 2 * float(0.1 * area.width()));
    const float availH = float(area.height() - 2 * float(0.1 * area.height()));
    float fit = 1;
    if (height > availH)
        fit = availH / height;
    else if (width > availW)
        fit = availW / width;
    m_position = centre;
    showLocation(centre, fit * 1.1f);
    m_item->setPixelCoordinate(m_anchor);
    // Called directly, with the same limits as the map's zoom, so the outline's scale doesn't
    // depend on a zoom signal arriving.
    slotZoomLevel(qBound(MinZoom, fit * 1.1f, MaxZoom));
    m_item->show();
    m_item->startMarchingAnt();
}

void PathText::showLocation(const QPointF &position, float zoom)
{
    if (!m_scene)
        return;
    const float z = qBound(MinZoom, zoom, MaxZoom);
    const double fx = factor(m_mapSize.width(), m_referenceSize.width());
    const double fy = factor(m_mapSize.height(), m_referenceSize.height());
    m_scene->moveToPosition(float(position.x() * fx), float(position.y() * fy), z);
    const QRectF area = m_scene->sceneRect();
    const QSizeF frame(float(0.75 * area.width()), float(0.75 * area.height()));
    QRectF highlight(QPointF(), frame);
    highlight.moveCenter(area.center());
    m_scene->setHighlightRect(highlight, true);
    m_scene->update();
}

void PathText::slotZoomLevel(float zoom)
{
    if (!m_item || !m_scene)
        return;
    // Replaces the previous transform, so successive zooms don't multiply.
    m_item->setTransform(QTransform::fromScale(zoom, zoom));
    m_item->setPixelCoordinate(m_anchor);
    m_scene->setItemPos(m_item);
}

void PathText::slotHighlightEnd()
{
    m_kind = 0;
    m_points.clear();
    if (m_item)
        m_item->hide();
}
