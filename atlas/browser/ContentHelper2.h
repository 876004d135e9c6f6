#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// The shared behaviour of the map browser's content pages. The tags that label title
// rows (a page label on the category colour) need no page and are drawn here.
class ContentHelper2
{
public:
    // A tag of 25 × 12 times the scale: the text in white, centred, in 10-point Verdana,
    // or 7-point when it is wider than the tag at 10 points.
    static QPixmap drawIcon(const QString &text, const QColor &background);
    // The same in 12-point Verdana (10 when too wide) and the given text colour.
    static QPixmap drawIcon2(const QString &text, const QColor &background, const QColor &textColour);
};
