/*
 * Fills a layer picture's fields from its attribute texts, deciding colour and kind from one
 * shared text, and compares two pictures field by field.
 */
#include "LayerInfo.h"

void LayerInfo::setInfo(const QString &layerId, const QString &layerTitle, const QString &layerMode,
                        const QString &colorText)
{
    id = layerId;
    title = layerTitle;
    mode = layerMode;
    isText = layerMode == QLatin1String("TEXT");
    if (colorText.isEmpty()) {
        hasColor = false;
        kind = QStringLiteral("C");
    } else if (colorText == QLatin1String("C") || colorText == QLatin1String("R")) {
        color.clear();
        hasColor = false;
        kind = colorText;
    } else {
        // A value such as "255 0 0" is stored unparsed; LayerManager splits it when it fills a
        // renderer record.
        color = colorText;
        hasColor = true;
        kind = QStringLiteral("C");
    }
}

bool LayerInfo::operator==(const LayerInfo &other) const
{
    return id == other.id && title == other.title && mode == other.mode && kind == other.kind
        && color == other.color && isText == other.isText && hasColor == other.hasColor;
}
