#include "PsdFile.h"

#include <Magick++.h>

#include <QFileInfo>

#include <mutex>

bool PsdFile::read(const QString &path, QVector<Layer> *layers, QString *error)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { Magick::InitializeMagick(nullptr); });

    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("no such file");
        return false;
    }
    std::vector<Magick::Image> pictures;
    try {
        // The format is given, so that a picture of another kind under the name is refused.
        Magick::readImages(&pictures, "psd:" + std::string(path.toLocal8Bit().constData()));
    } catch (const Magick::Exception &exception) {
        *error = QString::fromLocal8Bit(exception.what());
        return false;
    }
    layers->clear();
    // The first picture is the merged one; the layers follow it.
    for (size_t i = 1; i < pictures.size(); ++i) {
        Magick::Image &picture = pictures[i];
        Layer layer;
        layer.name = QByteArray::fromStdString(picture.label());
        layer.id = int(i);
        const Magick::Geometry page = picture.page();
        layer.bounds = QRect(int(page.xOff()), int(page.yOff()), int(picture.columns()), int(picture.rows()));
        layer.image = QImage(layer.bounds.size(), QImage::Format_ARGB32);
        // Format_ARGB32 keeps each pixel as one 32-bit value, blue first in memory on
        // this platform.
        picture.write(0, 0, picture.columns(), picture.rows(), "BGRA", Magick::CharPixel, layer.image.bits());
        layers->append(layer);
    }
    return true;
}
