/*
 * Draws the political map in three layers: coloured country areas, lines, and the names as text.
 * render() projects the countries once through a VectorMapPainter and gives that painter to the
 * area, line and label steps, so that they agree on the outlines. Widths and font sizes are given
 * for a world 8192 pixels wide and scaled from there. A region, when set, supplies the window, id,
 * title and size, and a finer graticule.
 */
#include "WorldPoliticalMap.h"

#include "CartoFonts.h"
#include "EquirectangularProjection.h"
#include "GeoData.h"
#include "MapLabeller.h"
#include "PlaceLabels.h"
#include "PoliticalLayers.h"
#include "VectorMapPainter.h"

namespace {

constexpr int kPoliticalFullWidth = 8192;

} // namespace

QString WorldPoliticalMap::id() const
{
    if (mRegion)
        return mRegion->id;
    return QStringLiteral("570310_010_01_01");
}

QString WorldPoliticalMap::title() const
{
    if (mRegion)
        return mRegion->title;
    return QStringLiteral("Welt – Staaten");
}

QSize WorldPoliticalMap::size(bool small) const
{
    if (mRegion)
        return mRegion->size(small);
    // Both sizes are 2 to 1, as 360 by 180 degrees require for equal steps in both directions.
    return small ? QSize(1024, 512) : QSize(kPoliticalFullWidth, kPoliticalFullWidth / 2);
}

std::unique_ptr<MapProjection> WorldPoliticalMap::mapProjection(const QSize &size) const
{
    // The window must be the one render() uses, or positions would not fit the drawn map.
    return std::make_unique<EquirectangularProjection>(
        size, mRegion ? mRegion->window : EquirectangularProjection::wholeEarth());
}

int WorldPoliticalMap::scaleKm() const
{
    return mRegion ? 500 : 1000;
}

QColor WorldPoliticalMap::sea()
{
    // The single source of the sea colour: render() uses it for the painted water and for the
    // colour recorded in the map.
    return QColor(176, 212, 238);
}

// Reads no input files, so the inputs and the error stay unused and the result is true in every
// case.
bool WorldPoliticalMap::render(const GeoData &data, const SampleInputs &, const QSize &size,
                               RenderedMap *map, QString *) const
{
    const qreal scale = (mRegion ? mRegion->worldWidth(size) : size.width()) / kPoliticalFullWidth;
    const QRectF window = mRegion ? mRegion->window : EquirectangularProjection::wholeEarth();
    const EquirectangularProjection projection(size, window);
    const VectorMapPainter areas(data.world, GeoData::countries(data.world), projection,
                                 mRegion ? mRegion->areaWindow() : window);

    PoliticalLayers::AreaStyle areaStyle;
    areaStyle.sea = sea();
    areaStyle.land = QColor(232, 224, 206);
    areaStyle.palette = PoliticalLayers::pastelPalette();
    areaStyle.fixed.insert(QStringLiteral("Antarctica"), QColor(246, 248, 250));

    PoliticalLayers::LineStyle lineStyle;
    lineStyle.border = QColor(118, 78, 108);
    // The lower limits take over on small maps: at scale 0.125 a border would be 0.275 pixels wide
    // and is drawn with 0.6.
    lineStyle.borderWidth = std::max<qreal>(0.6, 2.2 * scale);
    lineStyle.coast = QColor(62, 112, 166);
    lineStyle.coastWidth = std::max<qreal>(0.5, 1.6 * scale);
    lineStyle.graticule = QColor(110, 150, 196, 150);
    lineStyle.graticuleWidth = std::max<qreal>(0.5, 1.2 * scale);
    lineStyle.graticuleStep = mRegion ? 10 : 30;

    MapLabeller labeller(size);
    // Pixel sizes are those at full width; size 30 becomes 3.75 at scale 0.125.
    const auto countryFont = [scale](qreal pixelSize) { return CartoFonts::countryName(pixelSize * scale, 112); };
    PoliticalLayers::labelCountries(&labeller, areas, {countryFont(30), countryFont(24), countryFont(19), countryFont(15)});
    // Country and place names go into the same labeller, so both end up in the one text layer
    // below.
    PlaceLabels::labelWorld(&labeller, data.places, projection, scale);

    map->sea = areaStyle.sea;
    map->symbols = {{QStringLiteral("border"), lineStyle.border},
                    {QStringLiteral("coast"), lineStyle.coast},
                    {QStringLiteral("graticule"), lineStyle.graticule}};
    // Replaces whatever layers the map held. paintAreas() also receives map->fills to fill in
    // while the list is being built.
    map->layers = {
        {MapLayer::Base, QStringLiteral("staa"), false, QStringLiteral("Staaten"),
         PoliticalLayers::paintAreas(areas, size, areaStyle, &map->fills), QColor()},
        {MapLayer::Lines, QStringLiteral("gren"), false, QStringLiteral("Grenzen und Küsten"),
         PoliticalLayers::paintLines(areas, projection, lineStyle), QColor()},
        {MapLayer::Text, QStringLiteral("staa"), true, QStringLiteral("Staaten Beschriftung"),
         labeller.coverage(), QColor(28, 28, 28)},
    };
    return true;
}
