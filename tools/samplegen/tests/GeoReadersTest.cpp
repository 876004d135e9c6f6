// The readers of the geodata packages: TopoJSON arcs and rings, the place stream, and the
// colouring that keeps neighbours apart.
#include "GeoNamesPlaceReader.h"
#include "GraphColouring.h"
#include "TopoJsonReader.h"

#include <gtest/gtest.h>

namespace {

// Two unit squares side by side sharing the arc x = 1; quantized with scale 0.5 and
// translate (10, 20), positions delta-coded. Arc 0 runs (1,0)->(1,1), the shared border;
// the right square walks it backwards (~0 = -1).
const char kTopology[] = R"({
  "type": "Topology",
  "transform": {"scale": [0.5, 0.5], "translate": [10, 20]},
  "arcs": [
    [[2, 0], [0, 2]],
    [[2, 2], [-2, 0], [0, -2], [2, 0]],
    [[2, 0], [2, 0], [0, 2], [-2, 0]]
  ],
  "objects": {"countries": {"type": "GeometryCollection", "geometries": [
    {"type": "Polygon", "id": "001", "arcs": [[0, 1]], "properties": {"name": "West"}},
    {"type": "MultiPolygon", "id": "002", "arcs": [[[2, -1]]], "properties": {"name": "Ost"}},
    {"type": "Point", "coordinates": [0, 0]}
  ]}}
})";

TEST(TopoJsonReader, DecodesDeltaCodedArcsIntoClosedRings)
{
    TopoJsonReader reader;
    ASSERT_TRUE(reader.readData(kTopology)) << reader.errorString().toStdString();
    const Topology &topology = reader.topology();
    const QVector<TopoFeature> countries = topology.objects.value(QStringLiteral("countries"));
    ASSERT_EQ(countries.size(), 2); // the point carries no area
    EXPECT_EQ(countries.at(1).name, QStringLiteral("Ost"));
    EXPECT_EQ(countries.at(0).id, QStringLiteral("001"));

    const QVector<QPointF> west = topology.ringPoints(countries.at(0).polygons.at(0).rings.at(0));
    const QVector<QPointF> expectedWest{{11, 20}, {11, 21}, {10, 21}, {10, 20}, {11, 20}};
    EXPECT_EQ(west, expectedWest);
    const QVector<QPointF> east = topology.ringPoints(countries.at(1).polygons.at(0).rings.at(0));
    const QVector<QPointF> expectedEast{{11, 20}, {12, 20}, {12, 21}, {11, 21}, {11, 20}};
    EXPECT_EQ(east, expectedEast);

    EXPECT_EQ(Topology::neighbours(countries), (QVector<QVector<int>>{{1}, {0}}));
    EXPECT_EQ(topology.arcUseCounts(countries), (QVector<int>{2, 1, 1}));
}

TEST(TopoJsonReader, RejectsDamagedInput)
{
    const char *cases[] = {
        "not json",
        R"({"type": "FeatureCollection"})",
        R"({"type": "Topology", "arcs": [], "objects": {"c": {"type": "GeometryCollection",
            "geometries": [{"type": "Polygon", "arcs": [[5]]}]}}})",
        R"({"type": "Topology", "transform": {"scale": [1]}, "arcs": [], "objects": {}})",
    };
    for (const char *json : cases) {
        TopoJsonReader reader;
        EXPECT_FALSE(reader.readData(json)) << json;
        EXPECT_FALSE(reader.errorString().isEmpty());
    }
}

TEST(GraphColouring, GivesNeighboursDifferentNumbers)
{
    // A wheel: a centre touching a ring of five, which needs four numbers.
    const QVector<QVector<int>> wheel{{1, 2, 3, 4, 5}, {0, 2, 5}, {0, 1, 3}, {0, 2, 4}, {0, 3, 5}, {0, 4, 1}};
    const QVector<int> colours = GraphColouring::colour(wheel);
    for (int a = 0; a < wheel.size(); ++a)
        for (int b : wheel.at(a))
            EXPECT_NE(colours.at(a), colours.at(b)) << a << "-" << b;
    EXPECT_EQ(*std::max_element(colours.begin(), colours.end()), 3);
    EXPECT_EQ(GraphColouring::colour(wheel), colours); // the same on every run
}

// Protocol-buffer helpers for building a place stream by hand.
QByteArray varint(quint64 value)
{
    QByteArray bytes;
    do {
        quint8 byte = value & 0x7f;
        value >>= 7;
        if (value)
            byte |= 0x80;
        bytes.append(char(byte));
    } while (value);
    return bytes;
}

QByteArray zigzag(qint64 value)
{
    return varint((quint64(value) << 1) ^ quint64(value >> 63));
}

QByteArray field(int number, int wireType, const QByteArray &payload)
{
    return varint(quint64(number) << 3 | quint64(wireType)) + payload;
}

QByteArray text(int number, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    return field(number, 2, varint(quint64(utf8.size())) + utf8);
}

QByteArray message(const QByteArray &body)
{
    return varint(quint64(body.size())) + body;
}

QByteArray twoPlaces()
{
    const QByteArray berlin = field(1, 0, zigzag(2950159)) + text(2, QStringLiteral("Berlin"))
        + text(3, QStringLiteral("DE")) + text(5, QStringLiteral("11000")) + text(7, QStringLiteral("PPLC"))
        + text(8, QStringLiteral("16")) + field(9, 0, varint(3426354)) + field(10, 0, zigzag(1341053))
        + field(11, 0, zigzag(5252437));
    // Coordinates are differences to the place before; an unknown fixed-size field is skipped.
    const QByteArray munich = field(1, 0, zigzag(2867714)) + text(2, QStringLiteral("München"))
        + text(3, QStringLiteral("DE")) + field(12, 5, QByteArray(4, 'x')) + text(7, QStringLiteral("PPLA"))
        + field(9, 0, varint(1260391)) + field(10, 0, zigzag(1157549 - 1341053))
        + field(11, 0, zigzag(4813743 - 5252437));
    return message(berlin) + message(munich);
}

TEST(GeoNamesPlaceReader, ReadsPlacesWithCoordinatesAddedUp)
{
    GeoNamesPlaceReader reader;
    ASSERT_TRUE(reader.readData(twoPlaces())) << reader.errorString().toStdString();
    ASSERT_EQ(reader.places().size(), 2);
    const GeoPlace &berlin = reader.places().at(0);
    EXPECT_EQ(berlin.id, 2950159);
    EXPECT_TRUE(berlin.isCapital());
    EXPECT_EQ(berlin.population, 3426354);
    EXPECT_DOUBLE_EQ(berlin.lon, 13.41053);
    EXPECT_DOUBLE_EQ(berlin.lat, 52.52437);
    const GeoPlace &munich = reader.places().at(1);
    EXPECT_EQ(munich.name, QStringLiteral("München"));
    EXPECT_EQ(munich.featureCode, QStringLiteral("PPLA"));
    EXPECT_NEAR(munich.lon, 11.57549, 1e-9);
    EXPECT_NEAR(munich.lat, 48.13743, 1e-9);
}

TEST(GeoNamesPlaceReader, RejectsCutOrDamagedStreams)
{
    const QByteArray whole = twoPlaces();
    const QByteArray cases[] = {
        whole.left(whole.size() - 3),                        // cut inside the last message
        whole + varint(5),                                   // a length without its message
        message(field(2, 2, varint(40) + "Berlin")),         // a string longer than its message
        message(QByteArray("\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01", 11)), // a varint of 11 bytes
        message(field(4, 3, QByteArray())),                  // a group, which the stream never uses
    };
    for (const QByteArray &data : cases) {
        GeoNamesPlaceReader reader;
        EXPECT_FALSE(reader.readData(data)) << data.toHex().toStdString();
        EXPECT_TRUE(reader.places().isEmpty());
    }
}

} // namespace
