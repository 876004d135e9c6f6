#include "EquirectangularProjection.h"

EquirectangularProjection::EquirectangularProjection(const QSize &size)
    : MapProjection(size)
{
}

QPointF EquirectangularProjection::toPixel(double lon, double lat) const
{
    return QPointF((lon + 180.0) / 360.0 * size().width(), (90.0 - lat) / 180.0 * size().height());
}

QPointF EquirectangularProjection::toGeographic(const QPointF &pixel) const
{
    return QPointF(pixel.x() / size().width() * 360.0 - 180.0, 90.0 - pixel.y() / size().height() * 180.0);
}
