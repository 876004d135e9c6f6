/*
 * Draws two political maps centred on Germany with one rendering path; the frame chosen at
 * construction selects the id, title, pixel size, projection extent and line scale. Rendering
 * builds the projection first, then paints areas, borders and labels through it, so that the three
 * layers lie exactly on each other. The base and line layers are finished colour pictures, while
 * the text layer is a coverage mask with a single colour. The class holds no state besides the
 * frame.
 */
#include "GermanyMap.h"

#include "CartoFonts.h"
#include "GeoData.h"
#include "MapLabeller.h"
#include "PlaceLabels.h"
#include "PoliticalLayers.h"
#include "VectorMapPainter.h"

namespace {

// Also the width at which pen widths and font sizes of the Cities frame apply unscaled; render()
// divides by it.
constexpr int kGermanyFullWidth = 4096;
// The shown part of the projected plane, in kilometres from the origin (51° N, 10°30' E).
constexpr double kFrameLeftKm = -560;
// The top edge lies 640 km north of the origin. Only the width of the frame is given; with equal
// scale on both axes, 4096 x 4480 pixels make it 1120 * 4480 / 4096 = 1225 km high.
constexpr double kFrameTopKm = 640;
constexpr double kFrameWidthKm = 1120;
// The neighbours' map: from the Pyrenees' latitude to southern Sweden, from Brittany to
// the Baltic states, at half the cities map's width in pixels.
constexpr int kNeighboursFullWidth = 2048;
constexpr double kNeighboursLeftKm = -1150;
constexpr double kNeighboursTopKm = 1050;
// 2300 km on 2048 pixels is about 1.12 km per pixel, against 0.27 km on the full cities map.
constexpr double kNeighboursWidthKm = 2300;

// Averages each channel with a light warm grey, using integer division: a red of 100 becomes (100
// + 236) / 2 = 168. The result is always opaque, because the alpha of the input is not carried
// over.
QColor muted(const QColor &colour)
{
    return QColor((colour.red() + 236) / 2, (colour.green() + 234) / 2, (colour.blue() + 228) / 2);
}

} // namespace

QString GermanyMap::id() const
{
    // The Cities id is repeated in GlobeDrapes::mapIds(), so a change here needs the same change
    // there.
    return mFrame == Cities ? QStringLiteral("570310_020_01_01") : QStringLiteral("570310_022_01_01");
}

QString GermanyMap::title() const
{
    return mFrame == Cities ? QStringLiteral("Deutschland – Städte") : QStringLiteral("Deutschland und seine Nachbarn");
}

// Small pictures are a quarter of the full size in both directions (4480 / 4 = 1120, 1792 / 4 =
// 448). Keeping the aspect ratio keeps the same area in view.
QSize GermanyMap::size(bool small) const
{
    if (mFrame == Neighbours)
        return small ? QSize(kNeighboursFullWidth / 4, 448) : QSize(kNeighboursFullWidth, 1792);
    return small ? QSize(1024, 1120) : QSize(kGermanyFullWidth, 4480);
}

std::unique_ptr<MapProjection> GermanyMap::mapProjection(const QSize &size) const
{
    if (mFrame == Neighbours)
        return std::make_unique<LambertConformalConic>(LambertConformalConic::germany(), kNeighboursLeftKm,
                                                       kNeighboursTopKm, kNeighboursWidthKm, size);
    // Goes through the static function so that callers without a GermanyMap object get the
    // identical projection for the cities map.
    return std::make_unique<LambertConformalConic>(projection(size));
}

int GermanyMap::scaleKm() const
{
    return mFrame == Cities ? 100 : 200;
}

LambertConformalConic GermanyMap::projection(const QSize &size)
{
    return LambertConformalConic(LambertConformalConic::germany(), kFrameLeftKm, kFrameTopKm,
                                 kFrameWidthKm, size);
}

// Neither the sample inputs nor the error string is used, and the result is always true.
bool GermanyMap::render(const GeoData &data, const SampleInputs &, const QSize &size,
                        RenderedMap *map, QString *) const
{
    // Lines and names as on the cities map printed at the neighbours' map's scale, but no
    // smaller than half of them, so that the names stay readable.
    const qreal scale = mFrame == Cities ? qreal(size.width()) / kGermanyFullWidth
                                         : qreal(size.width()) / kNeighboursFullWidth * 0.5;
    // Owns the projection until the function returns, which keeps the reference below valid for
    // every painter and labeller that receives it.
    const std::unique_ptr<MapProjection> mapped = mapProjection(size);
    const MapProjection &projection = *mapped;
    // Europe and its surroundings; the conic folds on the far side of the earth.
    const QRectF window(-20, 28, 65, 50);
    const VectorMapPainter areas(data.detailed, GeoData::countries(data.detailed), projection, window);

    PoliticalLayers::AreaStyle areaStyle;
    areaStyle.sea = QColor(176, 212, 238);
    areaStyle.land = QColor(232, 230, 222);
    // The other countries get softened pastels, so the stronger fixed colour of Germany stands
    // out.
    for (const QColor &colour : PoliticalLayers::pastelPalette())
        areaStyle.palette.append(muted(colour));
    areaStyle.fixed.insert(QStringLiteral("Germany"), QColor(252, 226, 146));

    PoliticalLayers::LineStyle lineStyle;
    lineStyle.border = QColor(128, 60, 96);
    // The lower limits keep lines visible in small pictures: at 1024 pixels the scale is 0.25, so
    // the coast would be 0.5 wide and is raised to 0.6.
    lineStyle.borderWidth = std::max<qreal>(0.8, 3.2 * scale);
    lineStyle.coast = QColor(62, 112, 166);
    lineStyle.coastWidth = std::max<qreal>(0.6, 2.0 * scale);
    lineStyle.graticule = QColor(110, 150, 196, 140);
    lineStyle.graticuleWidth = std::max<qreal>(0.5, 1.4 * scale);
    lineStyle.graticuleStep = mFrame == Cities ? 2 : 5;
    lineStyle.graticuleWindow = mFrame == Cities ? QRectF(-4, 40, 34, 22) : QRectF(-15, 35, 50, 30);

    MapLabeller labeller(size);
    // Places and country names share one labeller, and both must be added before coverage() is
    // taken for the text layer.
    PlaceLabels::labelGermany(&labeller, data.places, projection, scale);
    const auto countryFont = [scale](qreal pixelSize) { return CartoFonts::countryName(pixelSize * scale, 118); };
    PoliticalLayers::labelCountries(&labeller, areas, {countryFont(56), countryFont(44), countryFont(34)});

    map->sea = areaStyle.sea;
    map->symbols = {{QStringLiteral("border"), lineStyle.border},
                    {QStringLiteral("coast"), lineStyle.coast},
                    {QStringLiteral("graticule"), lineStyle.graticule}};
    // paintAreas() also receives map->fills to write to, while the line colours were listed in
    // map->symbols above.
    map->layers = {
        {MapLayer::Base, QStringLiteral("staa"), false, QStringLiteral("Staaten"),
         PoliticalLayers::paintAreas(areas, size, areaStyle, &map->fills), QColor()},
        {MapLayer::Lines, QStringLiteral("gren"), false, QStringLiteral("Grenzen und Küsten"),
         PoliticalLayers::paintLines(areas, projection, lineStyle), QColor()},
        {MapLayer::Text, QStringLiteral("staa"), true, QStringLiteral("Städte und Staaten Beschriftung"),
         labeller.coverage(), QColor(28, 28, 28)},
    };
    return true;
}
