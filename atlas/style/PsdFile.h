#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <QVector>

// Reads the layers of a layered Photoshop file. The only reader of the format on the
// platform is ImageMagick's, so this small adapter keeps it out of the skin classes.
class PsdFile
{
public:
    struct Layer
    {
        QByteArray name;
        QRect bounds; // on the canvas of the file
        int id = 0;   // the layer's position in the file, from 1
        QImage image; // Format_ARGB32
    };

    // The layers in file order; false with a reason when the file is missing or is not a
    // readable Photoshop file (whatever its name says).
    static bool read(const QString &path, QVector<Layer> *layers, QString *error);
};
