#pragma once

#include <QPixmap>
#include <QRect>
#include <QVector>

class QModelIndex;

// Where the parts of a thumbnail cell lie: the thumbnail, and beside it a column of
// action icons (favourite always, then 3D, exercises and Coach when the map has them),
// thumbnail, gap and column centred together in the cell. Painting and click handling
// both take their rectangles from here, so the two can never disagree.
struct ThumbnailCellLayout
{
    struct Icon
    {
        int role; // the data role the area stands for: 260, 261, 263 or 264
        QPixmap pixmap;
        QRect rect;
    };

    QRect thumbnail;
    QVector<Icon> icons;

    // The layout of a cell with a thumbnail of `thumbnailSize` (empty while none has
    // arrived) and the icons to show, top to bottom, given with their pixmaps.
    static ThumbnailCellLayout compute(const QRect &cell, const QSize &thumbnailSize, QVector<Icon> icons);
    // The same for the cell of an index of the thumbnail model, with the running product's
    // images: the favourite or its faded form, and 3D, exercise and Coach by the map.
    static ThumbnailCellLayout forIndex(const QRect &cell, const QModelIndex &index);

    // The role of the first area, in the order thumbnail, favourite, 3D, exercises,
    // Coach, that holds the point (edges included); 0 for none.
    int roleAt(const QPoint &point) const;
};
