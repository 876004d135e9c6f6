/*
 * Decodes a stream of length-prefixed protobuf messages into a list of places. read loads the
 * whole file and leaves the decoding to readData, which can also be called with bytes from
 * elsewhere. Coordinates are stored as differences, so records have to be decoded in order from
 * the start.
 */
#include "GeoNamesPlaceReader.h"

#include "ProtobufReader.h"

#include <QFile>

namespace {

// Field numbers of one place message.
enum PlaceField {
    FieldId = 1,
    FieldName = 2,
    FieldCountry = 3,
    FieldFeatureCode = 7,
    FieldAdminCode = 8,
    FieldPopulation = 9,
    FieldLonDelta = 10,
    FieldLatDelta = 11,
};

constexpr double kCoordinateUnit = 1e-5;

} // namespace

bool GeoNamesPlaceReader::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        mError = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    if (!readData(file.readAll())) {
        // readData knows no file name, so the path is put before its message here.
        mError = QStringLiteral("%1: %2").arg(path, mError);
        return false;
    }
    return true;
}

bool GeoNamesPlaceReader::readData(const QByteArray &data)
{
    // Clearing both lets one reader be used for several inputs.
    mPlaces.clear();
    mError.clear();
    ProtobufReader stream(data);
    // Running sums that live across messages: longitude differences of 1340500 and then -500 give
    // 13.405 and 13.4 degrees. A message without these fields repeats the previous position.
    qint64 lon = 0;
    qint64 lat = 0;
    while (!stream.atEnd()) {
        const qint64 offset = stream.position();
        ProtobufReader message = stream.readMessage();
        GeoPlace place;
        int field = 0;
        int wireType = 0;
        while (message.readKey(&field, &wireType)) {
            const bool bytes = wireType == ProtobufReader::LengthDelimited;
            const bool varint = wireType == ProtobufReader::Varint;
            // A known field with an unexpected wire type falls through to skip, which moves past
            // its value to the next key.
            if (field == FieldId && varint)
                place.id = message.readSignedVarint();
            else if (field == FieldName && bytes)
                place.name = QString::fromUtf8(message.readBytes());
            else if (field == FieldCountry && bytes)
                place.country = QString::fromUtf8(message.readBytes());
            else if (field == FieldFeatureCode && bytes)
                place.featureCode = QString::fromUtf8(message.readBytes());
            else if (field == FieldAdminCode && bytes)
                place.adminCode = QString::fromUtf8(message.readBytes());
            else if (field == FieldPopulation && varint)
                place.population = static_cast<qint64>(message.readVarint());
            else if (field == FieldLonDelta && varint)
                lon += message.readSignedVarint();
            else if (field == FieldLatDelta && varint)
                lat += message.readSignedVarint();
            else
                message.skip(wireType);
        }
        // Damage discards the places read so far, so a partial list is never left behind.
        if (stream.failed() || message.failed()) {
            mError = QStringLiteral("damaged place record at byte %1").arg(offset);
            mPlaces.clear();
            return false;
        }
        place.lon = lon * kCoordinateUnit;
        place.lat = lat * kCoordinateUnit;
        mPlaces.append(place);
    }
    return true;
}
