/*
 * Draws small pictures with QPainter and stores them as PNG files below a given root. write()
 * drives everything: it creates the folder, then for each index asks one method for the file name
 * and another for the image, and hands both to Save. The tab pictures come from a table of drawing
 * functions, the swatches from a table of names and colour arrays, so the index alone ties a name
 * to its picture. No state is kept between calls.
 */
#include "GlobeToolIcons.h"

#include "NColors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

namespace {

const QColor kInk(Qt::white);
const QColor kRim(0, 40, 80);
const QColor kIconAccent(250, 200, 0);

// The position is the page number and must agree with kDraw in tabIcon(), or a picture is stored
// under another one's name.
const char *const kTabNames[GlobeToolIcons::kTabCount] = {"01_cursor.png", "02_stift.png", "03_messen.png",
                                                          "04_text.png", "05_objekte.png", "06_papierkorb.png"};

struct Swatch {
    const char *name;
    // Points to four floats, red, green, blue and alpha from 0 to 1, which swatchColor() passes to
    // QColor::fromRgbF.
    const float *rgba;
};
const Swatch kSwatches[GlobeToolIcons::kColorCount] = {
    {"color_blue.png", NColors::Blau},     {"color_red.png", NColors::Rot},         {"color_green.png", NColors::Gruen},
    {"color_yellow.png", NColors::Gelb},   {"color_orange.png", NColors::Orange},   {"color_magenta.png", NColors::Magenta},
    {"color_cyan.png", NColors::Cyan},     {"color_black.png", NColors::Schwarz},   {"color_white.png", NColors::Weiss},
};

// Fills `shape` with `fill` inside a dark rim, so it reads on the blue tabs and on grey ones.
void Draw(QPainter &p, const QPainterPath &shape, const QColor &fill)
{
    // The pen is centred on the outline, so the rim reaches 0.8 beyond the shape; points closer
    // than that to the picture's edge lose part of it.
    p.setPen(QPen(kRim, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(shape);
}

QPainterPath Polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QVector<QPointF>(points)));
    path.closeSubpath();
    return path;
}

void Cursor(QPainter &p)
{
    Draw(p, Polygon({{7, 3}, {7, 21}, {11.5, 17}, {14.5, 24}, {17.5, 22.7}, {14.6, 16}, {20.5, 16}}), kInk);
}

void Pen(QPainter &p)
{
    // A pencil lying from the bottom left to the top right.
    p.save();
    p.translate(13.5, 13.5);
    // Negative angles turn anticlockwise on screen. The tip at (-12, 0) lands near (5, 22), at the
    // bottom left.
    p.rotate(-45);
    Draw(p, Polygon({{-6, -3.2}, {8, -3.2}, {8, 3.2}, {-6, 3.2}}), kIconAccent);
    Draw(p, Polygon({{8, -3.2}, {11.5, -3.2}, {11.5, 3.2}, {8, 3.2}}), kInk);
    Draw(p, Polygon({{-6, -3.2}, {-12, 0}, {-6, 3.2}}), kInk);
    Draw(p, Polygon({{-10, -1}, {-12, 0}, {-10, 1}}), kRim);
    p.restore();
}

void Ruler(QPainter &p)
{
    p.save();
    p.translate(13.5, 13.5);
    p.rotate(-30);
    Draw(p, Polygon({{-12, -4}, {12, -4}, {12, 4}, {-12, 4}}), kIconAccent);
    // Draw() leaves its own wider pen set, so the pen for the marks has to be chosen after it.
    p.setPen(QPen(kRim, 1.2));
    for (int i = 0; i < 7; ++i) {
        // The marks run from -9 to 9 in steps of 3, which leaves 3 units free at each end; the
        // even ones are longer.
        const qreal x = -9 + 3 * i;
        p.drawLine(QPointF(x, -4), QPointF(x, i % 2 ? -1.5 : 0.5));
    }
    p.restore();
}

void Text(QPainter &p)
{
    Draw(p, Polygon({{5, 4}, {22, 4}, {22, 9}, {20, 9}, {19, 7}, {15.5, 7}, {15.5, 21}, {18, 22}, {18, 24},
                     {9, 24}, {9, 22}, {11.5, 21}, {11.5, 7}, {8, 7}, {7, 9}, {5, 9}}),
         kInk);
}

void Cube(QPainter &p)
{
    const QPointF top(13.5, 3), left(4, 8), right(23, 8), centre(13.5, 13), bottomLeft(4, 19), bottomRight(23, 19),
        bottom(13.5, 24);
    Draw(p, Polygon({top, right, centre, left}), kInk);
    Draw(p, Polygon({left, centre, bottom, bottomLeft}), kIconAccent);
    Draw(p, Polygon({centre, right, bottomRight, bottom}), QColor(200, 150, 0));
}

void Wastebasket(QPainter &p)
{
    Draw(p, Polygon({{11, 2.5}, {16, 2.5}, {16, 5}, {11, 5}}), kInk);
    Draw(p, Polygon({{4, 5}, {23, 5}, {23, 8}, {4, 8}}), kInk);
    Draw(p, Polygon({{6, 9}, {21, 9}, {19.5, 25}, {7.5, 25}}), kInk);
    p.setPen(QPen(kRim, 1.4, Qt::SolidLine, Qt::RoundCap));
    for (qreal x : {10.5, 13.5, 16.5})
        p.drawLine(QPointF(x, 12), QPointF(x, 22));
}

bool Save(const QImage &picture, const QString &path, QString *error)
{
    // The format is named outright, so it does not depend on the path's suffix. The error text is
    // set only on failure.
    if (!picture.save(path, "PNG")) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

} // namespace

QString GlobeToolIcons::tabIconName(int page)
{
    return QLatin1String(kTabNames[page]);
}

// The page must lie between 0 and kTabCount - 1, since it indexes the table directly.
QImage GlobeToolIcons::tabIcon(int page)
{
    QImage picture(27, 27, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it must be cleared before shapes are blended onto it.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    void (*const kDraw[kTabCount])(QPainter &) = {Cursor, Pen, Ruler, Text, Cube, Wastebasket};
    kDraw[page](p);
    return picture;
}

QString GlobeToolIcons::swatchName(int index)
{
    return QLatin1String(kSwatches[index].name);
}

QColor GlobeToolIcons::swatchColor(int index)
{
    const float *rgba = kSwatches[index].rgba;
    return QColor::fromRgbF(rgba[0], rgba[1], rgba[2], rgba[3]);
}

QImage GlobeToolIcons::swatch(int index)
{
    QImage picture(56, 14, QImage::Format_ARGB32);
    picture.fill(QColor(110, 110, 110));
    QPainter p(&picture);
    // Shrinking by one pixel on each side gives 54 x 12 and leaves the grey as a rim.
    p.fillRect(picture.rect().adjusted(1, 1, -1, -1), swatchColor(index));
    return picture;
}

bool GlobeToolIcons::write(const QDir &root, QString *error)
{
    // mkpath also makes missing parents and succeeds when the folder exists, so write() can be
    // repeated.
    if (!root.mkpath(folder())) {
        *error = QStringLiteral("cannot create %1").arg(root.filePath(folder()));
        return false;
    }
    const QDir dir(root.filePath(folder()));
    for (int page = 0; page < kTabCount; ++page) {
        // The first failure ends the run; pictures stored before it stay on disk.
        if (!Save(tabIcon(page), dir.filePath(tabIconName(page)), error))
            return false;
    }
    for (int index = 0; index < kColorCount; ++index) {
        if (!Save(swatch(index), dir.filePath(swatchName(index)), error))
            return false;
    }
    return true;
}
