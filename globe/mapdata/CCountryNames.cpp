#include "CCountryNames.h"

#include <cstring>
#include <iterator>

namespace {

// One row of the table. Both pointers refer to string literals, which live as long as the program,
// so rows and map entries can share them without owning or freeing anything.
struct SCountry
{
    // Exactly two capital letters, since GetName looks up exactly two characters; a longer or
    // shorter code here could never be found.
    const char *mCode;
    const char *mName;
};

// The codes are not those of ISO 3166: "GM" is Deutschland, "CH" is China and "SZ" is Schweiz, so
// an ISO code looked up here can give another country's name. Several names stand under two codes,
// such as Chile under "CI" and "CL", so a name does not lead back to one code. The rows are only
// roughly sorted ("FS" comes before "FQ"), which does no harm because lookups go through the map.
const SCountry kCountries[] = {
    {"AA", "Aruba"}, {"AC", "Antigua und Barbuda"}, {"AD", "Andorra"}, {"AF", "Afghanistan"}, {"AG", "Algerien"},
    {"AJ", "Aserbaidschan"}, {"AL", "Albanien"}, {"AM", "Armenien"}, {"AN", "Andorra"}, {"AO", "Angola"},
    {"AQ", "Amerikanisch-Samoa"}, {"AR", "Argentinien"}, {"AS", "Australien"}, {"AU", "Österreich"},
    {"AV", "Anguilla"}, {"AY", "Antarktis"}, {"BA", "Bahrain"}, {"BB", "Barbados"}, {"BC", "Botsuana"},
    {"BD", "Bermuda"}, {"BE", "Belgien"}, {"BF", "Bahamas"}, {"BG", "Bangladesch"}, {"BH", "Belize"},
    {"BK", "Bosnien und Herzegowina"}, {"BL", "Bolivien"}, {"BM", "Myanmar"}, {"BN", "Benin"},
    {"BO", "Weißrussland"}, {"BP", "Salomonen"}, {"BQ", "Navassa"}, {"BR", "Brasilien"}, {"BT", "Bhutan"},
    {"BU", "Bulgarien"}, {"BX", "Brunei"}, {"BY", "Burundi"}, {"CA", "Kanada"}, {"CB", "Kambodscha"},
    {"CC", "Curaçao"}, {"CD", "Tschad"}, {"CE", "Sri Lanka"}, {"CF", "Republik Kongo"},
    {"CG", "Demokratische Republik Kongo"}, {"CH", "China"}, {"CI", "Chile"}, {"CJ", "Kaimaninseln"},
    {"CK", "Kokosinseln"}, {"CL", "Chile"}, {"CM", "Kamerun"}, {"CN", "Komoren"}, {"CO", "Kolumbien"},
    {"CQ", "Nördliche Marianen"}, {"CR", "Korallenmeerinseln"}, {"CS", "Costa Rica"},
    {"CT", "Zentralafrikanische Republik"}, {"CU", "Kuba"}, {"CV", "Kap Verde"}, {"CW", "Cookinseln"},
    {"CY", "Zypern"}, {"CZ", "Tschechien"}, {"DA", "Dänemark"}, {"DJ", "Dschibuti"}, {"DO", "Dominica"},
    {"DQ", "Jarvisinsel"}, {"DR", "Dominikanische Republik"}, {"EC", "Ecuador"}, {"EG", "Ägypten"}, {"EI", "Irland"},
    {"EK", "Äquatorialguinea"}, {"EL", "Griechenland"}, {"EN", "Estland"}, {"ER", "Eritrea"}, {"ES", "El Salvador"},
    {"ET", "Äthiopien"}, {"EU", "Europa-Insel"}, {"FG", "Französisch-Guayana"}, {"FI", "Finnland"},
    {"FJ", "Fidschi"}, {"FK", "Falklandinseln"}, {"FM", "Mikronesien"}, {"FO", "Färöer"},
    {"FP", "Französisch-Polynesien"}, {"FS", "Französische Süd- und Antarktisgebiete"}, {"FQ", "Bakerinsel"},
    {"FR", "Frankreich"}, {"GA", "Gambia"}, {"GB", "Gabun"}, {"GG", "Georgien"}, {"GH", "Ghana"},
    {"GI", "Gibraltar"}, {"GJ", "Grenada"}, {"GK", "Guernsey"}, {"GL", "Grönland"}, {"GM", "Deutschland"},
    {"GO", "Glorieuses"}, {"GP", "Guadeloupe"}, {"GQ", "Guam"}, {"GR", "Griechenland"}, {"GT", "Guatemala"},
    {"GV", "Guinea"}, {"GY", "Guyana"}, {"GZ", "Gazastreifen"}, {"HA", "Haiti"}, {"HE", "St. Helena"},
    {"HK", "Hongkong"}, {"HO", "Honduras"}, {"HR", "Kroatien"}, {"HU", "Ungarn"}, {"IC", "Island"},
    {"ID", "Indonesien"}, {"IM", "Insel Man"}, {"IN", "Indien"}, {"IP", "Clipperton"}, {"IR", "Iran"},
    {"IS", "Israel"}, {"IT", "Italien"}, {"IV", "Elfenbeinküste"}, {"IZ", "Irak"}, {"JA", "Japan"}, {"JE", "Jersey"},
    {"JM", "Jamaika"}, {"JN", "Jan Mayen"}, {"JO", "Jordanien"}, {"JQ", "Johnston-Atoll"}, {"JU", "Juan de Nova"},
    {"KE", "Kenia"}, {"KG", "Kirgisistan"}, {"KN", "Nordkorea"}, {"KR", "Kiribati"}, {"KS", "Südkorea"},
    {"KT", "Weihnachtsinsel"}, {"KU", "Kuwait"}, {"KZ", "Kasachstan"}, {"LA", "Laos"}, {"LE", "Libanon"},
    {"LG", "Lettland"}, {"LH", "Litauen"}, {"LI", "Liberia"}, {"LO", "Slowakei"}, {"LQ", "Palmyra-Atoll"},
    {"LS", "Liechtenstein"}, {"LT", "Lesotho"}, {"LU", "Luxemburg"}, {"LY", "Libyen"}, {"MA", "Madagaskar"},
    {"MB", "Martinique"}, {"MC", "Macau"}, {"MD", "Moldau"}, {"MF", "Mayotte"}, {"MG", "Mongolei"},
    {"MH", "Montserrat"}, {"MI", "Malawi"}, {"MK", "Mazedonien"}, {"ML", "Mali"}, {"MM", "Myanmar"},
    {"MN", "Monaco"}, {"MO", "Marokko"}, {"MP", "Mauritius"}, {"MQ", "Midwayinseln"}, {"MR", "Mauretanien"},
    {"MT", "Malta"}, {"MU", "Oman"}, {"MV", "Malediven"}, {"MW", "Montenegro"}, {"MX", "Mexiko"}, {"MY", "Malaysia"},
    {"MZ", "Mosambik"}, {"NC", "Neukaledonien"}, {"NE", "Niue"}, {"NF", "Norfolkinsel"}, {"NG", "Niger"},
    {"NH", "Vanuatu"}, {"NI", "Nigeria"}, {"NL", "Niederlande"}, {"NO", "Norwegen"}, {"NP", "Nepal"},
    {"NR", "Nauru"}, {"NS", "Suriname"}, {"NT", "Niederländische Antillen"}, {"NU", "Nicaragua"},
    {"NZ", "Neuseeland"}, {"PA", "Paraguay"}, {"PC", "Pitcairninseln"}, {"PE", "Peru"}, {"PF", "Paracel-Inseln"},
    {"PG", "Spratly-Inseln"}, {"PK", "Pakistan"}, {"PL", "Polen"}, {"PM", "Panama"}, {"PO", "Portugal"},
    {"PP", "Papua-Neuguinea"}, {"PS", "Palau"}, {"PT", "Portugiesisch-Timor"}, {"PU", "Guinea-Bissau"},
    {"QA", "Katar"}, {"RE", "Réunion"}, {"RM", "Marshallinseln"}, {"RO", "Rumänien"}, {"RP", "Philippinen"},
    {"RQ", "Puerto Rico"}, {"RS", "Russland"}, {"RW", "Ruanda"}, {"SA", "Saudi-Arabien"},
    {"SB", "Saint-Pierre und Miquelon"}, {"SC", "St. Kitts und Nevis"}, {"SE", "Seychellen"}, {"SF", "Südafrika"},
    {"SG", "Senegal"}, {"SH", "St. Helena"}, {"SI", "Slowenien"}, {"SK", "Sikkim"}, {"SL", "Sierra Leone"},
    {"SM", "San Marino"}, {"SN", "Singapur"}, {"SO", "Somalia"}, {"SP", "Spanien"}, {"SR", "Serbien"},
    {"YI", "Serbien und Montenegro"}, {"ME", "Montenegro"}, {"KO", "Kosovo"}, {"ST", "St. Lucia"}, {"SU", "Sudan"},
    {"SS", "Südsudan"}, {"SV", "Spitzbergen"}, {"SW", "Schweden"}, {"SY", "Syrien"},
    {"SX", "Südgeorgien und die Südlichen Sandwichinseln"}, {"SZ", "Schweiz"},
    {"TC", "Vereinigte Arabische Emirate"}, {"TD", "Trinidad und Tobago"}, {"TE", "Tromelin"}, {"TH", "Thailand"},
    {"TI", "Tadschikistan"}, {"TK", "Turks- und Caicosinseln"}, {"TL", "Tokelau"}, {"TN", "Tonga"}, {"TO", "Togo"},
    {"TP", "São Tomé und Príncipe"}, {"TS", "Tunesien"}, {"TT", "Ost-Timor"}, {"TU", "Türkei"}, {"TV", "Tuvalu"},
    {"TW", "Taiwan"}, {"TX", "Turkmenistan"}, {"TZ", "Tansania"}, {"UG", "Uganda"}, {"UK", "Großbritannien"},
    {"UP", "Ukraine"}, {"US", "USA"}, {"UV", "Burkina Faso"}, {"UY", "Uruguay"}, {"UZ", "Usbekistan"},
    {"VC", "St. Vincent und die Grenadinen"}, {"VE", "Venezuela"}, {"VI", "Britische Jungferninseln"},
    {"VM", "Vietnam"}, {"VQ", "Amerikanische Jungferninseln"}, {"WA", "Namibia"}, {"WE", "Westjordanland"},
    {"WI", "Westsahara"}, {"XE", "Europa"}, {"WF", "Wallis und Futuna"}, {"WQ", "Wake"}, {"WS", "Samoa"},
    {"WZ", "Swasiland"}, {"XC", "Golanhöhen"}, {"XD", "Dhekelia"}, {"YM", "Jemen"}, {"ZA", "Sambia"},
    {"ZI", "Simbabwe"}
};

// Stops the build when a row is added or dropped without changing kCount to match. It compares the
// number of rows only, not the codes in them.
static_assert(std::size(kCountries) == CCountryNames::kCount, "one row per code of the server's table");

} // namespace

// Fills the map from the table.
void CCountryNames::Init()
{
    // A filled map is kept as it is, so further calls cost next to nothing and pointers handed out
    // earlier stay good.
    if (!mNames.empty())
        return;
    for (const SCountry &country : kCountries)
        mNames.emplace(country.mCode, country.mName);
}

const char *CCountryNames::GetName(const char *code) const
{
    // The null test must come first, because strnlen reads through the pointer. strnlen looks at
    // two bytes at most, so a two-character field without a closing zero is accepted, while "G"
    // gives length 1 and is turned away.
    if (!code || strnlen(code, 2) < 2)
        return "???";
    // The explicit length cuts the key to two characters and again needs no closing zero; the test
    // above has made sure that both can be read.
    const auto found = mNames.find(std::string(code, 2));
    return found == mNames.end() ? "???" : found->second;
}
