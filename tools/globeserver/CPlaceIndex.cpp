#include "CPlaceIndex.h"

#include "CServerMessages.h"

#include <QFile>
#include <QHash>
#include <QTextCodec>

#include <cmath>

namespace {

// Latin letters with a stroke, the dotless i and the like have no decomposition into a base
// letter and a mark: their plain letters.
const QHash<ushort, char> &plainLetters()
{
    static const QHash<ushort, char> letters = [] {
        const struct {
            char plain;
            const char16_t *letters;
        } rows[] = {
            {'A', u"\u023A"}, {'B', u"\u0181\u0182\u0243"}, {'C', u"\u0187\u023B"},
            {'D', u"\u0110\u0189\u018A\u018B"}, {'E', u"\u018E\u0190\u0246"}, {'F', u"\u0191"},
            {'G', u"\u0193\u01E4"}, {'H', u"\u0126"}, {'I', u"\u0197"}, {'J', u"\u0248"}, {'K', u"\u0198"},
            {'L', u"\u013F\u0141\u023D"}, {'M', u"\u019C"}, {'N', u"\u019D\u0220"}, {'O', u"\u0186\u019F"},
            {'P', u"\u01A4"}, {'R', u"\u024C"}, {'T', u"\u0166\u01AC\u01AE\u023E"}, {'U', u"\u0244"},
            {'V', u"\u01B2\u0245"}, {'Y', u"\u01B3\u024E"}, {'Z', u"\u01B5\u0224"},
            {'a', u"\u0250"}, {'b', u"\u0180\u0183\u0253"}, {'c', u"\u0188\u023C\u0255"},
            {'d', u"\u0111\u018C\u0221\u0256\u0257"}, {'e', u"\u01DD\u0247\u0258\u025B"}, {'f', u"\u0192"},
            {'g', u"\u01E5\u0260\u0261"}, {'h', u"\u0127\u0266"}, {'i', u"\u0131\u0268"},
            {'j', u"\u0237\u0249\u025F"}, {'k', u"\u0199"}, {'l', u"\u0140\u0142\u019A\u0234\u026B\u026C\u026D"},
            {'n', u"\u0149\u019E\u0235\u0272\u0273"}, {'o', u"\u0254\u0275"}, {'p', u"\u01A5"},
            {'q', u"\u024B\u02A0"}, {'r', u"\u024D\u027D"}, {'s', u"\u017F\u023F\u0282"},
            {'t', u"\u0167\u01AB\u01AD\u0236\u0288"}, {'u', u"\u0289"}, {'v', u"\u028B"}, {'y', u"\u01B4\u024F"},
            {'z', u"\u01B6\u0225"},
        };
        QHash<ushort, char> map;
        for (const auto &row : rows)
            for (const char16_t *letter = row.letters; *letter; ++letter)
                map.insert(ushort(*letter), row.plain);
        return map;
    }();
    return letters;
}

// The program's fonts have the 8-bit Latin-1 set. Typographic quotes and dashes become
// their plain forms, a letter with a mark outside the set its base letter ("Iași" is
// "Iasi"), a letter with a stroke its plain letter ("Łódź" is "Lódz", "Diyarbakır"
// "Diyarbakir") and the ligature "œ" "oe"; a mark left over from a decomposed name goes.
// A letter of another script becomes "?".
QByteArray latin1Of(QChar c)
{
    const ushort code = c.unicode();
    if (code < 256)
        return QByteArray(1, static_cast<char>(code));
    switch (code) {
    case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x02BC: case 0x2032:
        return "'";
    case 0x201C: case 0x201D: case 0x201E: case 0x2033:
        return "\"";
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014:
        return "-";
    case 0x0152:
        return "OE";
    case 0x0153:
        return "oe";
    default:
        break;
    }
    // A character beyond the 16-bit range is one "?" for its two halves.
    if (c.isMark() || c.isLowSurrogate())
        return QByteArray();
    const char plain = plainLetters().value(code, 0);
    if (plain)
        return QByteArray(1, plain);
    const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
    const ushort base = decomposed.isEmpty() ? 0 : decomposed.at(0).unicode();
    return QByteArray(1, base >= 0x20 && base < 256 && decomposed.size() > 1 ? static_cast<char>(base) : '?');
}

QByteArray latin1(const QString &name)
{
    QByteArray out;
    // Composed first: a letter and its mark written apart ("a" and U+0308) are one Latin-1 letter.
    for (const QChar c : name.normalized(QString::NormalizationForm_C))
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
