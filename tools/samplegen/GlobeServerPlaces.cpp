#include "GlobeServerPlaces.h"

#include "GlobeDrapes.h"

#include <QDir>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

// The globe's country table uses the older two-letter codes (Germany GM, Austria AU,
// Australia AS); only codes known to be in that table are mapped.
const QHash<QString, QByteArray> &isoToGlobe()
{
    // Built once, on the first call. The same letters can stand on both sides with different
    // meanings: CN maps to CH, while CH maps to SZ. A code that has been translated must therefore
    // not be looked up again.
    static const QHash<QString, QByteArray> codes = {
        {"DE", "GM"}, {"AT", "AU"}, {"CH", "SZ"}, {"GB", "UK"}, {"AU", "AS"}, {"US", "US"}, {"FR", "FR"},
        {"IT", "IT"}, {"ES", "SP"}, {"PT", "PO"}, {"NL", "NL"}, {"BE", "BE"}, {"LU", "LU"}, {"DK", "DA"},
        {"SE", "SW"}, {"NO", "NO"}, {"FI", "FI"}, {"IS", "IC"}, {"IE", "EI"}, {"PL", "PL"}, {"SK", "LO"},
        {"HU", "HU"}, {"SI", "SI"}, {"HR", "HR"}, {"RU", "RS"}, {"RO", "RO"}, {"BG", "BU"}, {"GR", "GR"},
        {"TR", "TU"}, {"UA", "UP"}, {"BY", "BO"}, {"LT", "LH"}, {"LV", "LG"}, {"EE", "EN"}, {"MD", "MD"},
        {"CN", "CH"}, {"JP", "JA"}, {"KR", "KS"}, {"KP", "KN"}, {"IN", "IN"}, {"PK", "PK"}, {"BD", "BG"},
        {"ID", "ID"}, {"PH", "RP"}, {"VN", "VM"}, {"TH", "TH"}, {"MM", "BM"}, {"MY", "MY"}, {"SG", "SN"},
        {"CA", "CA"}, {"MX", "MX"}, {"BR", "BR"}, {"AR", "AR"}, {"CL", "CI"}, {"CO", "CO"}, {"PE", "PE"},
        {"VE", "VE"}, {"EG", "EG"}, {"NG", "NI"}, {"ZA", "SF"}, {"KE", "KE"}, {"ET", "ET"}, {"CD", "CG"},
        {"SD", "SU"}, {"DZ", "AG"}, {"MA", "MO"}, {"TN", "TS"}, {"IR", "IR"}, {"IQ", "IZ"}, {"SA", "SA"},
        {"IL", "IS"}, {"JO", "JO"}, {"SY", "SY"}, {"LB", "LE"}, {"AF", "AF"}, {"NZ", "NZ"}, {"UZ", "UZ"},
        {"KZ", "KZ"}, {"TJ", "TI"}, {"MN", "MG"}, {"LK", "CE"}, {"NP", "NP"}, {"TW", "TW"}, {"HK", "HK"},
        {"GH", "GH"}, {"CI", "IV"}, {"TZ", "TZ"}, {"UG", "UG"}, {"AO", "AO"}, {"MZ", "MZ"}, {"ZW", "ZI"},
        {"ZM", "ZA"}, {"CU", "CU"}, {"DO", "DR"}, {"HT", "HA"}, {"EC", "EC"}, {"BO", "BL"}, {"PY", "PA"},
        {"UY", "UY"}, {"CR", "CS"}, {"PA", "PM"}, {"GT", "GT"}, {"HN", "HO"}, {"SV", "ES"}, {"NI", "NU"},
        {"MT", "MT"}, {"CY", "CY"}, {"AL", "AL"}, {"MK", "MK"}, {"BA", "BK"}, {"AZ", "AJ"}, {"AM", "AM"},
        {"GE", "GG"}, {"KW", "KU"}, {"QA", "QA"}, {"AE", "TC"}, {"OM", "MU"}, {"YE", "YM"}, {"LY", "LY"},
        {"CM", "CM"}, {"SN", "SG"}, {"ML", "ML"}, {"NE", "NG"}, {"BF", "UV"}, {"TD", "CD"}, {"SO", "SO"},
    };
    return codes;
}

int heightAt(const QImage &elevation, double lon, double lat)
{
    if (elevation.isNull())
        return 0;
    // Columns run eastward from -180: longitude 7.5 in a picture 3600 wide gives 187.5 / 360 *
    // 3600 = 1875. Longitude 180 would give 3600, one past the last column, so the clamp brings it
    // back to 3599.
    const int x = std::clamp(static_cast<int>((lon + 180.0) / 360.0 * elevation.width()), 0, elevation.width() - 1);
    // Rows run down from the north pole, so latitude -90 needs the clamp in the same way.
    const int y = std::clamp(static_cast<int>((90.0 - lat) / 180.0 * elevation.height()), 0, elevation.height() - 1);
    // Towns stand on land: a grey below the coast's is a rounding of the coarse grid.
    return std::max(0, GlobeDrapes::metres(qGray(elevation.pixel(x, y))));
}

} // namespace

QString GlobeServerPlaces::folder(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("server"));
}

QByteArray GlobeServerPlaces::countryCode(const QString &iso)
{
    return isoToGlobe().value(iso.toUpper(), "??");
}

bool GlobeServerPlaces::write(const QString &serverFolder, const QVector<GeoPlace> &places, const QImage &elevation,
                              QString *error)
{
    // Holds pointers into the caller's vector, which must stay unchanged until the lines are
    // written.
    QVector<const GeoPlace *> towns;
    for (const GeoPlace &place : places) {
        if (!place.isSection() && !place.name.isEmpty())
            towns.push_back(&place);
    }
    std::sort(towns.begin(), towns.end(), [](const GeoPlace *a, const GeoPlace *b) {
        // The id breaks ties because std::sort does not keep the order of equal elements; with it,
        // the same places give the same file.
        return a->population != b->population ? a->population > b->population : a->id < b->id;
    });

    const QString path = QDir(serverFolder).filePath(QStringLiteral("places.tsv"));
    QSaveFile file(path);
    if (!QDir().mkpath(serverFolder) || !file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    for (const GeoPlace *town : towns) {
        QString name = town->name;
        // A tab or line end inside a name would add a column or a row to the table.
        name.remove(QLatin1Char('\t')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
        // The capital test comes first, so a capital that also has the code PPLA gets 1, not 2.
        const int capital = town->isCapital() ? 1 : town->featureCode == QLatin1String("PPLA") ? 2 : 0;
        const QByteArray line = QByteArray::number(town->id) + '\t' + name.toUtf8() + '\t'
            + QByteArray::number(town->lon, 'f', 5) + '\t' + QByteArray::number(town->lat, 'f', 5) + '\t'
            + QByteArray::number(heightAt(elevation, town->lon, town->lat)) + '\t'
            + QByteArray::number(town->population) + '\t' + countryCode(town->country) + '\t'
            + QByteArray::number(capital) + '\n';
        file.write(line);
    }
    // The result of each write() above can go unchecked because QSaveFile remembers a write error
    // and commit() then fails.
    if (!file.commit()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}
