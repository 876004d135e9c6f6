/*
 * Sets id, title and rectangle; the other members keep their defaults.
 */
#include "MapRect.h"

MapRect::MapRect(const QString &mapId, const QString &title, const RectangleF &rect)
    : mapId(mapId)
    , title(title)
{
    this->rect = rect;
}
