/*
 * Taps the stream of pictures on its way to the wrapped writer: map pictures are copied into
 * memory under their map id, while layers and thumbnails just pass through. The mutex guards the
 * two picture maps and is released before the writer is called, so that writer may run on several
 * threads at once.
 */
#include "PagePictureCollector.h"

#include <QMutexLocker>

namespace {

// A map takes at most the width of a half page of the full-size page picture.
constexpr int kLargestUsefulWidth = 700;

} // namespace

PagePictureCollector::PagePictureCollector(SampleWriter *writer)
    : mWriter(writer)
{
}

bool PagePictureCollector::writeMapPicture(const SampleMapInfo &map, const QVector<QImage> &levels, QString *error)
{
    if (!levels.isEmpty()) {
        // The levels get smaller: the first one not wider than needed, else the smallest.
        QImage kept = levels.last();
        // Widths of 2800, 1400, 700 and 350 keep 700; with 1600 and 800 none fits, so 800 stays.
        for (const QImage &level : levels) {
            if (level.width() <= kLargestUsefulWidth) {
                kept = level;
                break;
            }
        }
        QMutexLocker lock(&mMutex);
        mPictures.insert(map.id, kept.copy());
        // The null image set by keepFullPicture() counts as contained and marks the map as wanted.
        if (mFullPictures.contains(map.id))
            mFullPictures.insert(map.id, levels.first().copy());
    }
    return mWriter->writeMapPicture(map, levels, error);
}

bool PagePictureCollector::writeLayer(const SampleMapInfo &map, const LayerPicture &layer, QString *error)
{
    return mWriter->writeLayer(map, layer, error);
}

bool PagePictureCollector::writeThumbnail(const SampleMapInfo &map, const QImage &thumbnail, QString *error)
{
    return mWriter->writeThumbnail(map, thumbnail, error);
}

QImage PagePictureCollector::picture(const QString &mapId) const
{
    QMutexLocker lock(&mMutex);
    return mPictures.value(mapId);
}

void PagePictureCollector::keepFullPicture(const QString &mapId)
{
    QMutexLocker lock(&mMutex);
    mFullPictures.insert(mapId, QImage());
}

QImage PagePictureCollector::fullPicture(const QString &mapId) const
{
    QMutexLocker lock(&mMutex);
    return mFullPictures.value(mapId);
}
