/*
 * Parses TopoJSON into a Topology of arcs and named features. read loads a file and passes its
 * bytes to readData, which decodes all arcs first and then the objects, because each ring is
 * checked against the number of arcs. readRing and readPolygon collect the references, and the
 * reader's own errors go through fail, which empties the topology. After a call the reader
 * therefore holds either a complete result or an empty one with a message.
 */
#include "TopoJsonReader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Appends the references with their sign, since Topology::ringPoints walks an arc backwards when
// its reference is negative. Only the arc index is checked against arcCount. On failure the ring
// may be partly filled, and readPolygon then drops it.
bool readRing(const QJsonArray &json, int arcCount, QVector<int> *ring)
{
    for (const QJsonValue &value : json) {
        if (!value.isDouble())
            return false;
        const int reference = value.toInt();
        if (Topology::arcIndex(reference) >= arcCount)
            return false;
        ring->append(reference);
    }
    return true;
}

// Rings are kept in file order. An empty array is accepted and gives a polygon without rings; on
// failure the rings read so far remain in the polygon.
bool readPolygon(const QJsonArray &json, int arcCount, TopoPolygon *polygon)
{
    for (const QJsonValue &ringValue : json) {
        QVector<int> ring;
        if (!ringValue.isArray() || !readRing(ringValue.toArray(), arcCount, &ring))
            return false;
        polygon->rings.append(ring);
    }
    return true;
}

} // namespace

bool TopoJsonReader::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    // readData has already emptied the topology when it fails, so only the path is put in front of
    // its message.
    if (!readData(file.readAll())) {
        mError = QStringLiteral("%1: %2").arg(path, mError);
        return false;
    }
    return true;
}

// Returns false so that callers can report and leave in one statement. It also throws away arcs
// and objects read so far, so no half-read topology can be fetched afterwards.
bool TopoJsonReader::fail(const QString &message)
{
    mError = message;
    mTopology = Topology();
    return false;
}

bool TopoJsonReader::readData(const QByteArray &json)
{
    // Clearing both members lets one reader be used for several files in turn.
    mTopology = Topology();
    mError.clear();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (document.isNull())
        return fail(QStringLiteral("not JSON (%1)").arg(parseError.errorString()));
    // A document whose top level is an array gives an empty object here and is turned away by the
    // type test below.
    const QJsonObject root = document.object();
    if (root.value(QLatin1String("type")).toString() != QLatin1String("Topology"))
        return fail(QStringLiteral("not a TopoJSON topology"));

    // Quantized files store each arc as a start position followed by differences.
    double scaleX = 1, scaleY = 1, translateX = 0, translateY = 0;
    // Without a transform the positions are absolute, and the scale and translation above stay
    // unused.
    const bool quantized = root.contains(QLatin1String("transform"));
    if (quantized) {
        const QJsonObject transform = root.value(QLatin1String("transform")).toObject();
        const QJsonArray scale = transform.value(QLatin1String("scale")).toArray();
        const QJsonArray translate = transform.value(QLatin1String("translate")).toArray();
        if (scale.size() != 2 || translate.size() != 2)
            return fail(QStringLiteral("damaged transform"));
        scaleX = scale.at(0).toDouble();
        scaleY = scale.at(1).toDouble();
        translateX = translate.at(0).toDouble();
        translateY = translate.at(1).toDouble();
    }

    const QJsonArray arcs = root.value(QLatin1String("arcs")).toArray();
    mTopology.arcs.reserve(arcs.size());
    for (const QJsonValue &arcValue : arcs) {
        const QJsonArray positions = arcValue.toArray();
        QVector<QPointF> arc;
        arc.reserve(positions.size());
        // The sums start at zero for every arc, since its first position is absolute and only the
        // later ones are differences.
        double x = 0, y = 0;
        for (const QJsonValue &positionValue : positions) {
            const QJsonArray position = positionValue.toArray();
            // Further numbers in a position, such as a height, are ignored. The message gives the
            // zero-based index of the damaged arc, as only finished arcs have been appended.
            if (position.size() < 2)
                return fail(QStringLiteral("damaged arc %1").arg(mTopology.arcs.size()));
            if (quantized) {
                // The differences are summed before scaling. With scale 0.5 and translation 100 on
                // both axes, the positions (10, 20) and (1, -2) give (105, 110) and then, from the
                // sums 11 and 18, (105.5, 109).
                x += position.at(0).toDouble();
                y += position.at(1).toDouble();
                arc.append(QPointF(x * scaleX + translateX, y * scaleY + translateY));
            } else {
                arc.append(QPointF(position.at(0).toDouble(), position.at(1).toDouble()));
            }
        }
        mTopology.arcs.append(arc);
    }

    const int arcCount = mTopology.arcs.size();
    const QJsonObject objects = root.value(QLatin1String("objects")).toObject();
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        const QJsonObject collection = it.value().toObject();
        QVector<TopoFeature> features;
        // An object may also be a single geometry; it is wrapped in a list of one so that the loop
        // below handles both forms.
        const QJsonArray geometries = collection.value(QLatin1String("type")).toString()
                == QLatin1String("GeometryCollection")
            ? collection.value(QLatin1String("geometries")).toArray()
            : QJsonArray{collection};
        for (const QJsonValue &geometryValue : geometries) {
            const QJsonObject geometry = geometryValue.toObject();
            const QString type = geometry.value(QLatin1String("type")).toString();
            TopoFeature feature;
            // An id may be a string or a number in TopoJSON; going through a variant turns 840
            // into "840", and a missing id becomes an empty string.
            feature.id = geometry.value(QLatin1String("id")).toVariant().toString();
            feature.name = geometry.value(QLatin1String("properties")).toObject()
                               .value(QLatin1String("name")).toString();
            const QJsonArray arcsOfGeometry = geometry.value(QLatin1String("arcs")).toArray();
            bool ok = true;
            // The arcs of a Polygon are a list of rings, those of a MultiPolygon a list of such
            // lists, one level deeper.
            if (type == QLatin1String("Polygon")) {
                TopoPolygon polygon;
                ok = readPolygon(arcsOfGeometry, arcCount, &polygon);
                feature.polygons.append(polygon);
            } else if (type == QLatin1String("MultiPolygon")) {
                for (const QJsonValue &polygonValue : arcsOfGeometry) {
                    TopoPolygon polygon;
                    // Once one polygon has failed, the others are no longer read. The empty
                    // polygons still appended do no harm, because the failure below discards
                    // everything.
                    ok = ok && readPolygon(polygonValue.toArray(), arcCount, &polygon);
                    feature.polygons.append(polygon);
                }
            } else {
                continue; // points, lines and empty geometries carry no area
            }
            if (!ok)
                return fail(QStringLiteral("feature \"%1\" refers to a missing arc").arg(feature.name));
            features.append(feature);
        }
        // An object without any polygons is still entered, with an empty feature list, so its name
        // can be found.
        mTopology.objects.insert(it.key(), features);
    }
    return true;
}
