#pragma once

#include "SampleLayout.h"

#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

// The double pages of the sample atlas as the printed atlas would show them: for each
// double page that holds a map, the page picture (both half pages composed from the map
// pictures placed on them, as a picture container "K_<page id>.idx"), the frame file
// "K_<page id>.ini" with the drawing size and the corners of every map's frame, and the
// page thumbnail "T_<page id>.ialpha" in the product's "ThumbnailsSeiten" folder.
class SamplePages
{
public:
    // The drawing the frames are given in: an opened atlas, two A4 pages, in millimetres.
    static constexpr int kDrawingWidth = 420;
    static constexpr int kDrawingHeight = 297;

    struct PlacedMap
    {
        QString id;
        QString title;
        QImage picture;
    };

    SamplePages(const SampleLayout &layout, bool small);

    // The double page of each map: the page pairs run from the lowest page on.
    static QMap<QString, QStringList> doublePages(const QString &atlasId, const QStringList &mapIds);
    // A page as map and page ids write it: three characters, "-0" before pages -1 to -9.
    static QString pagePart(int page);

    // Writes every double page of `maps`; false with a message when a file cannot be written.
    bool write(const QString &atlasId, const QVector<PlacedMap> &maps, QString *error) const;

    // The product's two stand-ins of the double-page browser: the page placeholder card
    // "T_platzhalter.ialpha" (product file 28, a neutral grey double page) and the picture
    // container "default.idx" (product file 31) that the preview shows for a page without
    // picture.
    bool writeStandIns(const QString &atlasId, QString *error) const;

    // The double page that the product ships packed as "<page id>.zip".
    static QString packedPage(const QString &atlasId) { return atlasId + QStringLiteral("_012_013"); }

private:
    bool writePage(const QString &pageId, const QVector<PlacedMap> &maps, QString *error) const;

    SampleLayout mLayout;
    bool mSmall;
};
