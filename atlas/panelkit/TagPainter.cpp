/*
 * Renders a tag into a new pixmap, settling the font size by measuring the text before painting.
 */
#include "TagPainter.h"

#include "ApplicationServices.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

QPixmap TagPainter::draw(const QString &text, const QColor &background, const QColor &textColour, int points,
                         int fallback)
{
    const double s = ApplicationServices::currentScale();
    QPixmap pixmap(int(s * 25.0), int(s * 12.0));
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(background);
    QFont font(QStringLiteral("Verdana"), points);
    // The size drops at most once. At scale 2 the limit is 50 pixels.
    if (QFontMetrics(font).horizontalAdvance(text) > pixmap.width())
        font.setPointSize(fallback);
    QPainter painter(&pixmap);
    painter.setFont(font);
    painter.setPen(textColour);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, text);
    return pixmap;
}
