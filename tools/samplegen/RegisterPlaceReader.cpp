/*
 * Turns a JSON array into a list of places. read() only loads the file and passes its bytes to
 * readData(), which replaces the list of an earlier call and sets the error text on failure or
 * clears it on success. The population is not filled in and stays 0.
 */
#include "RegisterPlaceReader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

bool RegisterPlaceReader::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        mError = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    return readData(file.readAll());
}

bool RegisterPlaceReader::readData(const QByteArray &data)
{
    mPlaces.clear();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    // A parse failure gives a null document, so this one test catches both broken text and valid
    // JSON that is no array; parseError only picks the message.
    if (!document.isArray()) {
        mError = parseError.error != QJsonParseError::NoError
                     ? QStringLiteral("places are not JSON: %1").arg(parseError.errorString())
                     : QStringLiteral("places are not a JSON array");
        return false;
    }
    const QJsonArray array = document.array();
    mPlaces.reserve(array.size());
    for (const QJsonValue &value : array) {
        const QJsonObject object = value.toObject();
        RegisterPlace place;
        place.name = object.value(QLatin1String("name")).toString().trimmed();
        place.country = object.value(QLatin1String("country")).toString();
        place.admin1 = object.value(QLatin1String("admin1")).toString();
        bool lonOk = false;
        bool latOk = false;
        place.lon = object.value(QLatin1String("lng")).toString().toDouble(&lonOk);
        place.lat = object.value(QLatin1String("lat")).toString().toDouble(&latOk);
        // A place without a name or a position cannot be found on a map; it is left out.
        if (place.name.isEmpty() || !lonOk || !latOk)
            continue;
        mPlaces.append(place);
    }
    mError.clear();
    return true;
}
