/*
 * Encodes a picture in memory by saving it through a buffer that writes into the returned byte
 * array.
 */
#include "EncodedImage.h"

#include <QBuffer>

QByteArray EncodedImage(const QImage &image, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}
