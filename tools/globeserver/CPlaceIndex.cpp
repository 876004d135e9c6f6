#include "CPlaceIndex.h"

#include "CServerMessages.h"

#include <QFile>
#include <QTextCodec>

#include <cmath>

namespace {

// The program's fonts have the 8-bit Latin-1 set. Typographic quotes and dashes become
// their plain forms and a letter with a mark outside the set its base letter ("Iași" is
// "Iasi"); what has no such form becomes "?".
char latin1Of(QChar c)
{
    const ushort code = c.unicode();
    if (code < 256)
        return static_cast<char>(code);
    switch (code) {
    case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x02BC: case 0x2032:
        return '\'';
    case 0x201C: case 0x201D: case 0x201E: case 0x2033:
        return '"';
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014:
        return '-';
    default:
        break;
    }
    const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
    const ushort base = decomposed.isEmpty() ? 0 : decomposed.at(0).unicode();
    return base >= 0x20 && base < 256 && decomposed.size() > 1 ? static_cast<char>(base) : '?';
}

QByteArray latin1(const QString &name)
{
    QByteArray out;
    for (const QChar c : name)
        out.append(latin1Of(c));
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
    std::vector<SOrt> towns;
    towns.reserve(size_t(places.size()));
    for (const SPlace *place : places) {
        SOrt town;
        town.mLongitude = place->mLon;
        town.mLatitude = place->mLat;
        town.mHeight = place->mHeight;
        town.mPopulation = place->mPopulation;
        town.mId = place->mId;
        const QByteArray country = place->mCountry.leftJustified(2, '?', true);
        town.mCountry[0] = country[0];
        town.mCountry[1] = country[1];
        town.mCapital = place->mCapital;
        town.mName = latin1(place->mName).toStdString();
        towns.push_back(std::move(town));
    }
    return CServerMessages::TownMessage(type, towns);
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
