/*
 * Answers questions about shapes that are stored as references to shared arcs. ringPoints joins
 * the arcs of one ring into coordinates, while neighbours and arcUseCounts compare only the
 * references and never look at a point. All three use arcIndex to find the arc behind a reference,
 * whichever way it is walked.
 */
#include "Topology.h"

#include <QMap>
#include <QSet>

#include <algorithm>

QVector<QPointF> Topology::ringPoints(const QVector<int> &ring) const
{
    QVector<QPointF> points;
    for (int reference : ring) {
        const int index = arcIndex(reference);
        // References beyond the stored arcs are left out, so the ring closes up over the gap.
        if (index >= arcs.size())
            continue;
        const QVector<QPointF> &arc = arcs.at(index);
        const int count = arc.size();
        // Consecutive arcs share their end point; keep it once.
        const int skip = points.isEmpty() ? 0 : 1;
        // For an arc of four points after the first arc, the forward walk takes points 1, 2, 3 and
        // the backward walk 2, 1, 0; each leaves out the point where the ring already stands. The
        // last point of a closed ring still repeats its first.
        if (reference >= 0) {
            for (int i = skip; i < count; ++i)
                points.append(arc.at(i));
        } else {
            for (int i = count - 1 - skip; i >= 0; --i)
                points.append(arc.at(i));
        }
    }
    return points;
}

// Two features are neighbours when they use a common arc; touching in a single point is not
// enough. Entry f of the result lists the positions of the neighbours of feature f in the given
// list.
QVector<QVector<int>> Topology::neighbours(const QVector<TopoFeature> &features)
{
    QMap<int, QVector<int>> users; // arc -> features, ordered for a stable result
    for (int f = 0; f < features.size(); ++f) {
        for (const TopoPolygon &polygon : features.at(f).polygons)
            for (const QVector<int> &ring : polygon.rings)
                for (int reference : ring) {
                    // Features on either side of a border usually walk its arc in opposite
                    // directions, so the index is the key and not the signed reference.
                    QVector<int> &list = users[arcIndex(reference)];
                    if (!list.contains(f))
                        list.append(f);
                }
    }
    QVector<QSet<int>> sets(features.size());
    for (const QVector<int> &list : users)
        for (int a : list)
            for (int b : list)
                if (a != b)
                    sets[a].insert(b);
    QVector<QVector<int>> result(features.size());
    for (int f = 0; f < features.size(); ++f) {
        result[f] = QVector<int>(sets.at(f).begin(), sets.at(f).end());
        // A QSet has no fixed order; sorting makes the result the same on every run.
        std::sort(result[f].begin(), result[f].end());
    }
    return result;
}

// Counts every reference, not every feature: a border arc used by two features gets 2, an arc in a
// single ring 1 and an unused arc 0. Only the features passed in are counted, so a subset can give
// lower numbers.
QVector<int> Topology::arcUseCounts(const QVector<TopoFeature> &features) const
{
    QVector<int> counts(arcs.size(), 0);
    for (const TopoFeature &feature : features)
        for (const TopoPolygon &polygon : feature.polygons)
            for (const QVector<int> &ring : polygon.rings)
                for (int reference : ring) {
                    const int index = arcIndex(reference);
                    if (index < counts.size())
                        ++counts[index];
                }
    return counts;
}
