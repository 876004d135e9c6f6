#include "CGL_Sphere.h"
#include "CSaveScreenGL.h"
#include "GlTestContext.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QTemporaryDir>

#include <GL/gl.h>

#include <array>
#include <memory>
#include <string>

namespace {

using Rgb = std::array<int, 3>;

constexpr int kSize = 256;

class Sphere : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        mFrame = std::make_unique<QOpenGLFramebufferObject>(kSize, kSize, QOpenGLFramebufferObject::Depth);
        ASSERT_TRUE(mFrame->bind());
        glViewport(0, 0, kSize, kSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1.2, 1.2, -1.2, 1.2, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
    }

    void TearDown() override
    {
        mFrame.reset();
        GlTestContext::TearDown();
    }

    std::string Save(const QImage &image, const char *name)
    {
        const QString path = mDir.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path.toStdString();
    }

    std::string ColourFile(QColor colour)
    {
        QImage image(64, 32, QImage::Format_RGB888);
        image.fill(colour);
        return Save(image, "colour.png");
    }

    std::string BlackAlphaFile()
    {
        QImage image(64, 32, QImage::Format_Grayscale8);
        image.fill(0);
        return Save(image, "alpha.png");
    }

    static Rgb Pixel(int x, int y)
    {
        unsigned char p[4] = {0, 0, 0, 0};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }

    QTemporaryDir mDir;
    std::unique_ptr<QOpenGLFramebufferObject> mFrame;
};

TEST_F(Sphere, BlackAlphaStillCountsAndBlendsOnlyWhileDrawing)
{
    CGL_Sphere sphere;
    ASSERT_TRUE(sphere.CreateTexturedSphere(1, 24, 12, ColourFile(Qt::green).c_str(), BlackAlphaFile().c_str()));
    EXPECT_TRUE(sphere.mTextured);
    EXPECT_TRUE(sphere.mAlpha);
    sphere.Init("sphere");

    // Without a texture the sphere takes the current colour; its alpha of 0 leaves the
    // background visible only when blending is on.
    glColor4f(1, 0, 0, 0);
    sphere.Draw();
    EXPECT_EQ(Pixel(kSize / 2, kSize / 2), (Rgb{0, 0, 255}));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Sphere, TexturedSphereWithoutAlphaIsOpaque)
{
    CGL_Sphere sphere;
    ASSERT_TRUE(sphere.CreateTexturedSphere(1, 24, 12, ColourFile(Qt::green).c_str(), nullptr));
    EXPECT_FALSE(sphere.mAlpha);
    EXPECT_NE(sphere.mTexture.mTexId, 0u);
    sphere.Init("sphere");
    glColor4f(1, 1, 1, 0);
    sphere.Draw();
    EXPECT_EQ(Pixel(kSize / 2, kSize / 2), (Rgb{0, 255, 0}));
    EXPECT_EQ(Pixel(2, 2), (Rgb{0, 0, 255})) << "outside the sphere";
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(Sphere, MissingColourFileFails)
{
    CGL_Sphere withAlpha;
    EXPECT_FALSE(withAlpha.CreateTexturedSphere(1, 8, 8, mDir.filePath("none.png").toUtf8().constData(),
                                                BlackAlphaFile().c_str()));
    CGL_Sphere alone;
    EXPECT_FALSE(alone.CreateTexturedSphere(1, 8, 8, mDir.filePath("none.png").toUtf8().constData(), nullptr));
    EXPECT_EQ(alone.mTexture.mTexId, 0u);
}

TEST_F(Sphere, PlainSphereHasItsColourAsFrontDiffuseMaterial)
{
    const float rgba[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    CGL_Sphere sphere;
    sphere.CreateSphere(1, 16, 8, rgba);
    EXPECT_FALSE(sphere.mTextured);
    sphere.Init("plain");
    sphere.Draw();
    GLfloat diffuse[4];
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(diffuse[i], rgba[i]) << i;
}

TEST_F(Sphere, DestroyingReleasesListAndTexture)
{
    unsigned list = 0;
    unsigned texture = 0;
    {
        CGL_Sphere sphere;
        ASSERT_TRUE(sphere.CreateTexturedSphere(1, 8, 8, ColourFile(Qt::red).c_str(), nullptr));
        sphere.Init("sphere");
        list = sphere.mList;
        texture = sphere.mTexture.mTexId;
        ASSERT_TRUE(glIsList(list));
        ASSERT_TRUE(glIsTexture(texture));
    }
    EXPECT_FALSE(glIsList(list));
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// An equirectangular map: west half red, east half yellow, a white band in the north, and
// a legend that shows at a glance whether the picture is mirrored or upside down.
QImage GeneratedMap()
{
    QImage map(512, 256, QImage::Format_RGB888);
    QPainter painter(&map);
    painter.fillRect(0, 0, 256, 256, QColor(200, 30, 30));
    painter.fillRect(256, 0, 256, 256, QColor(230, 200, 20));
    painter.fillRect(0, 0, 512, 40, Qt::white);
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setPixelSize(40);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 60, 512, 140), Qt::AlignCenter, "NORD 123");
    return map;
}

TEST_F(Sphere, TexturedSphereShowsTheMapTheRightWayRound)
{
    CGL_Sphere sphere;
    ASSERT_TRUE(sphere.CreateTexturedSphere(1, 64, 32, Save(GeneratedMap(), "map.png").c_str(), nullptr));
    sphere.Init("globe");
    // The map's top row lies at the quadric's -z end: turn that end upwards, then about
    // the axis so that the middle of the map (where west meets east) faces the viewer.
    glRotatef(90, 1, 0, 0);
    glRotatef(180, 0, 0, 1);
    sphere.Draw();

    const QString folder = QStringLiteral(VELMORA_BINARY_DIR) + "/test-output";
    QDir().mkpath(folder);
    CSaveScreenGL saver;
    EXPECT_TRUE(saver.SaveScreenPng((folder + "/sphere.png").toUtf8().constData(), kSize, kSize));

    // North up: the white band at the top of the disc, the map's colours below it.
    const Rgb top = Pixel(kSize / 2, kSize / 2 + 100);
    EXPECT_GT(top[0] + top[1] + top[2], 3 * 200) << "north band at the top";
    // West on the left, east on the right, as on the map.
    const Rgb west = Pixel(kSize / 2 - 40, kSize / 2 - 40);
    const Rgb east = Pixel(kSize / 2 + 40, kSize / 2 - 40);
    EXPECT_GT(west[0], 150);
    EXPECT_LT(west[1], 80) << "west is red";
    EXPECT_GT(east[0], 150);
    EXPECT_GT(east[1], 150) << "east is yellow";
}

} // namespace
