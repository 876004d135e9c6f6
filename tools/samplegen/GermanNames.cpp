/*
 * Translates country and place names into German by exact lookup in constant tables built into the
 * program. Each lookup function turns its table into a hash on its first call and keeps it for the
 * life of the process, so later calls only read. Countries are found by numeric code or, where the
 * code is empty, by English name; places are found by name and country code together. A miss is
 * not an error: the caller gets back the name it passed in, so a label always has some text to
 * show.
 */
#include "GermanNames.h"

#include <QHash>

namespace {

// What the key holds depends on the table: a numeric code, an English area name, or a place name
// and a country code joined by '|'. The lookup functions below must build their keys in the same
// form.
struct NamePair
{
    // Matched exactly, including case, accents and leading zeros: "004" finds Afghanistan but "4"
    // finds nothing, and "Panamá|PA" is found while "Panama|PA" is not.
    const char *key;
    // UTF-8 bytes of a string literal, so the pointer stays valid for the whole run and the text
    // needs decoding before use.
    const char *german;
};

// ISO 3166-1 numeric code -> German short name.
const NamePair kCountries[] = {
    {"004", "Afghanistan"}, {"008", "Albanien"}, {"010", "Antarktika"}, {"012", "Algerien"},
    {"020", "Andorra"}, {"024", "Angola"}, {"031", "Aserbaidschan"}, {"032", "Argentinien"},
    {"036", "Australien"}, {"040", "Österreich"}, {"044", "Bahamas"}, {"048", "Bahrain"},
    {"050", "Bangladesch"}, {"051", "Armenien"}, {"056", "Belgien"}, {"064", "Bhutan"},
    {"068", "Bolivien"}, {"070", "Bosnien und Herzegowina"}, {"072", "Botsuana"},
    {"076", "Brasilien"}, {"084", "Belize"}, {"090", "Salomonen"}, {"096", "Brunei"},
    {"100", "Bulgarien"}, {"104", "Myanmar"}, {"108", "Burundi"}, {"112", "Belarus"},
    {"116", "Kambodscha"}, {"120", "Kamerun"}, {"124", "Kanada"},
    {"140", "Zentralafrikanische Republik"}, {"144", "Sri Lanka"}, {"148", "Tschad"},
    {"152", "Chile"}, {"156", "China"}, {"158", "Taiwan"}, {"170", "Kolumbien"},
    {"178", "Kongo"}, {"180", "Demokratische Republik Kongo"}, {"188", "Costa Rica"},
    {"191", "Kroatien"}, {"192", "Kuba"}, {"196", "Zypern"}, {"203", "Tschechien"},
    {"204", "Benin"}, {"208", "Dänemark"}, {"214", "Dominikanische Republik"},
    {"218", "Ecuador"}, {"222", "El Salvador"}, {"226", "Äquatorialguinea"},
    {"231", "Äthiopien"}, {"232", "Eritrea"}, {"233", "Estland"}, {"238", "Falklandinseln"},
    {"242", "Fidschi"}, {"246", "Finnland"}, {"250", "Frankreich"},
    {"260", "Französische Süd- und Antarktisgebiete"}, {"262", "Dschibuti"}, {"266", "Gabun"},
    {"268", "Georgien"}, {"270", "Gambia"}, {"275", "Palästina"}, {"276", "Deutschland"},
    {"288", "Ghana"}, {"300", "Griechenland"}, {"304", "Grönland"}, {"320", "Guatemala"},
    {"324", "Guinea"}, {"328", "Guyana"}, {"332", "Haiti"}, {"340", "Honduras"},
    {"348", "Ungarn"}, {"352", "Island"}, {"356", "Indien"}, {"360", "Indonesien"},
    {"364", "Iran"}, {"368", "Irak"}, {"372", "Irland"}, {"376", "Israel"}, {"380", "Italien"},
    {"384", "Elfenbeinküste"}, {"388", "Jamaika"}, {"392", "Japan"}, {"398", "Kasachstan"},
    {"400", "Jordanien"}, {"404", "Kenia"}, {"408", "Nordkorea"}, {"410", "Südkorea"},
    {"414", "Kuwait"}, {"417", "Kirgisistan"}, {"418", "Laos"}, {"422", "Libanon"},
    {"426", "Lesotho"}, {"428", "Lettland"}, {"430", "Liberia"}, {"434", "Libyen"},
    {"438", "Liechtenstein"}, {"440", "Litauen"}, {"442", "Luxemburg"}, {"450", "Madagaskar"},
    {"454", "Malawi"}, {"458", "Malaysia"}, {"462", "Malediven"}, {"466", "Mali"},
    {"470", "Malta"}, {"478", "Mauretanien"}, {"484", "Mexiko"}, {"492", "Monaco"},
    {"496", "Mongolei"}, {"498", "Moldau"}, {"499", "Montenegro"}, {"504", "Marokko"},
    {"508", "Mosambik"}, {"512", "Oman"}, {"516", "Namibia"}, {"524", "Nepal"},
    {"528", "Niederlande"}, {"540", "Neukaledonien"}, {"548", "Vanuatu"},
    {"554", "Neuseeland"}, {"558", "Nicaragua"}, {"562", "Niger"}, {"566", "Nigeria"},
    {"578", "Norwegen"}, {"586", "Pakistan"}, {"591", "Panama"}, {"598", "Papua-Neuguinea"},
    {"600", "Paraguay"}, {"604", "Peru"}, {"608", "Philippinen"}, {"616", "Polen"},
    {"620", "Portugal"}, {"624", "Guinea-Bissau"}, {"626", "Osttimor"},
    {"630", "Puerto Rico"}, {"634", "Katar"}, {"642", "Rumänien"}, {"643", "Russland"},
    {"646", "Ruanda"}, {"674", "San Marino"}, {"682", "Saudi-Arabien"}, {"686", "Senegal"},
    {"688", "Serbien"}, {"694", "Sierra Leone"}, {"703", "Slowakei"}, {"704", "Vietnam"},
    {"705", "Slowenien"}, {"706", "Somalia"}, {"710", "Südafrika"}, {"716", "Simbabwe"},
    {"724", "Spanien"}, {"728", "Südsudan"}, {"729", "Sudan"}, {"732", "Westsahara"},
    {"740", "Suriname"}, {"748", "Eswatini"}, {"752", "Schweden"}, {"756", "Schweiz"},
    {"760", "Syrien"}, {"762", "Tadschikistan"}, {"764", "Thailand"}, {"768", "Togo"},
    {"780", "Trinidad und Tobago"}, {"784", "Vereinigte Arabische Emirate"},
    {"788", "Tunesien"}, {"792", "Türkei"}, {"795", "Turkmenistan"}, {"800", "Uganda"},
    {"804", "Ukraine"}, {"807", "Nordmazedonien"}, {"818", "Ägypten"},
    {"826", "Vereinigtes Königreich"}, {"834", "Tansania"}, {"840", "Vereinigte Staaten"},
    {"854", "Burkina Faso"}, {"858", "Uruguay"}, {"860", "Usbekistan"}, {"862", "Venezuela"},
    {"887", "Jemen"}, {"894", "Sambia"},
};

// Areas of the country shapes that carry no code, by their English name.
const NamePair kAreasWithoutCode[] = {
    {"Kosovo", "Kosovo"}, {"Somaliland", "Somaliland"}, {"N. Cyprus", "Nordzypern"},
};

// GeoNames name and country -> German exonym.
const NamePair kPlaces[] = {
    {"Mexico City|MX", "Mexiko-Stadt"}, {"Beijing|CN", "Peking"}, {"Moscow|RU", "Moskau"},
    {"Tokyo|JP", "Tokio"}, {"Cairo|EG", "Kairo"}, {"Baghdad|IQ", "Bagdad"},
    {"Tehran|IR", "Teheran"}, {"Hong Kong|HK", "Hongkong"}, {"Riyadh|SA", "Riad"},
    {"Singapore|SG", "Singapur"}, {"Pyongyang|KP", "Pjöngjang"}, {"Kyiv|UA", "Kiew"},
    {"Addis Ababa|ET", "Addis Abeba"}, {"Mogadishu|SO", "Mogadischu"}, {"Rome|IT", "Rom"},
    {"Havana|CU", "Havanna"}, {"Tashkent|UZ", "Taschkent"}, {"Algiers|DZ", "Algier"},
    {"Khartoum|SD", "Khartum"}, {"Bucharest|RO", "Bukarest"}, {"Warsaw|PL", "Warschau"},
    {"Vienna|AT", "Wien"}, {"Damascus|SY", "Damaskus"}, {"Belgrade|RS", "Belgrad"},
    {"Prague|CZ", "Prag"}, {"Copenhagen|DK", "Kopenhagen"}, {"Tripoli|LY", "Tripolis"},
    {"Yerevan|AM", "Eriwan"}, {"Tbilisi|GE", "Tiflis"}, {"Brussels|BE", "Brüssel"},
    {"Guatemala City|GT", "Guatemala-Stadt"}, {"Muscat|OM", "Maskat"},
    {"Ashgabat|TM", "Aschgabat"}, {"Dushanbe|TJ", "Duschanbe"}, {"Athens|GR", "Athen"},
    {"Chisinau|MD", "Chișinău"}, {"Djibouti|DJ", "Dschibuti"},
    {"Washington, D.C.|US", "Washington"}, {"Lisbon|PT", "Lissabon"},
    {"Panamá|PA", "Panama-Stadt"}, {"Kuwait City|KW", "Kuwait-Stadt"},
    {"New Delhi|IN", "Neu-Delhi"}, {"Nicosia|CY", "Nikosia"}, {"Luxembourg|LU", "Luxemburg"},
    {"Vatican City|VA", "Vatikanstadt"}, {"Cape Town|ZA", "Kapstadt"},
    {"Saint Petersburg|RU", "Sankt Petersburg"}, {"New York City|US", "New York"},
    {"Ho Chi Minh City|VN", "Ho-Chi-Minh-Stadt"}, {"Munich|DE", "München"},
    {"Taipei|TW", "Taipeh"}, {"Kolkata|IN", "Kalkutta"}, {"Male|MV", "Malé"},
    {"Ulan Bator|MN", "Ulan-Bator"}, {"Sanaa|YE", "Sanaa"}, {"Nay Pyi Taw|MM", "Naypyidaw"},
    {"Yangon|MM", "Rangun"}, {"Xi’an|CN", "Xi’an"}, {"Alexandria|EG", "Alexandria"},
};

// Builds a hash from the half-open range [begin, end); equal pointers give an empty table. If a
// key occurs twice in the range, insert() replaces the earlier value, so the last entry wins.
QHash<QString, QString> makeTable(const NamePair *begin, const NamePair *end)
{
    QHash<QString, QString> table;
    // Both halves are decoded as UTF-8. Keys contain letters such as the "á" in "Panamá", so
    // decoding them in another way would make those entries impossible to find, not just misspell
    // the German text.
    for (const NamePair *pair = begin; pair != end; ++pair)
        table.insert(QString::fromUtf8(pair->key), QString::fromUtf8(pair->german));
    return table;
}

} // namespace

// The code takes precedence over the name, and the two tables are never combined in one call. The
// name serves as the key only when the code is empty, but it is the fallback result in both cases.
QString GermanNames::country(const QString &isoNumeric, const QString &englishName)
{
    // A function-local static is initialised once, on the first call, and C++ guards that step
    // against concurrent callers. Afterwards the table is const and only read.
    static const QHash<QString, QString> byCode =
        makeTable(std::begin(kCountries), std::end(kCountries));
    // Separate from the code table because its keys are names. It is built on the first call too,
    // even if that call has a code.
    static const QHash<QString, QString> byName =
        makeTable(std::begin(kAreasWithoutCode), std::end(kAreasWithoutCode));
    // A code that is present decides alone: "276" gives "Deutschland", whereas an unlisted code
    // such as "999" returns the English name without a look into byName.
    if (!isoNumeric.isEmpty())
        return byCode.value(isoNumeric, englishName);
    // The second argument is the default: "N. Cyprus" becomes "Nordzypern", and a name that is not
    // listed comes back unchanged.
    return byName.value(englishName, englishName);
}

// Only places whose German name differs need an entry, since a miss returns the name itself.
// Adding an exonym therefore means adding one "name|country code" line to kPlaces, spelled as the
// place data spells it.
QString GermanNames::place(const QString &name, const QString &countryCode)
{
    static const QHash<QString, QString> table = makeTable(std::begin(kPlaces), std::end(kPlaces));
    // The country code keeps places of the same name apart: "Athens" with "GR" looks up
    // "Athens|GR" and gives "Athen", while "Athens" with "US" finds no entry and stays "Athens".
    return table.value(name + QLatin1Char('|') + countryCode, name);
}
