#pragma once

#include "ImageServer.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

// Reading the data URIs that the rich-text editor and the HTML loader write.
namespace LoadedHtml {

struct DataUri
{
    QString format;  // the format name the URI carries
    QByteArray bytes; // the decoded data
    QImage image;
};

inline const QRegularExpression &dataUriPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("data:image/(\\d+)\\.([A-Za-z]+);base64,([A-Za-z0-9+/=\\n]+)"));
    return pattern;
}

// Checks the line structure of a data URI's Base64 text (one character, then lines of 80)
// and decodes it.
inline DataUri decode(const QString &uri)
{
    DataUri result;
    const QRegularExpressionMatch match = dataUriPattern().match(uri);
    EXPECT_TRUE(match.hasMatch()) << uri.left(80).toStdString();
    if (!match.hasMatch())
        return result;
    EXPECT_EQ(match.capturedStart(), 0);
    result.format = match.captured(2);
    const QStringList lines = match.captured(3).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.first().size(), 1);
    for (int i = 1; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines.at(i).size(), 80) << "line " << i;
    EXPECT_LE(lines.last().size(), 80);
    result.bytes = QByteArray::fromBase64(lines.join(QString()).toLatin1());
    result.image = QImage::fromData(result.bytes);
    return result;
}

// The HTML with every data URI written as "{<picture>:<format>}", where the picture is
// A, B (the test server's pictures, compared pixel by pixel) or the decoded size.
inline QString normalized(const QString &html)
{
    QString result;
    int done = 0;
    QRegularExpressionMatchIterator it = dataUriPattern().globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result += html.midRef(done, match.capturedStart() - done);
        const DataUri uri = decode(match.captured());
        const QImage image = uri.image.convertToFormat(QImage::Format_RGB32);
        QString picture;
        if (image == ImageServer::pictureA())
            picture = QStringLiteral("A");
        else if (image == ImageServer::pictureB())
            picture = QStringLiteral("B");
        else
            picture = QStringLiteral("%1x%2").arg(image.width()).arg(image.height());
        result += QStringLiteral("{%1:%2}").arg(picture, uri.format);
        done = match.capturedEnd();
    }
    result += html.midRef(done);
    return result;
}

} // namespace LoadedHtml
