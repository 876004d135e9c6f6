#pragma once

#include "MapProjection.h"
#include "Topology.h"

#include <QColor>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QVector>

class QPainter;

// Projects the areas of one geometry collection of a topology and paints them: fills,
// borders between areas (arcs two areas share) and coasts (arcs of one area only).
class VectorMapPainter
{
public:
    // Only features with a point inside `window` (longitude/latitude) are projected; a
    // regional map leaves out the far side of the earth, where its projection folds.
    VectorMapPainter(const Topology &topology, const QVector<TopoFeature> &features,
                     const MapProjection &projection,
                     const QRectF &window = QRectF(-180, -90, 360, 180));

    int featureCount() const { return mFeatures.size(); }
    const TopoFeature &feature(int index) const { return mFeatures.at(index); }
    bool isShown(int index) const { return !mPaths.at(index).isEmpty(); }
    // The projected outline of a feature (all its polygons, holes cut out).
    const QPainterPath &path(int index) const { return mPaths.at(index); }
    // The projected outer ring of the feature's largest polygon, clipped to the picture.
    QPainterPath mainPolygon(int index) const;

    void fill(QPainter *painter, int index, const QColor &colour) const;
    // Draws every shown arc that `wanted(useCount)` selects, with the painter's pen.
    template <typename Select> void strokeArcs(QPainter *painter, Select wanted) const;

private:
    QVector<QPolygonF> projectedArc(int arc) const;

    const Topology &mTopology;
    QVector<TopoFeature> mFeatures;
    const MapProjection &mProjection;
    QVector<QPainterPath> mPaths;
    QVector<int> mUseCounts;
    QVector<bool> mArcShown;
    bool mWholeEarth;
};

#include <QPainter>

template <typename Select> void VectorMapPainter::strokeArcs(QPainter *painter, Select wanted) const
{
    for (int arc = 0; arc < mUseCounts.size(); ++arc) {
        if (!mArcShown.at(arc) || !wanted(mUseCounts.at(arc)))
            continue;
        for (const QPolygonF &piece : projectedArc(arc))
            painter->drawPolyline(piece);
    }
}
