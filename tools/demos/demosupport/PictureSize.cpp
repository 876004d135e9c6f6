/*
 * Reads "1100x700" as two sides and checks both against the limits.
 */
#include "PictureSize.h"

#include <QStringList>

QSize pictureSize(const QString &text, int smallest, int largest)
{
    const QStringList sides = text.split(QLatin1Char('x'));
    // value() yields an empty string for a missing side, which reads as 0.
    const int width = sides.value(0).toInt();
    const int height = sides.value(1).toInt();
    if (sides.size() != 2 || width < smallest || height < smallest || width > largest || height > largest)
        return QSize();
    return QSize(width, height);
}
