/*
 * Builds the satellite, night and season maps as a stack of picture layers. render() loads the
 * textures cut to the window, blends day and night for a season, adds hill shading to the day map,
 * and lays borders and place names on top. Sizes of lines, halos and shading are given for a world
 * 8192 pixels wide and multiplied by one scale, so smaller maps keep their proportions. A region,
 * when set, replaces the window, id, title and size, while the kind still decides which textures
 * are used.
 */
#include "WorldImageryMap.h"

#include "DayNightBlend.h"
#include "EquirectangularProjection.h"
#include "GeoData.h"
#include "MapLabeller.h"
#include "OceanGapFill.h"
#include "PlaceLabels.h"
#include "PoliticalLayers.h"
#include "ReliefShading.h"
#include "SampleInputs.h"
#include "VectorMapPainter.h"

#include <QImageReader>

namespace {

constexpr int kImageryFullWidth = 8192;
// Slope factor of the hill shading at full size; smaller pictures have steeper steps
// between neighbouring pixels and get a smaller factor.
constexpr double kExaggeration = 0.22;

// The picture of the earth at `path`, cut to the window and scaled to the size. The day
// picture's strip without data is filled first (`fillGaps`).
bool loadTexture(const QString &path, const QRectF &window, const QSize &size, bool fillGaps, QImage *image,
                 QString *error)
{
    QImageReader reader(path);
    QImage texture = reader.read();
    if (texture.isNull()) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, reader.errorString());
        return false;
    }
    // Has to come before the cut, while the texture still covers the whole earth.
    if (fillGaps)
        OceanGapFill::fill(&texture);
    *image = EquirectangularProjection::cut(texture, window)
                 .convertToFormat(QImage::Format_RGB32)
                 .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return true;
}

} // namespace

QString WorldImageryMap::seasonLabel(int season)
{
    static const char *const labels[kSeasons] = { "21. März", "21. Juni", "23. September", "21. Dezember" };
    // An index outside 0 to 3 gives an empty label here, whereas seasonDayOfYear() moves it to the
    // nearest season.
    return season >= 0 && season < kSeasons ? QString::fromUtf8(labels[season]) : QString();
}

int WorldImageryMap::seasonDayOfYear(int season)
{
    // 21 March, 21 June, 23 September, 21 December of a common year.
    static const int days[kSeasons] = { 80, 172, 266, 355 };
    return days[std::max(0, std::min(kSeasons - 1, season))];
}

QRectF WorldImageryMap::window() const
{
    return mRegion ? mRegion->window : EquirectangularProjection::wholeEarth();
}

QString WorldImageryMap::id() const
{
    // The kind plays no part in a region's id, so a day and a night map of the same area need
    // regions with different ids.
    if (mRegion)
        return mRegion->id;
    switch (mKind) {
    case Day:
        return QStringLiteral("570310_012_01_01");
    case Night:
        return QStringLiteral("570310_012_01_02");
    default:
        // The season counts from 0 and the suffix from 1, padded to two digits: season 0 ends in
        // "_01", season 3 in "_04".
        return QStringLiteral("%1_%2").arg(seasonsBaseId()).arg(mSeason + 1, 2, 10, QLatin1Char('0'));
    }
}

QString WorldImageryMap::title() const
{
    if (mRegion)
        return mRegion->title;
    switch (mKind) {
    case Day:
        return QStringLiteral("Welt – physisch");
    case Night:
        return QStringLiteral("Welt – Erde bei Nacht");
    default:
        return QStringLiteral("Tag und Nacht im Jahreslauf");
    }
}

QSize WorldImageryMap::size(bool small) const
{
    if (mRegion)
        return mRegion->size(small);
    // Twice as wide as high, since 360 degrees of longitude face 180 of latitude; a degree then
    // has the same length both ways.
    return small ? QSize(1024, 512) : QSize(kImageryFullWidth, kImageryFullWidth / 2);
}

std::unique_ptr<MapProjection> WorldImageryMap::mapProjection(const QSize &size) const
{
    // Takes the same window as render(), so positions computed with this projection match the
    // drawn picture of the same size.
    return std::make_unique<EquirectangularProjection>(size, window());
}

int WorldImageryMap::scaleKm() const
{
    return mRegion ? 500 : 1000;
}

bool WorldImageryMap::render(const GeoData &data, const SampleInputs &inputs, const QSize &size,
                             RenderedMap *map, QString *error) const
{
    // A region is measured by its worldWidth() and not by the width of its own picture, so that
    // its lines and names are sized by map scale. A world picture 1024 pixels wide has the scale
    // 0.125.
    const double worldWidth = mRegion ? mRegion->worldWidth(size) : size.width();
    const qreal scale = worldWidth / kImageryFullWidth;
    const EquirectangularProjection projection(size, window());
    // A region chooses its areas by areaWindow(), separately from the window that the picture is
    // cut to.
    const VectorMapPainter areas(data.world, GeoData::countries(data.world), projection,
                                 mRegion ? mRegion->areaWindow() : window());

    QImage base;
    if (mKind == Seasons) {
        QImage day;
        QImage night;
        // The night texture is read only when the day texture succeeded, so the error is that of
        // the first failure. Both come back in the same size and format, ready for blending.
        if (!loadTexture(inputs.dayTexture(), window(), size, true, &day, error)
            || !loadTexture(inputs.cityLights(), window(), size, false, &night, error))
            return false;
        base = DayNightBlend::blend(day, night, seasonDayOfYear(mSeason));
    } else if (!loadTexture(mKind == Day ? inputs.dayTexture() : inputs.cityLights(), window(), size, mKind == Day,
                            &base, error)) {
        return false;
    }

    PoliticalLayers::LineStyle lineStyle;
    lineStyle.border = mKind != Night ? QColor(160, 40, 40, 200) : QColor(150, 150, 200, 120);
    // The lower limit keeps borders visible on small maps: at scale 0.125 the product would be 0.2
    // pixels, so 0.5 is used.
    lineStyle.borderWidth = std::max<qreal>(0.5, 1.6 * scale);
    // Transparent and without width: this map shows borders only and leaves the coast to the
    // photograph.
    lineStyle.coast = Qt::transparent;
    lineStyle.coastWidth = 0;

    MapLabeller labeller(size);
    PlaceLabels::labelWorld(&labeller, data.places, projection, scale);

    const QString baseKey = mKind == Day ? QStringLiteral("bild")
        : mKind == Night                 ? QStringLiteral("nach")
                                         : QStringLiteral("tagn");
    const QString baseTitle = mKind == Day ? QStringLiteral("Satellitenbild")
        : mKind == Night                   ? QStringLiteral("Lichter der Nacht")
                                           : QStringLiteral("Tag und Nacht");
    map->layers.append({MapLayer::Base, baseKey, false, baseTitle, base, QColor()});
    if (mKind == Day) {
        // The level follows worldWidth too, so a region asks for the level of a world map at its
        // own scale.
        const QImage elevation =
            ReliefShading::elevation(inputs.elevationLevel(ReliefShading::levelFor(int(worldWidth))), error);
        // The base layer is already in the map at this point, so a caller must not use the map
        // after a false result.
        if (elevation.isNull())
            return false;
        // The elevation is cut to the same window as the base picture, so that the shading lies
        // exactly over it. The last number is rounded from the scale but kept at 1 or more: 2 at
        // full size, 1 at scale 0.125.
        map->layers.append({MapLayer::Shading, QStringLiteral("schu"), false, QStringLiteral("Schummerung"),
                            ReliefShading::shade(EquirectangularProjection::cut(elevation, window()), size,
                                                 kExaggeration * scale, std::max(1, qRound(2 * scale))),
                            QColor()});
    }
    map->layers.append({MapLayer::Lines, QStringLiteral("gren"), false, QStringLiteral("Grenzen"),
                        PoliticalLayers::paintLines(areas, projection, lineStyle), QColor()});
    // Names on a photograph need a halo, which a single-colour text layer cannot carry:
    // they come as a layer with alpha.
    const QColor text = mKind != Night ? QColor(255, 255, 255) : QColor(250, 236, 170);
    map->symbols = {{QStringLiteral("border"), lineStyle.border}, {QStringLiteral("labels"), text}};
    // The halo is 3 pixels at full size (2.5 rounded up) and never less than 1.
    map->layers.append({MapLayer::Lines, QStringLiteral("orte"), true, QStringLiteral("Orte Beschriftung"),
                        labeller.withHalo(text, QColor(0, 0, 0, 150), std::max(1, qRound(2.5 * scale))),
                        QColor()});
    return true;
}
