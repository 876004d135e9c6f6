// The satellite imagery's start-up reading and its logo bar, drawn into a frame buffer.

#include "CHereAttribution.h"
#include "GlTestContext.h"
#include "GlobalMetrics.h"

#include <QFile>
#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QTemporaryDir>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 200;

class HereLogoGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_fbo = std::make_unique<QOpenGLFramebufferObject>(kWidth, kHeight);
        ASSERT_TRUE(m_fbo->bind());
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kWidth, 0, kHeight, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        SetGlobalRetinaScaleFactor(1.0f);
    }
    void TearDown() override
    {
        m_fbo.reset();
        SetGlobalRetinaScaleFactor(2.0f);
        GlTestContext::TearDown();
    }

    // A 256 x 128 logo: red top row, green elsewhere, opaque.
    std::string Logo()
    {
        QImage image(256, 128, QImage::Format_ARGB32);
        image.fill(QColor(0, 255, 0));
        for (int x = 0; x < 256; ++x)
            for (int y = 0; y < 16; ++y)
                image.setPixelColor(x, y, QColor(255, 0, 0));
        const QString path = m_dir.filePath("logo.png");
        EXPECT_TRUE(image.save(path));
        return path.toStdString();
    }

    // The colour at window pixel (x, y), origin bottom left.
    static QColor Pixel(int x, int y)
    {
        unsigned char rgba[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return QColor(rgba[0], rgba[1], rgba[2]);
    }

    static bool Near(const QColor &c, int r, int g, int b)
    {
        return std::abs(c.red() - r) <= 2 && std::abs(c.green() - g) <= 2 && std::abs(c.blue() - b) <= 2;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
};

TEST_F(HereLogoGl, BarAndLogoTheRightWayUp)
{
    CHereAttribution here;
    here.Init(m_dir.filePath("none.xml").toStdString(), Logo());
    EXPECT_TRUE(here.Maps().Areas().empty());
    EXPECT_TRUE(here.Maps().Schemes().empty());
    EXPECT_EQ(here.Logo().mTexId, 0u) << "the logo is read at its first draw";
    here.DrawLogo(0.0f, 0.0f);
    ASSERT_NE(here.Logo().mTexId, 0u);
    EXPECT_EQ(here.Logo().mWidth, 16);
    EXPECT_EQ(here.Logo().mHeight, 8);

    // The bar: black at alpha 0.3 over white.
    EXPECT_TRUE(Near(Pixel(300, 30), 178, 178, 178)) << Pixel(300, 30).name().toStdString();
    EXPECT_TRUE(Near(Pixel(319, 35), 178, 178, 178));
    EXPECT_TRUE(Near(Pixel(320, 10), 255, 255, 255));
    EXPECT_TRUE(Near(Pixel(100, 36), 255, 255, 255));
    // The logo: 16 x 8 pixels at the lower left; its top row is red.
    EXPECT_TRUE(Near(Pixel(8, 7), 255, 0, 0)) << Pixel(8, 7).name().toStdString();
    EXPECT_TRUE(Near(Pixel(8, 1), 0, 255, 0)) << Pixel(8, 1).name().toStdString();
    EXPECT_TRUE(Near(Pixel(15, 4), 0, 255, 0));
    EXPECT_TRUE(Near(Pixel(16, 4), 178, 178, 178));
    EXPECT_TRUE(Near(Pixel(8, 8), 178, 178, 178));
}

TEST_F(HereLogoGl, ScaleFactorWidensTheBar)
{
    CHereAttribution here;
    here.Init(m_dir.filePath("none.xml").toStdString(), Logo());
    here.DrawLogo(128.0f, 0.0f);
    // A display of another factor: the logo is made again at its new size.
    SetGlobalRetinaScaleFactor(2.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    here.DrawLogo(128.0f, 0.0f);
    EXPECT_EQ(here.Logo().mWidth, 32);
    EXPECT_EQ(here.Logo().mHeight, 16);
    EXPECT_TRUE(Near(Pixel(127, 10), 255, 255, 255));
    EXPECT_TRUE(Near(Pixel(128 + 639, 71), 178, 178, 178));
    EXPECT_TRUE(Near(Pixel(128 + 640, 10), 255, 255, 255));
    EXPECT_TRUE(Near(Pixel(200, 72), 255, 255, 255));
    // The logo doubles too: 32 x 16 from x 128.
    EXPECT_TRUE(Near(Pixel(128 + 31, 15), 255, 0, 0));
    EXPECT_TRUE(Near(Pixel(128 + 31, 2), 0, 255, 0));
    EXPECT_TRUE(Near(Pixel(128 + 32, 2), 178, 178, 178));
}

// A credit with many areas runs past the bar's own 320 pixels: the bar reaches the end the
// caller names, and a text that ends inside leaves it at its own width.
TEST_F(HereLogoGl, TheBarReachesTheEndOfTheText)
{
    CHereAttribution here;
    here.Init(m_dir.filePath("none.xml").toStdString(), m_dir.filePath("none.png").toStdString());
    const struct {
        float x;
        float textEnd;
        int barEnd;
    } cases[] = {
        {0.0f, 0.0f, 320}, {0.0f, 200.0f, 320}, {0.0f, 611.0f, 611}, {64.0f, 700.0f, 700}, {64.0f, 300.0f, 384},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.textEnd);
        glClear(GL_COLOR_BUFFER_BIT);
        here.DrawLogo(c.x, c.textEnd);
        EXPECT_TRUE(Near(Pixel(c.barEnd - 1, 20), 178, 178, 178)) << Pixel(c.barEnd - 1, 20).name().toStdString();
        EXPECT_TRUE(Near(Pixel(c.barEnd, 20), 255, 255, 255)) << Pixel(c.barEnd, 20).name().toStdString();
        EXPECT_TRUE(Near(Pixel(c.barEnd - 1, 36), 255, 255, 255)) << "the bar keeps its height";
    }
}

TEST_F(HereLogoGl, WithoutALogoOnlyTheBarIsDrawn)
{
    CHereAttribution here;
    here.Init(m_dir.filePath("none.xml").toStdString(), m_dir.filePath("none.png").toStdString());
    here.DrawLogo(0.0f, 0.0f);
    EXPECT_EQ(here.Logo().mTexId, 0u);
    EXPECT_TRUE(Near(Pixel(2, 2), 178, 178, 178));
    EXPECT_TRUE(Near(Pixel(300, 30), 178, 178, 178));
}

// The logo made at its drawn size shows what the whole picture showed filtered down to it:
// a picture of fine stripes, drawn both ways side by side.
TEST_F(HereLogoGl, TheLogoAtItsDrawnSizeLooksAsTheWholePictureDid)
{
    QImage image(1024, 256, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor((x * 37) % 256, (y * 53) % 256, ((x + y) * 11) % 256, 128 + (x % 5) * 31));
    const QString path = m_dir.filePath("stripes.png");
    ASSERT_TRUE(image.save(path));
    for (const float scale : {1.0f, 1.5f, 2.0f}) {
        SCOPED_TRACE(scale);
        SetGlobalRetinaScaleFactor(scale);
        glClear(GL_COLOR_BUFFER_BIT);
        CHereAttribution here;
        here.Init(m_dir.filePath("none.xml").toStdString(), path.toStdString());
        here.DrawLogo(0.0f, 0.0f);
        // The whole picture as one texture, drawn at the same size on a bar of its own
        // above the logo's.
        CGL_Texture whole;
        ASSERT_TRUE(whole.LoadTexture(path.toUtf8().constData()));
        const float w = 64.0f * scale;
        const float h = 16.0f * scale;
        const float y0 = 100.0f;
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_TEXTURE_2D);
        glColor4f(0.0f, 0.0f, 0.0f, 0.3f);
        glRectf(0.0f, y0, w, y0 + h);
        glEnable(GL_TEXTURE_2D);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glBindTexture(GL_TEXTURE_2D, whole.mTexId);
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 1.0f);
        glVertex2f(0.0f, y0);
        glTexCoord2f(1.0f, 1.0f);
        glVertex2f(w, y0);
        glTexCoord2f(1.0f, 0.0f);
        glVertex2f(w, y0 + h);
        glTexCoord2f(0.0f, 0.0f);
        glVertex2f(0.0f, y0 + h);
        glEnd();
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        int differing = 0;
        for (int y = 0; y < int(h); ++y)
            for (int x = 0; x < int(w); ++x) {
                const QColor drawn = Pixel(x, y);
                const QColor before = Pixel(x, int(y0) + y);
                differing += Near(drawn, before.red(), before.green(), before.blue()) ? 0 : 1;
            }
        EXPECT_EQ(differing, 0);
    }
}

} // namespace
