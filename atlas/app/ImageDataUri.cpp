/*
 * Encodes an image in memory and returns it as Base64 text in a data URI, with an empty result
 * when encoding fails.
 */
#include "ImageDataUri.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <cstdlib>

QString ImageDataUri::fromImage(const QImage &image, const QString &format)
{
    if (image.isNull())
        return QString();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format.toLocal8Bit());
    if (!writer.write(image) || bytes.isEmpty())
        return QString();
    const QString name = QStringLiteral("%1.%2").arg(std::rand()).arg(format);
    return QStringLiteral("data:image/%1;base64,%2").arg(name, wrappedBase64(bytes));
}

QString ImageDataUri::wrappedBase64(const QByteArray &bytes)
{
    const QByteArray base64 = bytes.toBase64();
    constexpr int lineLength = 80;
    QString text;
    // Room for the text and its line feeds: 100 characters get feeds after 0 and 80, so 102 fit
    // into the reserved 103.
    text.reserve(base64.size() + base64.size() / lineLength + 2);
    for (int i = 0; i < base64.size(); ++i) {
        text += QLatin1Char(base64.at(i));
        if (i % lineLength == 0)
            text += QLatin1Char('\n');
    }
    return text;
}
