/*
 * Produces the attribution data and the logo for the globe and stores both under a root folder.
 * The XML is a constant and the logo is drawn by code, so neither needs an input file. Writing
 * encodes the logo in memory first and then puts both results through the same loop, which creates
 * the folder, writes the file and stops at the first failure.
 */
#include "GlobeAttribution.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QFileInfo>
#include <QSaveFile>

QByteArray GlobeAttribution::areaXml()
{
    // Rectangles as the service writes them: left/right longitudes, top/bottom latitudes.
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<copyrights>\n"
        "  <areas>\n"
        "    <area name=\"welt\">\n"
        "      <geoRect left=\"-180\" top=\"-90\" right=\"180\" bottom=\"90\"/>\n"
        "    </area>\n"
        "    <area name=\"europa\">\n"
        "      <geoRect left=\"-25\" top=\"34\" right=\"45\" bottom=\"72\"/>\n"
        "    </area>\n"
        "    <area name=\"deutschland\">\n"
        "      <geoRect left=\"5.8\" top=\"47.2\" right=\"15.1\" bottom=\"55.1\"/>\n"
        "    </area>\n"
        "  </areas>\n"
        "  <schemes>\n"
        "    <scheme name=\"normal\">\n"
        "      <copyright area=\"welt\" zoomMin=\"0\" zoomMax=\"20\">Satellitenbild: NASA Blue Marble (gemeinfrei, marble-qt-data)</copyright>\n"
        "      <copyright area=\"europa\" zoomMin=\"3\" zoomMax=\"20\">Grenzen: Natural Earth (gemeinfrei)</copyright>\n"
        "      <copyright area=\"deutschland\" zoomMin=\"5\" zoomMax=\"20\">Orte: GeoNames (CC BY 4.0)</copyright>\n"
        "    </scheme>\n"
        "    <scheme name=\"hybrid\">\n"
        "      <copyright area=\"welt\" zoomMin=\"0\" zoomMax=\"20\">Satellitenbild mit Beschriftung: NASA Blue Marble, GeoNames</copyright>\n"
        "    </scheme>\n"
        "  </schemes>\n"
        "</copyrights>\n");
}

QImage GlobeAttribution::logo()
{
    // A globe with its graticule and three bars beside it, white on transparent: no font,
    // so the picture is the same on every machine.
    QImage image(1024, 256, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so without this fill the background would be random
    // instead of transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor white(255, 255, 255, 235);
    painter.setPen(QPen(white, 12));
    painter.setBrush(QColor(40, 110, 180, 200));
    const QRectF globe(24, 24, 208, 208);
    painter.drawEllipse(globe);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(white, 6));
    // Moving both sides in by 60 leaves an ellipse 208 - 120 = 88 wide at full height, which reads
    // as a pair of meridians.
    painter.drawEllipse(globe.adjusted(60, 0, -60, 0));
    painter.drawLine(QPointF(globe.left(), globe.center().y()), QPointF(globe.right(), globe.center().y()));
    painter.drawLine(QPointF(globe.center().x(), globe.top()), QPointF(globe.center().x(), globe.bottom()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(white);
    const int widths[] = {700, 560, 420};
    // The bars start at y = 48, 112 and 176. The last ends at 212 and the widest at x = 280 + 700
    // = 980, so all fit into 1024 x 256.
    for (int i = 0; i < 3; ++i)
        painter.drawRoundedRect(QRectF(280, 48 + i * 64, widths[i], 36), 18, 18);
    painter.end();
    return image;
}

bool GlobeAttribution::write(const QDir &root, QString *error)
{
    QByteArray png;
    {
        // The inner block closes the buffer before its bytes are used.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logo().save(&buffer, "PNG");
    }
    const std::pair<QString, QByteArray> files[] = {{areaFile(), areaXml()}, {logoFile(), png}};
    for (const auto &file : files) {
        const QString path = root.filePath(file.first);
        if (!root.mkpath(QFileInfo(path).path())) {
            *error = QStringLiteral("cannot create the folder of %1").arg(path);
            return false;
        }
        // QSaveFile writes to a temporary file and replaces the target only in commit(), so a
        // failed write leaves an existing file as it was. A first file already committed stays
        // even if the second one fails.
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(file.second) != file.second.size() || !out.commit()) {
            *error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
    }
    return true;
}
