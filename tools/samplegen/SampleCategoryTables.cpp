/*
 * Turns two fixed sets of rows into three tab-separated text files and draws one PNG for every row
 * beside them. write() drives it: tableText() renders the tables first, then icon() paints each
 * row, taking its land from outline() or falling back to drawGlobe(). The row's icon name ties the
 * two halves together, being both the first column of the table and the base name of the PNG. Both
 * sets share one folder, so a name may occur in only one of them, or the later picture replaces
 * the earlier.
 */
#include "SampleCategoryTables.h"

#include "GeoData.h"
#include "SampleFiles.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

#include <cmath>

namespace {

using SampleFiles::saveBytes;
constexpr int kIconSize = 48;

// A land outline of the features whose first point lies in the lon/lat box, in an
// equirectangular projection around the box's middle latitude.
QPainterPath outline(const Topology &topology, const QRectF &box, const QString &onlyId)
{
    // A degree of longitude is shorter than one of latitude away from the equator. For the Germany
    // box the middle is 51.5°, the cosine about 0.62, so its 11 degrees of width become about 6.8
    // units against 9 of height.
    const double shrink = std::cos((box.top() + box.bottom()) / 2 * M_PI / 180);
    QPainterPath path;
    // Polygons that overlap and run in the same direction stay filled; the default odd-even rule
    // would cut a hole there.
    path.setFillRule(Qt::WindingFill);
    for (const TopoFeature &feature : GeoData::countries(topology)) {
        // An empty id lets every feature through.
        if (!onlyId.isEmpty() && feature.id != onlyId)
            continue;
        for (const TopoPolygon &polygon : feature.polygons) {
            if (polygon.rings.isEmpty())
                continue;
            // Just the first ring of a polygon is drawn, so areas that further rings would cut out
            // stay filled.
            const QVector<QPointF> ring = topology.ringPoints(polygon.rings.first());
            // The first point decides for the whole polygon: one that starts inside is kept even
            // where it leaves the box, and one that starts outside is dropped even if it reaches
            // in.
            if (ring.isEmpty() || !box.contains(ring.first()))
                continue;
            QPolygonF shape;
            // Latitude grows northwards but y grows downwards in the image, hence the minus sign.
            for (const QPointF &p : ring)
                shape << QPointF(p.x() * shrink, -p.y());
            path.addPolygon(shape);
            // addPolygon() leaves the subpath open; closing it makes the pen draw the last edge
            // too.
            path.closeSubpath();
        }
    }
    return path;
}

void drawGlobe(QPainter &p, const QColor &colour)
{
    const QRectF disc(4, 4, kIconSize - 8, kIconSize - 8);
    p.setPen(QPen(colour.darker(150), 2));
    p.setBrush(colour.lighter(160));
    p.drawEllipse(disc);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, 1.5));
    // With the disc 40 pixels wide this takes 10 off each side, leaving a meridian ellipse 20 wide
    // and 40 high.
    p.drawEllipse(disc.adjusted(disc.width() / 4, 0, -disc.width() / 4, 0));
    p.drawLine(QPointF(disc.center().x(), disc.top()), QPointF(disc.center().x(), disc.bottom()));
    p.drawLine(QPointF(disc.left(), disc.center().y()), QPointF(disc.right(), disc.center().y()));
}

QString tableText(const QVector<SampleCategoryTables::Row> &rows, bool english)
{
    QString text = english ? QStringLiteral("# icon\tcolour\ttext\tgroup number\n")
                           : QStringLiteral("# Symbol\tFarbe\tText\tNummer\n");
    for (const SampleCategoryTables::Row &row : rows) {
        // The first "vz_welt" row gives "vz_welt", "40,120,200", "Welt" and "0". Since the arg()
        // calls are chained, an icon name or text must not contain a percent sign followed by a
        // digit, or a later call would fill it in.
        text += QStringLiteral("%1\t%2,%3,%4\t%5\t%6\n")
                    .arg(row.icon)
                    .arg(row.colour.red())
                    .arg(row.colour.green())
                    .arg(row.colour.blue())
                    .arg(english ? row.textEn : row.text)
                    .arg(row.number);
    }
    return text;
}

} // namespace

QVector<SampleCategoryTables::Row> SampleCategoryTables::indexCategories()
{
    // Numbered in file order, so the list shows them as written: the catalogue's main
    // themes in the order of their first map, then "Ozeane", which no map uses and which
    // shows faded.
    return {
        {QStringLiteral("vz_welt"), QColor(40, 120, 200), QStringLiteral("Welt"), QStringLiteral("World"), 0, Globe},
        {QStringLiteral("vz_deutschland"), QColor(210, 90, 40), QStringLiteral("Deutschland"),
         QStringLiteral("Germany"), 1, Germany},
        {QStringLiteral("vz_europa"), QColor(60, 150, 90), QStringLiteral("Europa"), QStringLiteral("Europe"), 2,
         Europe},
        {QStringLiteral("vz_kontinente"), QColor(150, 110, 40), QStringLiteral("Kontinente"),
         QStringLiteral("Continents"), 3, Globe},
        {QStringLiteral("vz_nacht"), QColor(40, 40, 110), QStringLiteral("Erde bei Nacht"),
         QStringLiteral("Earth at night"), 4, Globe},
        {QStringLiteral("vz_ozeane"), QColor(30, 150, 170), QStringLiteral("Ozeane"), QStringLiteral("Oceans"), 5,
         Globe},
    };
}

QVector<SampleCategoryTables::Row> SampleCategoryTables::subjectGroups()
{
    // The catalogue's table of contents files its maps under 1 "Die Erde", 2
    // "Deutschland", 3 "Länder und Großräume" and 4 "Die Erde bei Nacht" (a group without
    // subtopics); 5 has no maps.
    return {
        {QStringLiteral("sg_erde"), QColor(40, 120, 200), QStringLiteral("Die Erde"), QStringLiteral("The Earth"), 1,
         Globe},
        {QStringLiteral("sg_deutschland"), QColor(210, 90, 40), QStringLiteral("Deutschland"),
         QStringLiteral("Germany"), 2, Germany},
        {QStringLiteral("sg_grossraeume"), QColor(60, 150, 90), QStringLiteral("Länder und Großräume"),
         QStringLiteral("Countries and regions"), 3, Europe},
        {QStringLiteral("sg_nacht"), QColor(40, 40, 110), QStringLiteral("Die Erde bei Nacht"),
         QStringLiteral("The Earth at night"), 4, Globe},
        {QStringLiteral("sg_meere"), QColor(30, 150, 170), QStringLiteral("Meere und Polargebiete"),
         QStringLiteral("Oceans and polar regions"), 5, Globe},
    };
}

QImage SampleCategoryTables::icon(const Row &row, const GeoData &data)
{
    QImage image(kIconSize, kIconSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the background must be cleared before anything is
    // painted.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath land;
    if (row.picture == Germany)
        land = outline(data.detailed, QRectF(QPointF(5, 47), QPointF(16, 56)), QStringLiteral("276"));
    else if (row.picture == Europe)
        land = outline(data.world, QRectF(QPointF(-11, 35), QPointF(30, 60)), QString());
    // Empty for a Globe row, and also when the geodata has no matching polygon, so the row still
    // gets a picture.
    if (land.isEmpty()) {
        drawGlobe(p, row.colour);
        return image;
    }
    const QRectF bounds = land.boundingRect();
    const double room = kIconSize - 6;
    // The longer side fills 42 pixels, which leaves 3 at each edge: land of 6 by 9 units is scaled
    // by about 4.67 to 28 by 42.
    const double scale = room / std::max(bounds.width(), bounds.height());
    QTransform fit;
    // The last call acts on the points first: the land's centre moves to the origin, is scaled
    // there and then lands on the icon's centre.
    fit.translate(kIconSize / 2.0, kIconSize / 2.0);
    fit.scale(scale, scale);
    fit.translate(-bounds.center().x(), -bounds.center().y());
    p.setPen(QPen(row.colour.darker(160), 1.2));
    p.setBrush(row.colour);
    // The path is mapped instead of the painter, so the pen keeps its width of 1.2 pixels whatever
    // the scale.
    p.drawPath(fit.map(land));
    return image;
}

bool SampleCategoryTables::write(const QString &themeFolder, const GeoData &data, QString *error)
{
    const QDir folder(themeFolder);
    const QVector<Row> categories = indexCategories();
    const QVector<Row> groups = subjectGroups();
    // The first failure ends the chain, and files written before it stay in the folder.
    if (!saveBytes(folder.filePath(QStringLiteral("vz_titel.txt")), tableText(categories, false).toUtf8(), error)
        || !saveBytes(folder.filePath(QStringLiteral("sg_titel.txt")), tableText(groups, false).toUtf8(), error)
        || !saveBytes(folder.filePath(QStringLiteral("sg_titel_en.txt")), tableText(groups, true).toUtf8(), error))
        return false;
    for (const QVector<Row> *rows : {&categories, &groups}) {
        for (const Row &row : *rows) {
            const QString path = folder.filePath(row.icon + QStringLiteral(".png"));
            if (!icon(row, data).save(path, "PNG")) {
                *error = QStringLiteral("cannot write %1").arg(path);
                return false;
            }
        }
    }
    return true;
}
