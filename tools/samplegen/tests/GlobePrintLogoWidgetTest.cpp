// The print logo the globe stamps into saved, printed and copied views.
#include "GlobePrintLogo.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(GlobePrintLogo, RgbWithoutAlphaTheNameOnABlueBand)
{
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(GlobePrintLogo::write(QDir(dir.path()), &error)) << error.toStdString();
    const QString path = QDir(dir.path()).filePath(GlobePrintLogo::file());

    // 24-bit RGB in the file itself (the header's depth and colour type, no transparency
    // chunk): the globe copies the logo's pixels as they are.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GT(bytes.size(), 26);
    EXPECT_EQ(bytes.mid(12, 4), QByteArray("IHDR"));
    EXPECT_EQ(int(bytes[24]), 8);
    EXPECT_EQ(int(bytes[25]), 2);
    EXPECT_FALSE(bytes.contains("tRNS"));

    const QImage logo(path);
    ASSERT_EQ(logo.size(), GlobePrintLogo::size());
    // The band in the corners; the name's white letters in the middle.
    for (const QPoint corner : {QPoint(0, logo.height() - 1), QPoint(logo.width() - 1, logo.height() - 1)})
        EXPECT_EQ(logo.pixelColor(corner), QColor(24, 72, 150));
    int white = 0;
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            white += logo.pixelColor(x, y).lightness() > 230;
    EXPECT_GT(white, 150);
}

} // namespace
