/*
 * Builds a small layered file in memory, along with plain layer images and file helpers for the
 * reader's tests. handBuiltPsd works from the inside out, channel data and layer record first and
 * the file around them last, because each section is preceded by its length. Its pixels come from
 * handBuiltPixel, so a test can compute the values it should read back. QDataStream writes
 * big-endian by default, which is the byte order of the format.
 */
#include "PsdFixtures.h"

#include <QDataStream>
#include <QFile>
#include <QtEndian>

namespace PsdFixtures {

quint32 handBuiltPixel(int i)
{
    static const int alpha[8] = {255, 200, 128, 64, 1, 0, 90, 255};
    // Valid for i from 0 to 7, the size of the alpha table. The colours stay within a byte up to
    // the end: i = 7 gives 213, 191, 33.
    return qRgba(10 + i * 29, 100 + i * 13, 250 - i * 31, alpha[i]);
}

QByteArray handBuiltPsd()
{
    const int width = 8;
    const int height = 4;
    const int layerWidth = 4;
    const int layerHeight = 2;
    const int top = 1;
    const int left = 2;

    QByteArray channels; // alpha, red, green, blue: compression 0 then the raw bytes
    const int ids[4] = {-1, 0, 1, 2};
    // Channels are stored one after another, not pixel by pixel, so the eight pixels are walked
    // once per channel. The stream is opened for appending and continues where the last one ended.
    for (int channel = 0; channel < 4; ++channel) {
        QDataStream out(&channels, QIODevice::Append);
        out << quint16(0);
        for (int i = 0; i < layerWidth * layerHeight; ++i) {
            const QRgb pixel = handBuiltPixel(i);
            const int values[4] = {qAlpha(pixel), qRed(pixel), qGreen(pixel), qBlue(pixel)};
            out << quint8(values[channel]);
        }
    }
    // Counts the two bytes of the compression mark as well: 2 + 4 × 2 = 10.
    const quint32 channelLength = 2 + layerWidth * layerHeight;

    QByteArray record;
    {
        QDataStream out(&record, QIODevice::WriteOnly);
        out << qint32(top) << qint32(left) << qint32(top + layerHeight) << qint32(left + layerWidth);
        out << quint16(4);
        for (int id : ids)
            out << qint16(id) << channelLength;
        out.writeRawData("8BIM", 4);
        out.writeRawData("norm", 4);
        out << quint8(255) << quint8(0) << quint8(0) << quint8(0);
        // Extra data: no mask, no blending ranges, the name "A" as a Pascal string padded
        // to four bytes.
        out << quint32(4 + 4 + 4) << quint32(0) << quint32(0);
        out << quint8(1);
        out.writeRawData("A", 1);
        out << quint8(0) << quint8(0);
    }

    QByteArray layerInfo;
    {
        QDataStream out(&layerInfo, QIODevice::WriteOnly);
        out << qint16(1);
        out.writeRawData(record.constData(), record.size());
        out.writeRawData(channels.constData(), channels.size());
        // Keeps the length even. Here it already is: 2 for the count, 70 for the record and 4 × 10
        // for the channels make 112, so no byte is added.
        if (layerInfo.size() % 2)
            out << quint8(0);
    }

    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.writeRawData("8BPS", 4);
    out << quint16(1);
    // The length is passed explicitly because the bytes are zeros, which would end a C string at
    // once.
    out.writeRawData("\0\0\0\0\0\0", 6);
    out << quint16(3) << quint32(height) << quint32(width) << quint16(8) << quint16(3);
    out << quint32(0);                                    // colour-mode data
    out << quint32(0);                                    // image resources
    out << quint32(4 + layerInfo.size() + 4);             // layer and mask section
    out << quint32(layerInfo.size());
    out.writeRawData(layerInfo.constData(), layerInfo.size());
    out << quint32(0);                                    // global layer mask
    out << quint16(0);                                    // merged picture, raw
    // Flat planes of 40, 100 and 160, unlike the layer's colours, so the merged picture cannot be
    // mistaken for the layer.
    for (int channel = 0; channel < 3; ++channel) {
        for (int i = 0; i < width * height; ++i)
            out << quint8(40 + channel * 60);
    }
    return file;
}

QImage layerImage(const QColor &colour, QSize size, bool transparent)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Falls from left to right without reaching 0: a width of 4 gives 255, 192, 128, 64.
            const int alpha = transparent ? 255 - (x * 255) / qMax(1, size.width()) : 255;
            image.setPixel(x, y, qRgba(colour.red(), colour.green(), colour.blue(), alpha));
        }
    }
    return image;
}

int layerCountOffset(const QByteArray &file)
{
    const auto *bytes = reinterpret_cast<const uchar *>(file.constData());
    // The header is 26 bytes long. The two sections after it are skipped by their stored lengths,
    // which are taken as they are, so the file must be well formed up to the layer section.
    int offset = 26;
    offset += 4 + int(qFromBigEndian<quint32>(bytes + offset)); // colour-mode data
    offset += 4 + int(qFromBigEndian<quint32>(bytes + offset)); // image resources
    return offset + 4 + 4; // section length, layer info length
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A partial write counts as failure, as does a file that cannot be opened.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An unreadable file and an empty one look the same to the caller.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace PsdFixtures
