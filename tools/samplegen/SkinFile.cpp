/*
 * Builds a layered Photoshop file from Qt images. write first flattens the layers with merged,
 * converts that picture and then each layer through toMagick, and hands the whole list to Magick++
 * in one call. cornerMark stands apart and only draws an image that can serve as a layer. Errors
 * that Magick++ throws while converting or writing are caught in write and turned into a message.
 */
#include "SkinFile.h"

#include <Magick++.h>

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPainterPath>

#include <mutex>

namespace {

// Passes the image over as a PNG in memory, which loses no pixel data and spares matching the two
// libraries' pixel layouts. With opaque set, the RGB32 format drops the alpha channel before
// encoding.
Magick::Image toMagick(const QImage &image, bool opaque)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32).save(&buffer, "PNG");
    Magick::Image result;
    result.read(Magick::Blob(png.constData(), size_t(png.size())));
    return result;
}

} // namespace

// Layers are painted in list order, so a later one covers an earlier one. Parts outside the canvas
// are cut off here, although write still stores the layer's whole image.
QImage SkinFile::merged(const QSize &canvas, const QVector<Layer> &layers)
{
    QImage merged(canvas, QImage::Format_ARGB32);
    merged.fill(Qt::transparent);
    QPainter painter(&merged);
    for (const Layer &layer : layers)
        painter.drawImage(layer.position, layer.image);
    painter.end();
    return merged;
}

bool SkinFile::write(const QString &path, const QSize &canvas, const QVector<Layer> &layers, QString *error,
                     Compression compression, bool opaque)
{
    // Magick++ has to be initialised before its first use; the flag does it once per process, even
    // when several threads write.
    static std::once_flag initialised;
    std::call_once(initialised, [] { Magick::InitializeMagick(nullptr); });
    const Magick::CompressionType type =
        compression == Compression::Rle ? Magick::RLECompression : Magick::NoCompression;
    try {
        // The first picture of a Photoshop list is the merged one; the others become its
        // layers, named by their label and placed by their page offset.
        std::vector<Magick::Image> pictures{toMagick(merged(canvas, layers), opaque)};
        for (const Layer &layer : layers) {
            Magick::Image picture = toMagick(layer.image, opaque);
            picture.label(layer.name.toStdString());
            // The page holds the layer's size and offset: 20 by 10 pixels at (5, 7) becomes
            // 20x10+5+7.
            picture.page(Magick::Geometry(size_t(layer.image.width()), size_t(layer.image.height()),
                                          layer.position.x(), layer.position.y()));
            pictures.push_back(picture);
        }
        // Compression is a property of each picture, so the merged one and all layers are set
        // alike.
        for (Magick::Image &picture : pictures)
            picture.compressType(type);
        // The "psd:" prefix fixes the format whatever the path's extension is, and the final true
        // joins all pictures into one file instead of numbered ones.
        Magick::writeImages(pictures.begin(), pictures.end(), "psd:" + std::string(QFile::encodeName(path).constData()),
                            true);
    } catch (const Magick::Exception &exception) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, QString::fromLocal8Bit(exception.what()));
        return false;
    }
    return true;
}

QImage SkinFile::cornerMark(int size, const QColor &colour, int rotation)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Turns the drawing about the middle of the image instead of its top-left corner, so a quarter
    // turn carries the bracket exactly into the next corner.
    painter.translate(size / 2.0, size / 2.0);
    painter.rotate(rotation);
    painter.translate(-size / 2.0, -size / 2.0);
    // An L-shaped bracket in the top-left corner, turned for the other corners.
    const qreal thickness = size / 6.0;
    // With size 48 the arms are 8 thick and run from 2 to 46. The pen is 2 wide and centred on the
    // path, so the inset of 2 keeps the white rim inside the image.
    QPainterPath bracket;
    bracket.moveTo(2, 2);
    bracket.lineTo(size - 2, 2);
    bracket.lineTo(size - 2, 2 + thickness);
    bracket.lineTo(2 + thickness, 2 + thickness);
    bracket.lineTo(2 + thickness, size - 2);
    bracket.lineTo(2, size - 2);
    bracket.closeSubpath();
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(colour);
    painter.drawPath(bracket);
    return image;
}
