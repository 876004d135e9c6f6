/*
 * Draws the pictures of a dart game about places and hands each one over as a name, a pixel size
 * and a drawing function. Nothing is painted during the handover; the functions run later, once
 * the receiver has a painter. The target, its blinking faces and the arrow face share one board
 * drawing with different rims, and the flag frames are one drawing run at thirty phases.
 */
#include "GeoDartPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cmath>

namespace {

constexpr int kFlagFrames = 30;
const QSize kTargetSize(160, 160);
// Where the pole stands on the place, in the flag picture's pixels.
constexpr qreal kPoleX = 38;
constexpr qreal kPoleFoot = 218;

// Rings from the rim inwards, red and white by turns, the bull's eye red.
void dartboard(QPainter &p, QSize size, const QColor &rim)
{
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    // Half of the 6-pixel rim lies outside the ellipse, so the radius stops 4 short of the edge:
    // 76 in a 160 picture, with the rim reaching 79.
    const qreal outer = size.width() / 2.0 - 4;
    p.setPen(QPen(rim, 6));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, outer, outer);
    p.setPen(Qt::NoPen);
    const int rings = 5;
    for (int i = 0; i < rings; ++i) {
        // Each disc covers the middle of the larger one before it, so the order must run inwards.
        // For outer 76 the radii are 73, 58.4, 43.8, 29.2 and 14.6.
        const qreal r = (outer - 3) * (rings - i) / rings;
        p.setBrush(i % 2 ? QColor(Qt::white) : QColor(200, 30, 30));
        p.drawEllipse(centre, r, r);
    }
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.drawLine(QPointF(centre.x() - outer, centre.y()), QPointF(centre.x() + outer, centre.y()));
    p.drawLine(QPointF(centre.x(), centre.y() - outer), QPointF(centre.x(), centre.y() + outer));
}

void glow(QPainter &p, QSize size, const QColor &colour)
{
    QRadialGradient halo(QPointF(size.width() / 2.0, size.height() / 2.0), size.width() / 2.0);
    // The ring starts at 60 pixels from the middle of a 160 picture, peaks at 72 and is gone at
    // 80; past the last stop the corners stay clear.
    halo.setColorAt(0.75, Qt::transparent);
    halo.setColorAt(0.9, colour);
    halo.setColorAt(1.0, Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawRect(QRectF(QPointF(0, 0), size));
}

// The "go on" face: the board with a green arrow pointing right.
void weiter(QPainter &p, QSize size, const QColor &arrow)
{
    dartboard(p, size, QColor(40, 110, 40));
    const qreal w = size.width();
    QPainterPath shape;
    shape.moveTo(w * 0.25, w * 0.4);
    shape.lineTo(w * 0.55, w * 0.4);
    shape.lineTo(w * 0.55, w * 0.28);
    shape.lineTo(w * 0.8, w * 0.5);
    shape.lineTo(w * 0.55, w * 0.72);
    shape.lineTo(w * 0.55, w * 0.6);
    shape.lineTo(w * 0.25, w * 0.6);
    shape.closeSubpath();
    p.setPen(QPen(Qt::white, 4));
    p.setBrush(arrow);
    p.drawPath(shape);
}

void landscape(QPainter &p, QSize size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    QLinearGradient sky(0, 0, 0, h * 0.7);
    sky.setColorAt(0, QColor(70, 140, 215));
    sky.setColorAt(1, QColor(190, 225, 250));
    p.fillRect(QRectF(0, 0, w, h), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 90));
    p.drawEllipse(QPointF(w * 0.82, h * 0.2), h * 0.09, h * 0.09);
    const QColor hills[] = {QColor(120, 160, 110), QColor(80, 140, 70), QColor(50, 110, 50)};
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath ground;
        // Far layers come first so that nearer hills cover them. At a height of 600 the baselines
        // are 330, 402 and 474.
        const qreal base = h * (0.55 + 0.12 * layer);
        ground.moveTo(0, h);
        ground.lineTo(0, base);
        for (int x = 0; x <= 20; ++x) {
            const qreal px = w * x / 20.0;
            ground.lineTo(px, base - h * 0.06 * std::sin(x * 0.7 + layer * 1.9) - h * 0.03 * std::sin(x * 1.9));
        }
        ground.lineTo(w, h);
        ground.closeSubpath();
        p.setBrush(hills[layer]);
        p.drawPath(ground);
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(int(h * 0.16));
    font.setBold(true);
    QPainterPath title;
    title.addText(0, 0, font, QStringLiteral("GeoDart"));
    const QRectF box = title.boundingRect();
    // The text path starts at a baseline of 0, so its own box is measured and moved to the wanted
    // centre.
    title.translate(w / 2 - box.center().x(), h * 0.35 - box.center().y());
    p.setPen(QPen(QColor(30, 50, 90), 6));
    p.setBrush(Qt::white);
    p.drawPath(title);
}

// One frame of the flag: the cloth's wave moves on by a thirtieth of its period a frame.
void flagFrame(QPainter &p, QSize, int frame)
{
    // Frame 30 would equal frame 0, so the frames 0 to 29 repeat without a jump.
    const qreal phase = 2 * M_PI * frame / kFlagFrames;
    p.setPen(QPen(QColor(90, 70, 50), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(kPoleX, 20), QPointF(kPoleX, kPoleFoot));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 190, 40));
    p.drawEllipse(QPointF(kPoleX, 18), 7, 7);
    const qreal left = kPoleX + 3;
    const qreal length = 110;
    const qreal top = 28;
    const qreal height = 70;
    // The swing grows from 0 at the pole, where the cloth must stay attached, to 8 pixels at the
    // free end. In frame 5 that end is moved by about 6.9 pixels.
    const auto wave = [&](qreal x) { return 8 * (x - left) / length * std::sin(phase - 2 * M_PI * (x - left) / length); };
    QPainterPath cloth;
    cloth.moveTo(left, top);
    for (int i = 1; i <= 20; ++i) {
        const qreal x = left + length * i / 20.0;
        cloth.lineTo(x, top + wave(x));
    }
    for (int i = 20; i >= 0; --i) {
        const qreal x = left + length * i / 20.0;
        cloth.lineTo(x, top + height + wave(x));
    }
    cloth.closeSubpath();
    QLinearGradient shade(left, 0, left + length, 0);
    for (int i = 0; i <= 4; ++i)
        shade.setColorAt(i / 4.0, QColor(210, 30, 30).lighter(100 + int(25 * std::sin(phase - i * M_PI / 2))));
    p.setPen(QPen(QColor(120, 10, 10), 2));
    p.setBrush(shade);
    p.drawPath(cloth);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(QPointF(kPoleX, kPoleFoot), 14, 4);
}

} // namespace

void addGeoDartPictures(const std::function<void(const QString &, QSize, PlainDrawing)> &add)
{
    add(QStringLiteral("GeoDart_landscape"), QSize(1000, 600), landscape);
    add(QStringLiteral("geodart_zielscheibe"), kTargetSize,
        [](QPainter &p, QSize size) { dartboard(p, size, QColor(40, 40, 40)); });
    add(QStringLiteral("gz01_phase_01"), kTargetSize, [](QPainter &p, QSize size) {
        glow(p, size, QColor(255, 230, 0));
        dartboard(p, size, QColor(255, 200, 0));
    });
    add(QStringLiteral("gz01_phase_02"), kTargetSize,
        [](QPainter &p, QSize size) { dartboard(p, size, QColor(120, 120, 120)); });
    add(QStringLiteral("weiter_phase_01"), kTargetSize,
        [](QPainter &p, QSize size) { weiter(p, size, QColor(40, 180, 60)); });
    add(QStringLiteral("weiter_phase_02"), kTargetSize,
        [](QPainter &p, QSize size) { weiter(p, size, QColor(170, 230, 170)); });
    // The names run from fahne0000 to fahne0029, the number padded to two digits. The frame is
    // captured by value because the drawing runs after the loop has ended.
    for (int frame = 0; frame < kFlagFrames; ++frame)
        add(QStringLiteral("fahne00%1").arg(frame, 2, 10, QLatin1Char('0')), QSize(160, 240),
            [frame](QPainter &p, QSize size) { flagFrame(p, size, frame); });
}
