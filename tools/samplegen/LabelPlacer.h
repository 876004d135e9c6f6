#pragma once

#include <QHash>
#include <QRectF>
#include <QVector>

// Greedy placement without collisions: callers offer rectangles (a label in one of its
// candidate positions, a place's dot) in order of importance; a rectangle is taken when it
// lies inside the map and overlaps nothing taken before. A grid of buckets keeps the
// overlap test cheap for thousands of labels.
class LabelPlacer
{
public:
    explicit LabelPlacer(const QRectF &bounds, qreal bucketSize = 128);

    bool isFree(const QRectF &rect) const;
    void occupy(const QRectF &rect);
    // Takes every rectangle of the group when all of them are free; false otherwise.
    bool occupyAll(const QVector<QRectF> &group);

    const QRectF &bounds() const { return mBounds; }

private:
    template <typename Visit> void forBuckets(const QRectF &rect, Visit visit) const;

    QRectF mBounds;
    qreal mBucketSize;
    QVector<QRectF> mTaken;
    QHash<quint64, QVector<int>> mBuckets;
};
