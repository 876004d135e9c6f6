// Texts over the OpenGL view drawn from pictures look as QGLWidget::renderText draws them:
// the same glyphs at the same place, white over a black shadow, pixel for pixel within the
// rounding of the blending; a text half outside the widget is cut as renderText cuts it.
#include "CTextSprites.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGLWidget>
#include <QImage>

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

class PaintWidget : public QGLWidget
{
public:
    std::function<void(PaintWidget &)> paint;
    using QGLWidget::renderText;

protected:
    void paintGL() override
    {
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (paint)
            paint(*this);
    }
};

// The largest difference of a colour channel between two frames.
int LargestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

int Changed(const QImage &image)
{
    int count = 0;
    const QRgb background = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != background;
    return count;
}

class TextSprites : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mWidget.resize(480, 120);
        mWidget.show();
        QApplication::processEvents();
        ASSERT_TRUE(mWidget.isValid());
    }

    void TearDown() override
    {
        mWidget.makeCurrent();
        mSprites.Clear();
    }

    QImage Frame(const std::function<void(PaintWidget &)> &paint)
    {
        mWidget.paint = paint;
        mWidget.updateGL();
        return mWidget.grabFrameBuffer();
    }

    PaintWidget mWidget;
    CTextSprites mSprites;
};

TEST_F(TextSprites, LookAsRenderTextDrawsThem)
{
    const struct {
        const char *text;
        int pixelSize;
        int x, y;
    } cases[] = {{"Der Globus-Server localhost ist nicht erreichbar.", 14, 8, 40},
                 {"Stereo Mode", 24, 30, 90},
                 {"Rotation: Betrachter \xc3\xa4\xc3\xb6\xc3\xbc \xc2\xb0 gjpqy", 14, 0, 14},
                 {"W", 14, 470, 118}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        QFont font;
        font.setPixelSize(c.pixelSize);
        font.setWeight(75);
        const QString text = QString::fromUtf8(c.text);
        const QImage rendered = Frame([&](PaintWidget &widget) {
            widget.qglColor(Qt::black);
            widget.renderText(c.x + 1, c.y + 1, text, font);
            widget.qglColor(Qt::white);
            widget.renderText(c.x, c.y, text, font);
        });
        // Another text first, in the same place: the picture drawn is the one of its text.
        Frame([&](PaintWidget &widget) {
            mSprites.Draw(QStringLiteral("Server: x Tiles: y"), font, c.x, c.y, widget.size(), widget.devicePixelRatioF());
        });
        const QImage drawn = Frame([&](PaintWidget &widget) {
            mSprites.Draw(text, font, c.x, c.y, widget.size(), widget.devicePixelRatioF());
        });
        ASSERT_GT(Changed(rendered), 10);
        // The pictures keep straight alpha, whose rounding may move a smoothed edge a little.
        EXPECT_LE(LargestDifference(rendered, drawn), 6);
    }
}

} // namespace
