#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

// The geometry of a cut-out frame: a rectangle with a kind and a colour, the least size a
// frame may have and the four corner handles that resize it.
class Shape
{
public:
    enum Type { Rectangle = 0, Circle = 1, Triangle = 2 };
    enum Corner { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

    Shape(Type type, const QColor &colour, const QRectF &rect);

    Type type() const { return m_type; }
    QRectF rect() const { return m_rect; }
    void setRect(const QRectF &rect) { m_rect = rect; }
    QColor color() const { return m_colour; }
    QString name() const { return m_name; }

    // No frame is smaller than this.
    static QSizeF minSize();
    // The handle square of a corner, reaching a little outside the rectangle; null for a
    // value that is no corner.
    QRectF resizeHandle(int corner) const;
    // The corner whose handle holds the point, or -1.
    int handleAt(const QPointF &point) const;

    static QString typeToString(int type);
    // Exact names only; anything else gives Rectangle and clears `ok`.
    static Type stringToType(const QString &text, bool *ok = nullptr);

private:
    Type m_type;
    QColor m_colour;
    QRectF m_rect;
    QString m_name;
};
