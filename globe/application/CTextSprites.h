#pragma once

#include "CGL_Texture.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

// Lines of text over the OpenGL view, white over a black shadow one pixel right and down.
// Each line is painted once by QPainter into a picture and then drawn as a texture for as
// long as it is shown. QGLWidget::renderText paints through Qt's OpenGL paint engine instead,
// whose shaders are compiled at its first use in a context: on the software renderer that
// cost the first globe frame more than the rest of its texts and panels together.
//
// The pictures are textures of the context current at Draw; Clear releases them while that
// context is current.
class CTextSprites
{
public:
    // Draws `text` in `font` with its baseline starting at (x, y), in the widget's coordinates
    // (y down from the top) on a widget of `widgetSize` logical pixels and `ratio` device
    // pixels per logical pixel, as QGLWidget::renderText(x, y, ...) places it: over the whole
    // widget, whatever the viewport. Blending and the other settings are restored afterwards.
    void Draw(const QString &text, const QFont &font, int x, int y, const QSize &widgetSize, qreal ratio);

    void Clear();

    // Lines kept at most: a line that changes every frame (the cursor's position) replaces the
    // one shown longest ago.
    static constexpr std::size_t kKept = 8;

private:
    struct Sprite {
        QString text;
        QString font;
        qreal ratio = 1.0;
        QRect box; // the picture's logical rectangle, relative to the baseline's start
        int width = 0; // the picture's device pixels in the texture's corner
        int height = 0;
        CGL_Texture texture;
        std::uint64_t lastUse = 0;
    };

    Sprite &Find(const QString &text, const QFont &font, qreal ratio);

    std::vector<Sprite> mSprites;
    std::uint64_t mUses = 0;
};
