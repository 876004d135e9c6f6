/*
 * Turns the arcs and rings of a topology into pixel outlines for filling, labelling and stroking.
 * The constructor projects the features that touch the window into one path each and marks their
 * arcs as shown; fill() uses these paths, while projectedArc() projects an arc anew each time it
 * is stroked. Longitudes are first made continuous by unwrapped() and, on a whole-earth map,
 * repeated by turns(), so that shapes crossing the antimeridian appear at both edges. The topology
 * and the projection are held by reference and must outlive the painter.
 */
#include "VectorMapPainter.h"

#include "MapGeometry.h"

#include <cmath>

namespace {

using MapGeometry::ringArea;
// Natural Earth cuts the earth open along the antimeridian and closes Antarctica along
// the south pole; these edges are no coast and are never drawn.
bool isArtificialEdge(const QPointF &a, const QPointF &b)
{
    // Both ends must lie on the line, so a real coast that merely arrives at the antimeridian is
    // kept. The absolute value also catches an edge that jumps from 180 to -180.
    const bool alongAntimeridian = std::abs(a.x()) > 179.99 && std::abs(b.x()) > 179.99;
    const bool alongPole = a.y() < -89.9 && b.y() < -89.9;
    return alongAntimeridian || alongPole;
}

bool touchesWindow(const Topology &topology, const TopoFeature &feature, const QRectF &window)
{
    // Tests the arc points only, so the walking direction of a reference does not matter. An area
    // that encloses the window without a point inside it does not count as touching.
    for (const TopoPolygon &polygon : feature.polygons)
        for (const QVector<int> &ring : polygon.rings)
            for (int reference : ring)
                for (const QPointF &point : topology.arcs.at(Topology::arcIndex(reference)))
                    if (window.contains(point))
                        return true;
    return false;
}

// Makes a line of longitude/latitude points continuous where it crosses the antimeridian
// (steps of more than 180 degrees become steps the short way round). A ring around a pole
// cannot be made continuous and is left as it is.
QVector<QPointF> unwrapped(const QVector<QPointF> &points, bool closed)
{
    QVector<QPointF> result = points;
    double shift = 0;
    for (int i = 1; i < result.size(); ++i) {
        // Steps are measured on the untouched input while the shift adds up. Longitudes 170, -170,
        // 175 have the steps -340 and 345, so the shift goes to 360 and back to 0 and the result
        // is 170, 190, 175.
        const double step = points.at(i).x() - points.at(i - 1).x();
        if (step > 180)
            shift -= 360;
        else if (step < -180)
            shift += 360;
        result[i].rx() += shift;
    }
    // A closed ring that ends with a shift left over has gone once round the earth, so its end
    // would no longer meet its start.
    if (closed && shift != 0)
        return points;
    return result;
}

// The copies of a continuous line that a whole-earth map shows: the line itself, and the
// line moved by a full turn when it reaches past -180 or 180 degrees.
QVector<QVector<QPointF>> turns(const QVector<QPointF> &points, bool wholeEarth)
{
    QVector<QVector<QPointF>> copies{points};
    if (!wholeEarth || points.isEmpty())
        return copies;
    double west = points.first().x(), east = west;
    for (const QPointF &point : points) {
        west = std::min(west, point.x());
        east = std::max(east, point.x());
    }
    for (double shift : {-360.0, 360.0}) {
        // A line from 170 to 190 passes 180 in the east and gets a copy from -190 to -170, which
        // shows its far part at the left edge. A line within -180 to 180 gets no copy.
        if ((shift < 0 && east <= 180) || (shift > 0 && west >= -180))
            continue;
        QVector<QPointF> copy = points;
        for (QPointF &point : copy)
            point.rx() += shift;
        copies.append(copy);
    }
    return copies;
}

} // namespace

VectorMapPainter::VectorMapPainter(const Topology &topology, const QVector<TopoFeature> &features,
                                   const MapProjection &projection, const QRectF &window)
    : mTopology(topology), mFeatures(features), mProjection(projection)
    , mWholeEarth(window.width() >= 360)
{
    // Counted over the whole collection, including features that the window leaves out. A border
    // with a neighbour that is not shown therefore still counts 2 and is not taken for a coast.
    mUseCounts = topology.arcUseCounts(features);
    mArcShown = QVector<bool>(topology.arcs.size(), false);
    mPaths.resize(features.size());
    for (int f = 0; f < features.size(); ++f) {
        const TopoFeature &feature = features.at(f);
        // The path of a skipped feature stays empty, which is what isShown() reports, and the
        // feature's index stays valid.
        if (!touchesWindow(topology, feature, window))
            continue;
        QPainterPath path;
        // Holes are cut out whichever way their rings run.
        path.setFillRule(Qt::OddEvenFill);
        for (const TopoPolygon &polygon : feature.polygons)
            for (const QVector<int> &ring : polygon.rings) {
                const QVector<QPointF> points = unwrapped(topology.ringPoints(ring), true);
                if (points.size() < 3)
                    continue;
                for (const QVector<QPointF> &copy : turns(points, mWholeEarth)) {
                    QPolygonF projected;
                    for (const QPointF &point : copy)
                        projected.append(projection.toPixel(point.x(), point.y()));
                    path.addPolygon(projected);
                    path.closeSubpath();
                }
                // Only arcs marked here are stroked, so arcs used by skipped features alone never
                // appear.
                for (int reference : ring)
                    mArcShown[Topology::arcIndex(reference)] = true;
            }
        mPaths[f] = path;
    }
}

QPainterPath VectorMapPainter::mainPolygon(int index) const
{
    const QRectF picture(QPointF(0, 0), QSizeF(mProjection.size()));
    QPainterPath best;
    double bestArea = 0;
    for (const TopoPolygon &polygon : mFeatures.at(index).polygons) {
        if (polygon.rings.isEmpty())
            continue;
        QPolygonF projected;
        for (const QPointF &point : unwrapped(mTopology.ringPoints(polygon.rings.first()), true))
            projected.append(mProjection.toPixel(point.x(), point.y()));
        if (projected.size() < 3 || !projected.boundingRect().intersects(picture))
            continue;
        QPainterPath path;
        path.addPolygon(projected);
        path.closeSubpath();
        // Clipping is needed only for an outline that leaves the picture. The area is measured
        // afterwards, so the polygon with the largest visible part wins, and not the largest on
        // earth. With none in the picture, the returned path is empty.
        if (!picture.contains(projected.boundingRect())) {
            QPainterPath frame;
            frame.addRect(picture);
            path = path.intersected(frame);
        }
        double area = 0;
        // Clipping can break an outline into several parts, whose areas are added up.
        for (const QPolygonF &part : path.toFillPolygons())
            area += ringArea(part);
        if (area > bestArea) {
            bestArea = area;
            best = path;
        }
    }
    return best;
}

void VectorMapPainter::fill(QPainter *painter, int index, const QColor &colour) const
{
    if (mPaths.at(index).isEmpty())
        return;
    painter->fillPath(mPaths.at(index), colour);
}

QVector<QPolygonF> VectorMapPainter::projectedArc(int arc) const
{
    QVector<QVector<QPointF>> parts;
    QVector<QPointF> current;
    const QVector<QPointF> &points = mTopology.arcs.at(arc);
    for (int i = 0; i < points.size(); ++i) {
        // An artificial edge ends the current part at its first point and starts a new one at its
        // second. Several such edges in a row leave parts of a single point, which are dropped; an
        // arc made of nothing else gives no pieces.
        if (i > 0 && isArtificialEdge(points.at(i - 1), points.at(i))) {
            if (current.size() > 1)
                parts.append(current);
            current.clear();
        }
        current.append(points.at(i));
    }
    if (current.size() > 1)
        parts.append(current);
    QVector<QPolygonF> pieces;
    for (const QVector<QPointF> &part : parts)
        for (const QVector<QPointF> &copy : turns(unwrapped(part, false), mWholeEarth)) {
            QPolygonF projected;
            for (const QPointF &point : copy)
                projected.append(mProjection.toPixel(point.x(), point.y()));
            pieces.append(projected);
        }
    return pieces;
}
