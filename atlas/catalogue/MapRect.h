#pragma once

#include "RectangleF.h"

#include <QPair>
#include <QString>
#include <QVector>

#include <cstdint>

// The frame of one map on an atlas double page: which map, on which page, its title, its
// outline on the page picture and whether the map is on disk. The catalogue fills it from
// the page's frame file; the double-page preview draws and hit-tests it.
struct MapRect {
    MapRect() = default;
    MapRect(const QString &mapId, const QString &title, const RectangleF &rect);

    QString mapId;
    QString pageId;
    QString title;
    // The frame lies under the pointer.
    bool underPointer = false;
    // The map is present on disk; the preview draws missing ones differently.
    bool available = true;
    RectangleF rect = RectangleF(0, 0, 0, 0);
    // The outline on the page picture, in file order.
    QVector<QPair<float, float>> points;
    int32_t extra1 = 0;
    int32_t extra2 = 0;
    // The size of the drawing the outline was measured in.
    float drawingWidth = 0;
    float drawingHeight = 0;
};
