#pragma once

#include <QString>

// One layer picture of a map's layer description: the attributes of its "layer" element
// and what they say about colour and text.
class LayerInfo
{
public:
    QString id;      // orders the pictures when they are stacked
    QString title;   // the layer code: base name of the picture container
    QString mode;    // mix mode name as written ("ADD", "TEXT", "SCHUMM", "MULT")
    QString kind;    // "C" ordinary, "R" exclusive
    QString color;   // "r g b" when a colour value was given
    bool isText = false;
    bool hasColor = false;

    // The "color" attribute is either a colour value or one of the kind markers "C" and
    // "R"; an empty one leaves `color` as it was.
    void setInfo(const QString &layerId, const QString &layerTitle, const QString &layerMode,
                 const QString &colorText);

    bool operator==(const LayerInfo &other) const;
    bool operator!=(const LayerInfo &other) const { return !(*this == other); }
};
