#pragma once

#include <QImage>
#include <QRect>
#include <QString>

// The texture atlas of the cover flow, "tableau.png" in the product's theme folder: a
// translucent rounded strip under the ring and the two arrow buttons with their pressed
// pictures, each in the atlas cell the cover flow takes it from (pixels from the top
// left, right and bottom edges included).
class CoverFlowTableau
{
public:
    static QSize size() { return {1024, 230}; }
    static QRect stripCell() { return QRect(QPoint(0, 115), QPoint(1023, 229)); }
    static QRect leftArrowCell() { return QRect(QPoint(0, 0), QPoint(25, 91)); }
    static QRect leftArrowPressedCell() { return QRect(QPoint(28, 0), QPoint(55, 91)); }
    static QRect rightArrowCell() { return QRect(QPoint(998, 0), QPoint(1023, 91)); }
    static QRect rightArrowPressedCell() { return QRect(QPoint(969, 0), QPoint(995, 91)); }

    static QImage image();
    static bool write(const QString &path, QString *error);
};
