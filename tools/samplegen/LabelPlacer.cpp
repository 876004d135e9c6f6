/*
 * Keeps the taken rectangles in a list and files each one's index in every grid bucket it touches.
 * isFree() searches just the candidate's buckets, which is enough because overlapping rectangles
 * share at least one. occupy() does not test, so callers ask isFree() first or use occupyAll().
 */
#include "LabelPlacer.h"

#include <cmath>

LabelPlacer::LabelPlacer(const QRectF &bounds, qreal bucketSize)
    : mBounds(bounds), mBucketSize(bucketSize)
{
}

template <typename Visit> void LabelPlacer::forBuckets(const QRectF &rect, Visit visit) const
{
    // Rounding down keeps negative coordinates apart from positive ones: with buckets of 128, -5
    // falls into -1, not 0.
    const int x0 = static_cast<int>(std::floor(rect.left() / mBucketSize));
    const int x1 = static_cast<int>(std::floor(rect.right() / mBucketSize));
    const int y0 = static_cast<int>(std::floor(rect.top() / mBucketSize));
    const int y1 = static_cast<int>(std::floor(rect.bottom() / mBucketSize));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            visit((quint64(quint32(y)) << 32) | quint32(x));
}

bool LabelPlacer::isFree(const QRectF &rect) const
{
    if (!mBounds.contains(rect))
        return false;
    bool free = true;
    forBuckets(rect, [&](quint64 key) {
        if (!free)
            return;
        const auto it = mBuckets.constFind(key);
        if (it == mBuckets.constEnd())
            return;
        for (int index : it.value())
            if (mTaken.at(index).intersects(rect)) {
                free = false;
                return;
            }
    });
    return free;
}

void LabelPlacer::occupy(const QRectF &rect)
{
    const int index = mTaken.size();
    mTaken.append(rect);
    forBuckets(rect, [&](quint64 key) { mBuckets[key].append(index); });
}

bool LabelPlacer::occupyAll(const QVector<QRectF> &group)
{
    // Everything is tested before anything is stored, so a refusal changes nothing.
    for (const QRectF &rect : group)
        if (!isFree(rect))
            return false;
    // Members of one group may touch each other (a dot and its own label).
    for (const QRectF &rect : group)
        occupy(rect);
    return true;
}
