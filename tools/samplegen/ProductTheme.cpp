/*
 * Builds the colour table, the skin and the bar logo of the theme. Each has a method that makes it
 * in memory and a write method that stores the same content. skinLayers() draws its pictures
 * through band(), rose() and SkinFile::cornerMark() and places them inside skinSize(). Nothing is
 * kept between calls, so the pictures are painted anew each time.
 */
#include "ProductTheme.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kThemeAccent(26, 104, 112);
const QColor kLight(238, 242, 247);

// A soft band along the top edge of the skin: the designers' backdrop, not a corner.
QImage band(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it must be cleared before the half-transparent
    // gradient is blended in.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QLinearGradient shade(0, 0, size.width(), 0);
    shade.setColorAt(0, QColor(26, 104, 112, 0));
    shade.setColorAt(0.5, QColor(26, 104, 112, 140));
    shade.setColorAt(1, QColor(26, 104, 112, 0));
    painter.fillRect(image.rect(), shade);
    return image;
}

// A compass rose watermark in the middle of the skin.
QImage rose(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(size / 2.0, size / 2.0);
    painter.setPen(Qt::NoPen);
    // Each turn draws the same upward point and then rotates the painter by 90 degrees, giving
    // top, right, bottom and left. Even turns are orange, odd ones teal. At size 56 the tip lies
    // 26 pixels from the centre.
    for (int i = 0; i < 4; ++i) {
        QPainterPath point;
        point.moveTo(0, -size / 2.0 + 2);
        point.lineTo(size / 10.0, 0);
        point.lineTo(-size / 10.0, 0);
        point.closeSubpath();
        painter.setBrush(i % 2 ? QColor(26, 104, 112, 120) : QColor(230, 120, 30, 160));
        painter.drawPath(point);
        painter.rotate(90);
    }
    return image;
}

} // namespace

QVector<ThemeColourTable::Entry> ProductTheme::colours()
{
    // White text (100) stays readable on every background changed here.
    return {
        {70, QColor(26, 104, 112), "buttons, selected menu items"},
        {103, QColor(22, 72, 80, 48), "header areas"},
        {140, QColor(36, 112, 122), nullptr},
        {141, QColor(22, 88, 98), nullptr},
        {290, QColor(20, 70, 80), "main top bar"},
        {291, QColor(12, 48, 56), nullptr},
    };
}

QByteArray ProductTheme::colourTable()
{
    return ThemeColourTable::text(colours(), ThemeColourTable::LineEnd::CrLf);
}

bool ProductTheme::writeColourTable(const QString &path, QString *error)
{
    // Entries and line end must match those in colourTable(), so that the file and the text in
    // memory agree.
    return ThemeColourTable::write(path, colours(), ThemeColourTable::LineEnd::CrLf, error);
}

QSize ProductTheme::skinSize()
{
    return QSize(200, 160);
}

QVector<SkinFile::Layer> ProductTheme::skinLayers()
{
    // The far corners follow the skin's size: 200 - 64 = 136 and 160 - 64 = 96. The rose's
    // position is a literal, centred by (200 - 56) / 2 = 72 and (160 - 56) / 2 = 52, so a new skin
    // size needs a new position there.
    const int size = 64;
    const int right = skinSize().width() - size;
    const int bottom = skinSize().height() - size;
    return {
        {QStringLiteral("Band"), band(QSize(skinSize().width(), 24)), QPoint(0, 0)},
        {QStringLiteral("Compass"), rose(56), QPoint(72, 52)},
        {QStringLiteral("CornerTopLeft"), SkinFile::cornerMark(size, kThemeAccent, 0), QPoint(0, 0)},
        {QStringLiteral("CornerTopRight"), SkinFile::cornerMark(size, kThemeAccent, 90), QPoint(right, 0)},
        {QStringLiteral("CornerBottomLeft"), SkinFile::cornerMark(size, kThemeAccent, 270), QPoint(0, bottom)},
        {QStringLiteral("CornerBottomRight"), SkinFile::cornerMark(size, kThemeAccent, 180), QPoint(right, bottom)},
    };
}

bool ProductTheme::writeSkin(const QString &path, QString *error)
{
    return SkinFile::write(path, skinSize(), skinLayers(), error);
}

QImage ProductTheme::barLogo()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(36);
    font.setBold(true);
    QPainterPath text;
    text.addText(0, 0, font, productName());
    const QRectF box = text.boundingRect();
    QImage image(int(box.width()) + 24, 60, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // The path's box starts at the ink, not at 0, and is measured from the baseline; this shift
    // puts the ink 12 pixels from the left and centres it vertically. A box 400.6 wide gives an
    // image 424 wide and leaves 11.4 on the right, enough for the outline, which reaches 1.25
    // beyond the glyphs.
    text.translate(12 - box.left(), image.height() / 2.0 - box.center().y());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(12, 48, 56), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(kLight);
    painter.drawPath(text);
    return image;
}

bool ProductTheme::writeBarLogo(const QString &path, QString *error)
{
    if (!barLogo().save(path, "PNG")) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}
