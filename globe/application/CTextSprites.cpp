#include "CTextSprites.h"

#include "STextureParams.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

int PowerOfTwoFrom(int n)
{
    int power = 1;
    while (power < n)
        power *= 2;
    return power;
}

// The picture's w x h pixels in the corner of its texture at (left, top) in device pixels,
// y down.
void DrawQuad(float left, float top, int w, int h, const CGL_Texture &picture)
{
    const float right = left + float(w);
    const float bottom = top + float(h);
    const float s = float(w) / float(picture.mWidth);
    const float t = float(h) / float(picture.mHeight);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(left, top);
    glTexCoord2f(s, 0.0f);
    glVertex2f(right, top);
    glTexCoord2f(0.0f, t);
    glVertex2f(left, bottom);
    glTexCoord2f(s, t);
    glVertex2f(right, bottom);
    glEnd();
}

} // namespace

CTextSprites::Sprite &CTextSprites::Find(const QString &text, const QFont &font, qreal ratio)
{
    const QString fontKey = font.key();
    ++mUses;
    for (Sprite &sprite : mSprites) {
        if (sprite.text == text && sprite.font == fontKey && sprite.ratio == ratio) {
            sprite.lastUse = mUses;
            return sprite;
        }
    }
    if (mSprites.size() >= kKept) {
        const auto oldest = std::min_element(mSprites.begin(), mSprites.end(),
                                             [](const Sprite &a, const Sprite &b) { return a.lastUse < b.lastUse; });
        mSprites.erase(oldest);
    }
    mSprites.emplace_back();
    Sprite &sprite = mSprites.back();
    sprite.text = text;
    sprite.font = fontKey;
    sprite.ratio = ratio;
    sprite.lastUse = mUses;
    // The glyphs' smoothed edges may reach a little past the font's bounding box, and the
    // shadow lies one pixel right and down.
    sprite.box = QFontMetrics(font).boundingRect(text).adjusted(-2, -2, 3, 3);
    QImage image(sprite.box.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(1 - sprite.box.left(), 1 - sprite.box.top(), text);
    painter.setPen(Qt::white);
    painter.drawText(-sprite.box.left(), -sprite.box.top(), text);
    painter.end();
    // Straight alpha in the corner of a texture whose sides are powers of two, filtered and
    // blended as the in-view interface's pictures are, so that the software renderer draws
    // these texts with a pipeline it has already built.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    sprite.width = rgba.width();
    sprite.height = rgba.height();
    glGenTextures(1, &sprite.texture.mTexId);
    glBindTexture(GL_TEXTURE_2D, sprite.texture.mTexId);
    const STextureParams params{GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, 0, 0};
    CGL_Texture::SetTextureParams(&params);
    sprite.texture.mWidth = PowerOfTwoFrom(rgba.width());
    sprite.texture.mHeight = PowerOfTwoFrom(rgba.height());
    sprite.texture.mBits = 32;
    const std::vector<unsigned char> clear(size_t(sprite.texture.mWidth) * sprite.texture.mHeight * 4, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, sprite.texture.mWidth, sprite.texture.mHeight, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, clear.data());
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, rgba.width(), rgba.height(), GL_RGBA, GL_UNSIGNED_BYTE, rgba.constBits());
    glPopClientAttrib();
    return sprite;
}

void CTextSprites::Draw(const QString &text, const QFont &font, int x, int y, const QSize &widgetSize, qreal ratio)
{
    if (text.isEmpty())
        return;
    const Sprite &sprite = Find(text, font, ratio);
    if (!sprite.texture.mTexId)
        return;
    const int width = int(std::lround(widgetSize.width() * ratio));
    const int height = int(std::lround(widgetSize.height() * ratio));
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT | GL_VIEWPORT_BIT
                 | GL_TRANSFORM_BIT);
    // Over the whole widget, whatever the viewport and scissor box: Qt's paint engine, which
    // drew these texts before, set up both for itself.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_FOG);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, sprite.texture.mTexId);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Whole device pixels, so that each pixel shows one texel.
    DrawQuad(float(std::lround((x + sprite.box.left()) * ratio)), float(std::lround((y + sprite.box.top()) * ratio)),
             sprite.width, sprite.height, sprite.texture);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

void CTextSprites::Clear()
{
    mSprites.clear();
}
