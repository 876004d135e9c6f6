#include "CPlaceIndex.h"

#include <QFile>
#include <QTextCodec>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

void appendInt(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void appendFloat(QByteArray &out, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, 4);
    appendInt(out, bits);
}

// The program's fonts have the 8-bit Latin-1 set: other characters become "?".
QByteArray latin1(const QString &name)
{
    QByteArray out;
    for (const QChar c : name)
        out.append(c.unicode() < 256 ? static_cast<char>(c.unicode()) : '?');
    return out;
}

double tileX(double lon, int level)
{
    return (lon + 180.0) / 360.0 * std::ldexp(1.0, level);
}

double tileY(double lat, int level)
{
    const double rad = lat * M_PI / 180.0;
    return (1.0 - std::log(std::tan(rad) + 1.0 / std::cos(rad)) / M_PI) / 2.0 * std::ldexp(1.0, level);
}

} // namespace

bool CPlaceIndex::Read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    mPlaces.clear();
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().trimmed().split('\t');
        if (fields.size() != 8)
            continue;
        SPlace place;
        place.mId = fields[0].toInt();
        place.mName = QString::fromUtf8(fields[1]);
        place.mLon = fields[2].toFloat();
        place.mLat = fields[3].toFloat();
        place.mHeight = fields[4].toFloat();
        place.mPopulation = fields[5].toUInt();
        place.mCountry = fields[6].left(2).leftJustified(2, '?');
        place.mCapital = static_cast<quint8>(fields[7].toUInt());
        mPlaces.push_back(place);
    }
    return true;
}

QByteArray CPlaceIndex::Message(int type, const QVector<const SPlace *> &places)
{
    QByteArray out("IMSG");
    appendInt(out, static_cast<quint32>(type));
    appendInt(out, static_cast<quint32>(places.size()));
    for (const SPlace *place : places) {
        const QByteArray name = latin1(place->mName);
        appendInt(out, 0);
        appendFloat(out, place->mLon);
        appendFloat(out, place->mLat);
        appendFloat(out, place->mHeight);
        appendInt(out, place->mPopulation);
        appendInt(out, static_cast<quint32>(name.size()));
        appendInt(out, static_cast<quint32>(place->mId));
        out.append(place->mCountry.left(2));
        out.append(static_cast<char>(place->mCapital));
        out.append('\0');
        out.append(name);
    }
    return out;
}

QByteArray CPlaceIndex::TownsOfTile(int level, int x, int y) const
{
    QVector<const SPlace *> found;
    for (const SPlace &place : mPlaces) {
        if (static_cast<int>(std::floor(tileX(place.mLon, level))) == x
            && static_cast<int>(std::floor(tileY(place.mLat, level))) == y) {
            found.push_back(&place);
            if (found.size() == 200)
                break;
        }
    }
    return Message(8, found);
}

QByteArray CPlaceIndex::Find(const QString &prefix) const
{
    QVector<const SPlace *> found;
    for (const SPlace &place : mPlaces) {
        if (!prefix.isEmpty() && place.mName.startsWith(prefix, Qt::CaseInsensitive)) {
            found.push_back(&place);
            if (found.size() == 100)
                break;
        }
    }
    return Message(13, found);
}
