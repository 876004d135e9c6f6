#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QString>

// One place of the atlas register or one keyword of a lesson, in the reference
// coordinates of the drawing the map was made from. A point of (-1, -1) is not given.
// Points and polygon points compare as QPointF does: coordinates match within a relative
// 1e-12, or an absolute 1e-12 where one of them is 0. Everything else compares exactly.
class RegisterNodeInfo
{
public:
    RegisterNodeInfo() = default;

    void setSvgSize(float width, float height);

    bool operator==(const RegisterNodeInfo &other) const;
    bool operator!=(const RegisterNodeInfo &other) const { return !(*this == other); }

    int id = -1;
    QString extraText;      // carried with the entry, filled by none of the readers
    QString name;           // display name
    QString categoryId;
    QString categoryName;
    QString thumbnail;      // small picture in the lesson's picture container
    QString largePicture;
    QString mapId;          // the map of the entry; for lesson keywords the lesson's name
    QPointF position{-1, -1};
    bool hasCategory = false;
    bool hasPictures = false; // category name, thumbnail and large picture all given
    bool hasAnchor = false;
    QPointF anchorEnd{-1, -1};
    QPointF anchorStart{-1, -1};
    bool hasLabelBox = false;
    int labelBoxDefault = 0;  // 1 when the reader placed the default label box
    QPointF boxTopLeft{-1, -1};
    QPointF boxBottomRight{-1, -1};
    QPolygonF polygon;
    float svgWidth = -1;
    float svgHeight = -1;
};
