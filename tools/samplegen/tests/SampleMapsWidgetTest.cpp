// The sample maps drawn in memory at their small size: is the geography right?
#include "CartoFonts.h"
#include "GeoData.h"
#include "GermanyMap.h"
#include "LayerMixer.h"
#include "MapProduction.h"
#include "SampleAtlas.h"
#include "SampleInputs.h"
#include "WorldImageryMap.h"
#include "WorldPoliticalMap.h"

#include "EquirectangularProjection.h"

#include <QPainter>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {

// Renders the sample maps in memory at their small size and checks single pixels at known
// longitudes and latitudes against the fill colours, the sea colour or a layer's own image. The
// inputs and the geodata are loaded once for the whole suite and shared through static members. A
// failure while loading is kept as text in problem, and SetUp turns that text into a failure of
// each test before its body runs. The tests then go through render, pick a layer by kind or mix
// all of them, and use a projection built for the same size as the picture.
class SampleMapsTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        inputs = new SampleInputs(SampleInputs::defaultGeodataFolder(), SampleInputs::defaultMarbleFolder(),
                                  CartoFonts::defaultFolder());
        data = new GeoData;
        // The early returns leave data allocated but unloaded. No test body gets to render from
        // it, because a fatal failure in SetUp makes googletest skip the body.
        if (!inputs->missing().isEmpty()) {
            problem = inputs->missing().join(QLatin1Char('\n'));
            return;
        }
        if (!CartoFonts::load(inputs->fontFolder(), &problem))
            return;
        data->load(*inputs, &problem);
    }

    static void TearDownTestSuite()
    {
        delete data;
        delete inputs;
    }

    void SetUp() override
    {
        // scripts/bootstrap installs every input; without them nothing here can be checked.
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    }

    static RenderedMap render(const SampleMap &map)
    {
        RenderedMap rendered;
        QString error;
        // EXPECT rather than ASSERT, because googletest allows fatal assertions only in functions
        // returning void. After a failed render the caller therefore goes on with whatever was
        // filled in.
        EXPECT_TRUE(map.render(*data, *inputs, map.size(true), &rendered, &error)) << error.toStdString();
        return rendered;
    }

    // Returns the first layer of the kind, or null if the map has none, so callers assert before
    // using it. The pointer leads into map.layers and is valid only while that RenderedMap lives;
    // pass a named object, not a temporary.
    static const MapLayer *layer(const RenderedMap &map, MapLayer::Kind kind)
    {
        for (const MapLayer &layer : map.layers)
            if (layer.kind == kind)
                return &layer;
        return nullptr;
    }

    static QImage mixed(const RenderedMap &map)
    {
        // The images must stay in the order of map.layers, as the mixer receives the two lists
        // side by side.
        QVector<QImage> images;
        for (const MapLayer &layer : map.layers)
            images.append(layer.image);
        return LayerMixer::mix(map.layers, images);
    }

    static QPoint pixel(const MapProjection &projection, double lon, double lat)
    {
        const QPointF point = projection.toPixel(lon, lat);
        // Truncation picks the pixel that contains the point: x = 100.9 lies in column 100.
        // Slightly negative values also become 0, so a point just outside the left or top edge is
        // not told apart from one on it.
        return QPoint(int(point.x()), int(point.y()));
    }

    static SampleInputs *inputs;
    static GeoData *data;
    static QString problem;
};

SampleInputs *SampleMapsTest::inputs = nullptr;
GeoData *SampleMapsTest::data = nullptr;
QString SampleMapsTest::problem;

TEST_F(SampleMapsTest, BerlinLiesInsideItsDotOnTheGermanyMap)
{
    const GermanyMap germany;
    const RenderedMap map = render(germany);
    const QSize size = germany.size(true);
    const QPoint berlin = pixel(GermanyMap::projection(size), 13.40, 52.52);
    ASSERT_TRUE(QRect(QPoint(0, 0), size).contains(berlin));

    const MapLayer *text = layer(map, MapLayer::Text);
    ASSERT_NE(text, nullptr);
    // The text layer is read as a grey mask in which bright means covered; its colour is held
    // separately. As 200 of 255 already counts as covered, the mixed picture need only come within
    // 24 steps of that colour in each channel.
    EXPECT_GE(qGray(text->image.pixel(berlin)), 200) << "no dot at Berlin";
    const QColor shown = mixed(map).pixelColor(berlin);
    EXPECT_NEAR(shown.red(), text->colour.red(), 24);
    EXPECT_NEAR(shown.green(), text->colour.green(), 24);
    EXPECT_NEAR(shown.blue(), text->colour.blue(), 24);
}

TEST_F(SampleMapsTest, WorldPoliticalMapFillsFranceAndTheSea)
{
    const WorldPoliticalMap world;
    const RenderedMap map = render(world);
    const EquirectangularProjection projection(world.size(true));
    const MapLayer *base = layer(map, MapLayer::Base);
    ASSERT_NE(base, nullptr);
    ASSERT_TRUE(map.fills.contains(QStringLiteral("France")));

    EXPECT_EQ(base->image.pixelColor(pixel(projection, 2.5, 46.8)), map.fills.value(QStringLiteral("France")));
    EXPECT_EQ(base->image.pixelColor(pixel(projection, 0.5, 44.0)), map.fills.value(QStringLiteral("France")));
    const QPoint atlantic = pixel(projection, -35.0, 35.0);
    EXPECT_EQ(base->image.pixelColor(atlantic), WorldPoliticalMap::sea());
    // Checked again after mixing, to show that neither borders nor labels touch this stretch of
    // open sea.
    EXPECT_EQ(mixed(map).pixelColor(atlantic), WorldPoliticalMap::sea());
    EXPECT_NE(map.fills.value(QStringLiteral("France")), map.fills.value(QStringLiteral("Germany")));
}

// A regional map cut from the world data must put each country where its window says:
// a point in a large country shows that country's fill, a point at sea the sea.
TEST_F(SampleMapsTest, RegionalMapsFillTheirCountriesWhereTheyLie)
{
    const struct
    {
        MapRegion region;
        double lon, lat;
        const char *country; // empty: open sea
    } cases[] = {
        {SampleAtlas::europe(), 2.5, 46.8, "France"},
        {SampleAtlas::europe(), 25.0, 64.0, "Finland"},
        {SampleAtlas::europe(), -15.0, 45.0, ""},
        {SampleAtlas::africa(), 23.0, -30.0, "South Africa"},
        {SampleAtlas::asia(), 100.0, 35.0, "China"},
        {SampleAtlas::northAmerica(), -100.0, 40.0, "United States of America"},
        {SampleAtlas::southAmerica(), -50.0, -10.0, "Brazil"},
        {SampleAtlas::southAmerica(), -85.0, -40.0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.region.title.toStdString() + " " + c.country);
        const WorldPoliticalMap map(c.region);
        const RenderedMap rendered = render(map);
        const QSize size = map.size(true);
        // Each region has its own window, so the point goes through the map's own projection at
        // the rendered size. The bounds check that follows must come before the pixel is read.
        const QPoint where = pixel(*map.mapProjection(size), c.lon, c.lat);
        ASSERT_TRUE(QRect(QPoint(0, 0), size).contains(where));
        const MapLayer *base = layer(rendered, MapLayer::Base);
        ASSERT_NE(base, nullptr);
        const QString country = QString::fromUtf8(c.country);
        const QColor expected = country.isEmpty() ? WorldPoliticalMap::sea() : rendered.fills.value(country);
        // A country name missing from fills yields an invalid colour. Stopping here reports that
        // as such, not as a puzzling colour mismatch.
        ASSERT_TRUE(expected.isValid());
        EXPECT_EQ(base->image.pixelColor(where), expected);
    }
}

TEST_F(SampleMapsTest, NeighbouringCountriesNeverShareAColour)
{
    const WorldPoliticalMap world;
    const RenderedMap map = render(world);
    const QVector<TopoFeature> &countries = GeoData::countries(data->world);
    const QVector<QVector<int>> neighbours = Topology::neighbours(countries);
    int pairs = 0;
    for (int a = 0; a < countries.size(); ++a)
        for (int b : neighbours.at(a)) {
            ++pairs;
            EXPECT_NE(map.fills.value(countries.at(a).name), map.fills.value(countries.at(b).name))
                << countries.at(a).name.toStdString() << " / " << countries.at(b).name.toStdString();
        }
    // Guards against neighbour lists that are empty or nearly so, with which the loop would prove
    // nothing. A border listed from both sides counts twice.
    EXPECT_GT(pairs, 300);
}

TEST_F(SampleMapsTest, PhysicalMapShadesMountainsAndLeavesTheSea)
{
    const WorldImageryMap physical(WorldImageryMap::Day);
    const RenderedMap map = render(physical);
    const MapLayer *shading = layer(map, MapLayer::Shading);
    ASSERT_NE(shading, nullptr);
    const EquirectangularProjection projection(physical.size(true));
    int darkest = 255;
    // Samples 33 longitudes by 19 latitudes, 627 points in all, and keeps the darkest. A single
    // point could fall on an unshaded slope, so only the minimum is compared. White, 255, means no
    // shade, which is what the two sea points below must show.
    for (double lon = 76; lon <= 92; lon += 0.5)
        for (double lat = 27; lat <= 36; lat += 0.5)
            darkest = std::min(darkest, qGray(shading->image.pixel(pixel(projection, lon, lat))));
    EXPECT_LT(darkest, 180) << "the Himalaya cast no shade";
    EXPECT_EQ(qGray(shading->image.pixel(pixel(projection, -150, 0))), 255);
    EXPECT_EQ(qGray(shading->image.pixel(pixel(projection, -40, 30))), 255);
}

TEST_F(SampleMapsTest, GermanLettersRender)
{
    const QFont font = CartoFonts::regular(40);
    const QRawFont raw = QRawFont::fromFont(font);
    // The font itself is asked, because drawText can take a missing letter from a fallback font
    // and the drawing below would still look right.
    for (QChar letter : QStringLiteral("äöüÄÖÜß"))
        EXPECT_TRUE(raw.supportsCharacter(letter)) << letter.unicode();
    for (const QString &word : {QStringLiteral("ß"), QStringLiteral("Ü")}) {
        QImage canvas(64, 64, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, 64, 64), Qt::AlignCenter, word);
        // Painting has to be finished before the canvas is read back.
        painter.end();
        int covered = 0;
        // Counts the pixels that are more than half opaque; over 40 of the 4096 must be, so a
        // blank result fails.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                covered += qAlpha(canvas.pixel(x, y)) > 128;
        EXPECT_GT(covered, 40) << word.toStdString();
    }
}

TEST_F(SampleMapsTest, LayerCodesPairLabelsWithTheirContent)
{
    // The layer page pairs the seven characters from position 20 of the codes: "_K_" content,
    // "_T_" its labels.
    const WorldPoliticalMap world;
    const RenderedMap map = render(world);
    QStringList keys;
    // Layer numbers start at 1 while the index starts at 0. The cut takes characters 20 to 26: a
    // three-character marker and four letters of the content name, so "_K_staa" and "_T_staa" pair
    // up through "staa".
    for (int i = 0; i < map.layers.size(); ++i)
        keys.append(MapProduction::layerCode(world.id(), i + 1, map.layers.at(i)).mid(20, 7));
    EXPECT_EQ(keys, (QStringList{"_K_staa", "_K_gren", "_T_staa"}));
    EXPECT_EQ(MapProduction::modeName(map.layers.at(2).kind), QStringLiteral("TEXT"));
}

} // namespace
