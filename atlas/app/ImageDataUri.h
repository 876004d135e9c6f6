#pragma once

#include <QByteArray>
#include <QString>

class QImage;

// A picture as the text of a Base64 data URI, so that rich text carries its pictures
// inside its own HTML: "data:image/<n>.<format>;base64,<data>", where <n> is a random
// number nobody reads back and the Base64 text has a line feed after its characters
// 0, 80, 160 and so on.
class ImageDataUri
{
public:
    // The image encoded in `format` (a name the image writer knows, such as "PNG" or
    // "jpg") at default quality; empty when the image is null or cannot be encoded.
    static QString fromImage(const QImage &image, const QString &format);
    // The Base64 text of `bytes`, wrapped as above.
    static QString wrappedBase64(const QByteArray &bytes);
};
