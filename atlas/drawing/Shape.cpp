/*
 * Works out a frame's least size and corner handles from its rectangle and the application scale.
 * The scale is read on each call, so a new scale applies without any update here. Hit testing goes
 * through the same handle squares that callers can ask for, and two further functions turn kinds
 * into names and back.
 */
#include "Shape.h"

#include "ApplicationServices.h"

Shape::Shape(Type type, const QColor &colour, const QRectF &rect)
    : m_type(type)
    , m_colour(colour)
    , m_rect(rect)
{
}

QSizeF Shape::minSize()
{
    const qreal s = ApplicationServices::currentScale();
    return QSizeF(160 * s, 160 * s);
}

QRectF Shape::resizeHandle(int corner) const
{
    // At scale 1 a handle is 22 wide, 6 of it outside the frame: for a right edge at 300 it spans
    // 284 to 306.
    const qreal s = ApplicationServices::currentScale();
    const qreal side = 22 * s;
    const qreal x = m_rect.x(), y = m_rect.y(), w = m_rect.width(), h = m_rect.height();
    switch (corner) {
    case TopLeft:
        return QRectF(x - 6 * s, y - 6 * s, side, side);
    case TopRight:
        return QRectF(x + w - 16 * s, y - 6 * s, side, side);
    case BottomLeft:
        return QRectF(x - 6 * s, y + h - 16 * s, side, side);
    case BottomRight:
        return QRectF(x + w - 16 * s, y + h - 16 * s, side, side);
    default:
        return QRectF();
    }
}

int Shape::handleAt(const QPointF &point) const
{
    // Where handles overlap, the lowest corner number wins.
    for (int corner = TopLeft; corner <= BottomRight; ++corner) {
        if (resizeHandle(corner).contains(point))
            return corner;
    }
    return -1;
}

QString Shape::typeToString(int type)
{
    switch (type) {
    case Rectangle:
        return QStringLiteral("Rectangle");
    case Circle:
        return QStringLiteral("Circle");
    case Triangle:
        return QStringLiteral("Triangle");
    default:
        return QString();
    }
}

Shape::Type Shape::stringToType(const QString &text, bool *ok)
{
    Type type = Rectangle;
    bool known = true;
    if (text == QLatin1String("Rectangle"))
        type = Rectangle;
    else if (text == QLatin1String("Circle"))
        type = Circle;
    else if (text == QLatin1String("Triangle"))
        type = Triangle;
    else
        known = false;
    if (ok)
        *ok = known;
    return type;
}
