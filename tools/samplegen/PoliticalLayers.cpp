/*
 * Draws a political map as separate parts: paintAreas() gives the filled base, paintLines() a
 * transparent picture to lay over it, and labelCountries() passes the names to the labeller.
 * Coasts and borders are told apart by how many areas use an arc: one means coast, two or more
 * mean border. The methods share no state, so the caller has to pass a painter, size and
 * projection that belong together, or the layers will not line up.
 */
#include "PoliticalLayers.h"

#include "GermanNames.h"
#include "GraphColouring.h"
#include "MapLabeller.h"
#include "MapProjection.h"
#include "Topology.h"
#include "VectorMapPainter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

QVector<QColor> PoliticalLayers::pastelPalette()
{
    return {QColor(250, 224, 160), QColor(200, 228, 170), QColor(245, 192, 192),
            QColor(214, 200, 234), QColor(250, 206, 164), QColor(236, 236, 168),
            QColor(222, 204, 186), QColor(196, 226, 204)};
}

QImage PoliticalLayers::paintAreas(const VectorMapPainter &areas, const QSize &size,
                                   const AreaStyle &style, QHash<QString, QColor> *fills)
{
    // Features that are not shown are included too, so that colour number i belongs to feature i.
    QVector<TopoFeature> features;
    for (int i = 0; i < areas.featureCount(); ++i)
        features.append(areas.feature(i));
    const QVector<int> colours = GraphColouring::colour(Topology::neighbours(features));

    QImage image(size, QImage::Format_RGB32);
    image.fill(style.sea);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Antialiased edges cover their pixels only in part, so a seam between two countries lets
    // through what lies beneath; this first pass makes that the land colour.
    for (int i = 0; i < areas.featureCount(); ++i)
        areas.fill(&painter, i, style.land);
    for (int i = 0; i < areas.featureCount(); ++i) {
        if (!areas.isShown(i))
            continue;
        const QString &name = areas.feature(i).name;
        // With the eight pastel colours, number 9 takes entry 9 % 8 = 1. The fallback is worked
        // out even for names with a fixed colour, so the palette must never be empty.
        const QColor colour = style.fixed.value(name, style.palette.at(colours.at(i) % style.palette.size()));
        areas.fill(&painter, i, colour);
        fills->insert(name, colour);
    }
    return image;
}

QImage PoliticalLayers::paintLines(const VectorMapPainter &areas, const MapProjection &projection,
                                   const LineStyle &style)
{
    QImage image(projection.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);

    if (style.graticuleStep > 0) {
        painter.setPen(QPen(style.graticule, style.graticuleWidth));
        // The window is in degrees, with latitude growing from top() to bottom(), so top() is the
        // southern edge.
        const QRectF &window = style.graticuleWindow;
        const double step = style.graticuleStep;
        const double fine = 0.25; // degrees between the points of one line
        // Starts at the first multiple of the step inside the window: a left edge of 5.5 with step
        // 2 gives ceil(2.75) * 2 = 6.
        for (double lon = std::ceil(window.left() / step) * step; lon <= window.right(); lon += step) {
            QPolygonF line;
            for (double lat = window.top(); lat <= window.bottom() + 1e-9; lat += fine)
                line.append(projection.toPixel(lon, lat));
            painter.drawPolyline(line);
        }
        for (double lat = std::ceil(window.top() / step) * step; lat <= window.bottom(); lat += step) {
            QPolygonF line;
            for (double lon = window.left(); lon <= window.right() + 1e-9; lon += fine)
                line.append(projection.toPixel(lon, lat));
            painter.drawPolyline(line);
        }
    }

    // Qt draws a pen of width 0 as a one-pixel line, so a width of 0 must be caught here to mean
    // no line.
    if (style.coast.alpha() > 0 && style.coastWidth > 0) {
        QPen coast(style.coast, style.coastWidth);
        coast.setJoinStyle(Qt::RoundJoin);
        coast.setCapStyle(Qt::RoundCap);
        painter.setPen(coast);
        areas.strokeArcs(&painter, [](int uses) { return uses == 1; });
    }
    if (style.border.alpha() > 0 && style.borderWidth > 0) {
        QPen border(style.border, style.borderWidth);
        border.setJoinStyle(Qt::RoundJoin);
        border.setCapStyle(Qt::RoundCap);
        painter.setPen(border);
        areas.strokeArcs(&painter, [](int uses) { return uses >= 2; });
    }
    return image;
}

void PoliticalLayers::labelCountries(MapLabeller *labeller, const VectorMapPainter &areas,
                                     const QVector<QFont> &fonts)
{
    QVector<QPainterPath> polygons(areas.featureCount());
    // Areas that are not shown keep size 0 and an empty polygon, which the last loop skips.
    QVector<double> sizes(areas.featureCount(), 0);
    for (int i = 0; i < areas.featureCount(); ++i) {
        if (!areas.isShown(i))
            continue;
        polygons[i] = areas.mainPolygon(i);
        const QRectF bounds = polygons.at(i).boundingRect();
        // The bounding box stands in for the true area: a main polygon 300 wide and 200 high
        // counts as 60,000, however much of the box it fills.
        sizes[i] = bounds.width() * bounds.height();
    }
    QVector<int> order(areas.featureCount());
    // Sorts indices instead of the polygons, so each index still fits the feature and its polygon;
    // equal sizes keep the feature order.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return sizes.at(a) > sizes.at(b); });
    for (int i : order) {
        if (polygons.at(i).isEmpty())
            continue;
        const TopoFeature &feature = areas.feature(i);
        labeller->placeArea(polygons.at(i), GermanNames::country(feature.id, feature.name).toUpper(), fonts);
    }
}
