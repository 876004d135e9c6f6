#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVector>

// Writes a theme's skin file: a layered Photoshop file, its merged picture first and then
// the named layers in order, through ImageMagick's writer.
class SkinFile
{
public:
    struct Layer
    {
        QString name;
        QImage image;    // Format_ARGB32
        QPoint position; // top-left corner on the skin's canvas
    };

    enum class Compression { Rle, None };

    // `opaque` drops the alpha channel of every layer (and of the merged picture).
    static bool write(const QString &path, const QSize &canvas, const QVector<Layer> &layers, QString *error,
                      Compression compression = Compression::Rle, bool opaque = false);
    // The frame mark of a corner: an L-shaped bracket with a white rim, drawn for the
    // top-left corner and turned clockwise by `rotation` degrees for the others.
    static QImage cornerMark(int size, const QColor &colour, int rotation);
    // The layers drawn over each other on a transparent canvas.
    static QImage merged(const QSize &canvas, const QVector<Layer> &layers);
};
