#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// The small labelled colour tags of map lists: a text centred on a coloured block of
// 25 × 12 times the scale.
class TagPainter
{
public:
    // The text at `points` in Verdana, or at `fallback` points when it is wider than the
    // tag; a text still too wide is cut by the tag.
    static QPixmap draw(const QString &text, const QColor &background, const QColor &textColour, int points,
                        int fallback);
};
