#pragma once

#include "SampleWriter.h"

#include <QImage>
#include <QMap>
#include <QMutex>

// Passes every picture on to the writer it wraps and keeps, of each map picture, the level
// that best fits a map's place on a printed double page, for composing the page pictures
// once all maps are drawn. Safe to call from several threads.
class PagePictureCollector : public SampleWriter
{
public:
    explicit PagePictureCollector(SampleWriter *writer);

    bool writeMapPicture(const SampleMapInfo &map, const QVector<QImage> &levels, QString *error) override;
    bool writeLayer(const SampleMapInfo &map, const LayerPicture &layer, QString *error) override;
    bool writeThumbnail(const SampleMapInfo &map, const QImage &thumbnail, QString *error) override;

    QImage picture(const QString &mapId) const;
    // Keeps the largest level of this map too (call before the maps are drawn).
    void keepFullPicture(const QString &mapId);
    QImage fullPicture(const QString &mapId) const;

private:
    SampleWriter *mWriter;
    mutable QMutex mMutex;
    QMap<QString, QImage> mPictures;
    QMap<QString, QImage> mFullPictures;
};
