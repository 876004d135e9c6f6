#pragma once

#include <QHash>
#include <QPointF>
#include <QString>
#include <QVector>

// One polygon of a topology: its rings (outer ring first, then holes), each a list of arc
// references. A reference r >= 0 names arc r; r < 0 names arc ~r walked backwards.
struct TopoPolygon
{
    QVector<QVector<int>> rings;
};

// One feature of a geometry collection, e.g. one country.
struct TopoFeature
{
    QString id;
    QString name;
    QVector<TopoPolygon> polygons;
};

// A decoded topology: arcs in longitude/latitude and the named geometry collections that
// refer to them. Features that share a border share the arc, which is how neighbours are
// found and how every border is drawn once.
class Topology
{
public:
    static int arcIndex(int reference) { return reference < 0 ? ~reference : reference; }

    QVector<QVector<QPointF>> arcs;             // x = longitude, y = latitude
    QHash<QString, QVector<TopoFeature>> objects;

    // The closed ring of points (lon/lat) that the arc references describe.
    QVector<QPointF> ringPoints(const QVector<int> &ring) const;
    // For every feature of the collection, the indexes of the features it shares an arc with.
    static QVector<QVector<int>> neighbours(const QVector<TopoFeature> &features);
    // How many features of the collection use each arc: 1 for a coast, 2 for a shared border.
    QVector<int> arcUseCounts(const QVector<TopoFeature> &features) const;
};
