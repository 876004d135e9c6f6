#include "PlatformTheme.h"
#include "VLPsdManager.h"
#include "VelmoraResources.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

class SkinFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QString error;
        ASSERT_TRUE(PlatformTheme::writeSkin(skinPath(), &error)) << error.toStdString();
    }

    QString skinPath() const { return dir.filePath("res.dat"); }

    QTemporaryDir dir;
};

TEST_F(SkinFileTest, LoadsTheCornersByName)
{
    PsdManager2 skin;
    skin.setNewSkin(-1, skinPath());
    ASSERT_TRUE(skin.loaded);
    ASSERT_EQ(skin.corners.size(), 4);

    const QVector<PlatformTheme::Layer> layers = PlatformTheme::skinLayers();
    for (const PlatformTheme::Layer &layer : layers) {
        const QByteArray name = layer.name.toLatin1();
        const std::array<int, 4> edges = skin.getLayerPosition(name.constData());
        EXPECT_EQ(edges[0], layer.position.y()) << name.constData();
        EXPECT_EQ(edges[1], layer.position.y() + layer.image.height()) << name.constData();
        EXPECT_EQ(edges[2], layer.position.x()) << name.constData();
        EXPECT_EQ(edges[3], layer.position.x() + layer.image.width()) << name.constData();
        EXPECT_GT(skin.getLayerIdFrom(name.constData()), 0);

        // Handed out at half size, the display scale being 1.
        const QPixmap pixmap = skin.pixmapFromName(layer.name);
        EXPECT_EQ(pixmap.size(), layer.image.size() / 2) << name.constData();
    }
    const QImage topLeft = skin.corners.at(0).toImage();
    const QImage expected = layers.at(0).image.scaled(layers.at(0).image.size() / 2, Qt::KeepAspectRatio,
                                                      Qt::SmoothTransformation);
    EXPECT_EQ(layers.at(0).name, "CornerTopLeft");
    EXPECT_EQ(topLeft.pixel(topLeft.width() / 2, topLeft.height() / 2),
              expected.pixel(expected.width() / 2, expected.height() / 2));

    EXPECT_TRUE(skin.pixmapFromName("NoSuchLayer").isNull());
    EXPECT_EQ(skin.getLayerIdFrom("NoSuchLayer"), -1);
    EXPECT_EQ(skin.getLayerPosition("NoSuchLayer"), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(SkinFileTest, WhatIsNotAPhotoshopFileIsNotLoaded)
{
    PsdManager2 skin;
    skin.setNewSkin(-1, skinPath());
    ASSERT_TRUE(skin.loaded);

    // A picture of another kind under the skin's name.
    const QString png = dir.filePath("png/res.dat");
    QDir().mkpath(dir.filePath("png"));
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(png, "PNG"));
    const QString text = dir.filePath("text.dat");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("8BPS but nothing after it");
    file.close();

    for (const QString &path : {png, text, dir.filePath("missing.dat")}) {
        skin.setNewSkin(-1, path);
        EXPECT_FALSE(skin.loaded) << path.toStdString();
        EXPECT_TRUE(skin.pixmapFromName("CornerTopLeft").isNull());
        // The corners of the last skin that loaded stay.
        EXPECT_EQ(skin.corners.size(), 4);
    }
}

TEST_F(SkinFileTest, EmptyPathOrUnknownIndexLoadsNothing)
{
    PsdManager2 skin;
    skin.setNewSkin(-1, skinPath());
    skin.setNewSkin(-1, QString());
    EXPECT_FALSE(skin.loaded);
    skin.setNewSkin(5, skinPath());
    EXPECT_FALSE(skin.loaded);
    EXPECT_TRUE(skin.pixmapFromName("CornerTopLeft").isNull());
}

TEST(PsdManagerTest, PsdFileIsTheLowerCaseLettersAnywhere)
{
    EXPECT_FALSE(PsdManager::isPsdFile("/Theme/Plattform/res.dat"));
    EXPECT_FALSE(PsdManager::isPsdFile("/Theme/SKIN.PSD"));
    EXPECT_TRUE(PsdManager::isPsdFile("/Theme/skin.psd"));
    EXPECT_TRUE(PsdManager::isPsdFile("/upsdate/res.dat"));
    EXPECT_FALSE(PsdManager::isPsdFile(nullptr));
}

TEST(VLPsdManagerTest, BuiltInImagesAtHalfScale)
{
    initVelmoraResources();
    VLPsdManager images;
    const QPixmap intro = images.introScreen();
    ASSERT_FALSE(intro.isNull());
    const QPixmap full(":/icons/introscreen.png");
    EXPECT_EQ(intro.size(), full.size() / 2);
    EXPECT_EQ(images.pixmapFromName("introscreen", true).size(), intro.size());
    EXPECT_TRUE(images.pixmapFromName("no-such-image").isNull());
    EXPECT_FALSE(images.skin.loaded);
}

} // namespace
