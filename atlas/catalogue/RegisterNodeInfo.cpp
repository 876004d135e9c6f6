/*
 * Stores the drawing size of an entry and compares two entries field by field.
 */
#include "RegisterNodeInfo.h"

void RegisterNodeInfo::setSvgSize(float width, float height)
{
    svgWidth = width;
    svgHeight = height;
}

bool RegisterNodeInfo::operator==(const RegisterNodeInfo &other) const
{
    // The chain stops at the first difference, so entries with different ids are told apart before
    // a string or polygon is compared. Values that are not given take part like others: two
    // default entries are equal.
    return id == other.id
        && extraText == other.extraText
        && name == other.name
        && position == other.position
        && hasCategory == other.hasCategory
        && categoryId == other.categoryId
        && hasPictures == other.hasPictures
        && categoryName == other.categoryName
        && thumbnail == other.thumbnail
        && largePicture == other.largePicture
        && hasAnchor == other.hasAnchor
        && anchorEnd == other.anchorEnd
        && anchorStart == other.anchorStart
        && hasLabelBox == other.hasLabelBox
        && labelBoxDefault == other.labelBoxDefault
        && boxTopLeft == other.boxTopLeft
        && boxBottomRight == other.boxBottomRight
        && polygon == other.polygon
        && mapId == other.mapId
        && svgWidth == other.svgWidth
        && svgHeight == other.svgHeight;
}
