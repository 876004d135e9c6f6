/*
 * Builds the web address for a town from the link mode, the town's data and the configured sites.
 * The name is trimmed first and then percent-encoded, so only encoded text enters a path or query.
 */
#include "TownLinks.h"

#include "CTown.h"
#include "CUrlTool.h"
#include "ELinkMode.h"
#include "SNetworkSettings.h"
#include "WebPages.h"

#include <algorithm>
#include <locale>
#include <sstream>

std::string TownLinkName(const CTown &town)
{
    const std::string name = town.NameStr();
    const size_t first = name.find_first_not_of(" \t");
    // A name of nothing but blanks ends here; substr would throw on npos.
    if (first == std::string::npos)
        return {};
    return name.substr(first, name.find_last_not_of(" \t") - first + 1);
}

QUrl TownLinkUrl(int mode, const CTown &town, bool english, const SNetworkSettings &sites)
{
    const std::string name = TownLinkName(town);
    const std::string plain = CUrlTool::EncodeURLValue(name.c_str());
    switch (mode) {
    case ELINKMODE_LEXICON:
        return WebAddressUnderBase(english ? sites.mTownLexiconEn : sites.mTownLexiconDe, "/wiki/" + plain);
    case ELINKMODE_SEARCHENGINE:
        return WebAddressUnderBase(english ? sites.mTownSearchEn : sites.mTownSearchDe, "/search?hl=de&q=" + plain);
    case ELINKMODE_TOWNMAP: {
        std::ostringstream position;
        // The classic locale keeps the decimal point; a decimal comma would run into the comma
        // between latitude and longitude.
        position.imbue(std::locale::classic());
        position << town.mLatitude << ',' << town.mLongitude;
        return WebAddressUnderBase(sites.mTownMap,
                                   "/maps?f=q&source=s_q&hl=de&geocode=&ll=" + position.str() + "&z=14");
    }
    case ELINKMODE_WEATHER: {
        std::string dashed = name;
        // Blanks must become hyphens before the encoding, which would otherwise turn them into
        // escapes.
        std::replace(dashed.begin(), dashed.end(), ' ', '-');
        return WebAddressUnderBase(sites.mTownWeather, "/wetter/" + CUrlTool::EncodeURLValue(dashed.c_str()));
    }
    case ELINKMODE_CHANGETOWN:
        return WebPageOnHost(sites.mGlobeServer, ("/cgi-bin/towns/findtown10?id=" + std::to_string(town.mId)).c_str());
    default:
        return QUrl();
    }
}

// The cases must pick the same site as TownLinkUrl, or the key would name a different setting from
// the one used. Only the first two modes depend on the language.
const char *TownLinkKey(int mode, bool english)
{
    switch (mode) {
    case ELINKMODE_LEXICON:
        return english ? "TOWNLINK_HOST_1_EN" : "TOWNLINK_HOST_1_DE";
    case ELINKMODE_SEARCHENGINE:
        return english ? "TOWNLINK_HOST_2_EN" : "TOWNLINK_HOST_2_DE";
    case ELINKMODE_TOWNMAP:
        return "TOWNLINK_HOST_3";
    case ELINKMODE_WEATHER:
        return "TOWNLINK_HOST_4";
    case ELINKMODE_CHANGETOWN:
        return "GLOBESERVER";
    default:
        return "";
    }
}
