/*
 * Sizes a region's picture: 2048 or 512 wide, height following its window.
 */
#include "MapRegion.h"

#include "EquirectangularProjection.h"

QSize MapRegion::size(bool small) const
{
    const int width = small ? kFullWidth / 4 : kFullWidth;
    return QSize(width, EquirectangularProjection::heightFor(window, width));
}
