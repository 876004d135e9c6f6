// The sample atlas's scene icon: the globe shows the texture's places where the
// orthographic view puts them, and nothing outside the disc.
#include "SceneIcon.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A whole-world texture of 10-degree blocks, each with its own colour.
QColor blockColour(int lonBlock, int latBlock)
{
    return QColor(lonBlock * 7, latBlock * 14, 128);
}

QImage blockTexture()
{
    QImage texture(720, 360, QImage::Format_RGB32);
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x)
            texture.setPixelColor(x, y, blockColour(x / 20, y / 20));
    return texture;
}

// Where the orthographic view puts a point of the earth, in icon pixels.
QPointF project(double lon, double lat)
{
    const double d = 3.14159265358979323846 / 180.0;
    const double phi0 = SceneIcon::kCentreLatitude * d;
    const double dl = (lon - SceneIcon::kCentreLongitude) * d;
    const double phi = lat * d;
    const double x = std::cos(phi) * std::sin(dl);
    const double y = std::cos(phi0) * std::sin(phi) - std::sin(phi0) * std::cos(phi) * std::cos(dl);
    const double radius = SceneIcon::kSide / 2.0 - 1.5;
    return QPointF(SceneIcon::kSide / 2.0 + x * radius, SceneIcon::kSide / 2.0 - y * radius);
}

} // namespace

TEST(SceneIcon, GlobeShowsTheTextureInPlace)
{
    const QImage icon = SceneIcon::draw(blockTexture());
    ASSERT_EQ(icon.size(), QSize(SceneIcon::kSide, SceneIcon::kSide));
    struct Case {
        double lon;
        double lat;
    };
    // Block centres: far enough from block edges that the texture's smoothing keeps them.
    const Case cases[] = { { 15, 35 }, { 45, 5 }, { -15, 55 }, { 5, -5 }, { 35, 25 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.lon).arg(c.lat).toStdString());
        const QPointF at = project(c.lon, c.lat);
        const QColor shown = icon.pixelColor(int(at.x()), int(at.y()));
        const QColor expected = blockColour(int(std::floor((c.lon + 180) / 10)), int(std::floor((90 - c.lat) / 10)));
        EXPECT_LE(std::abs(shown.red() - expected.red()), 4);
        EXPECT_LE(std::abs(shown.green() - expected.green()), 4);
        EXPECT_EQ(shown.alpha(), 255);
    }
    for (const QPoint corner : { QPoint(0, 0), QPoint(63, 0), QPoint(0, 63), QPoint(63, 63), QPoint(6, 6) })
        EXPECT_EQ(icon.pixelColor(corner).alpha(), 0);
}

TEST(SceneIcon, WritesIntoTheAtlasFolderOrReportsWhy)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString texture = temp.filePath(QStringLiteral("tag.png"));
    ASSERT_TRUE(blockTexture().save(texture));
    EXPECT_EQ(SceneIcon::fileName(QStringLiteral("570310")), QStringLiteral("570310/szeneicon570310.png"));
    const QString target = QDir(temp.filePath(QStringLiteral("Theme"))).filePath(SceneIcon::fileName("570310"));
    QString error;
    ASSERT_TRUE(SceneIcon::write(target, texture, &error)) << error.toStdString();
    EXPECT_EQ(QImage(target).size(), QSize(SceneIcon::kSide, SceneIcon::kSide));

    EXPECT_FALSE(SceneIcon::write(target, temp.filePath(QStringLiteral("fehlt.png")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("fehlt.png")));
    EXPECT_TRUE(SceneIcon::draw(QImage()).isNull());
}
