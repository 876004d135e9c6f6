#include "ContentHelper2.h"

#include "ApplicationServices.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace {

QPixmap tag(const QString &text, const QColor &background, const QColor &textColour, int points, int fallback)
{
    const double s = ApplicationServices::currentScale();
    QPixmap pixmap(int(s * 25.0), int(s * 12.0));
    pixmap.fill(background);
    QFont font(QStringLiteral("Verdana"), points);
    // One step down only: a text still too wide at the smaller size is cut by the tag.
    if (QFontMetrics(font).horizontalAdvance(text) > pixmap.width())
        font.setPointSize(fallback);
    QPainter painter(&pixmap);
    painter.setFont(font);
    painter.setPen(textColour);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, text);
    return pixmap;
}

} // namespace

QPixmap ContentHelper2::drawIcon(const QString &text, const QColor &background)
{
    return tag(text, background, Qt::white, 10, 7);
}

QPixmap ContentHelper2::drawIcon2(const QString &text, const QColor &background, const QColor &textColour)
{
    return tag(text, background, textColour, 12, 10);
}
