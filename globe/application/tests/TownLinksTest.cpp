// The pages a click on a town label opens: the five link modes, names that would change an
// address if they were put in as they stand, and sites that are not configured.
#include "CTown.h"
#include "SNetworkSettings.h"
#include "TownLinks.h"

#include <gtest/gtest.h>

namespace {

// The name goes in as raw bytes, so a case can pass Latin-1 or UTF-8. Longitude comes before
// latitude here, the reverse of their order in the map link.
CTown Town(const char *name, unsigned id = 4711, float longitude = 8.68f, float latitude = 50.11f)
{
    CTown town;
    town.SetNameAndPopulation(name, 650000);
    town.mId = id;
    town.mLongitude = longitude;
    town.mLatitude = latitude;
    return town;
}

// The addresses differ in form, and the expected links depend on it: the globe server has a port
// but no scheme and gets https, the English lexicon ends in a slash that must not be doubled, and
// the weather site has a path that stays in front of the added one.
SNetworkSettings Sites()
{
    SNetworkSettings sites;
    sites.mGlobeServer = "globus.example:8443";
    sites.mTownLexiconDe = "https://de.lexikon.example";
    sites.mTownLexiconEn = "https://en.lexikon.example/";
    sites.mTownSearchDe = "http://suche.example.de";
    sites.mTownSearchEn = "https://suche.example.com";
    sites.mTownMap = "https://karten.example";
    sites.mTownWeather = "https://wetter.example/orte";
    return sites;
}

TEST(TownLinks, EveryModeOnItsSite)
{
    // A bracketed addition is cut from the name, so "Frankfurt am Main (Oder)" becomes "Frankfurt
    // am Main". Its blanks turn into %20 in modes 1 and 2 and into hyphens in mode 4. Mode 3 uses
    // only the position, mode 5 only the id, and hl=de stays even for English. Umlaut bytes are
    // escaped as they stand, not converted: \xfc gives %FC, while \xc3\xbc gives %C3%BC.
    const struct {
        int mode;
        bool english;
        const char *name;
        const char *url;
    } cases[] = {
        {1, false, "Frankfurt am Main (Oder)", "https://de.lexikon.example/wiki/Frankfurt%20am%20Main"},
        {1, true, "Frankfurt am Main (Oder)", "https://en.lexikon.example/wiki/Frankfurt%20am%20Main"},
        {2, false, "Frankfurt am Main (Oder)", "http://suche.example.de/search?hl=de&q=Frankfurt%20am%20Main"},
        {2, true, "Frankfurt am Main", "https://suche.example.com/search?hl=de&q=Frankfurt%20am%20Main"},
        {3, false, "Frankfurt am Main", "https://karten.example/maps?f=q&source=s_q&hl=de&geocode=&ll=50.11,8.68&z=14"},
        {3, true, "Frankfurt am Main", "https://karten.example/maps?f=q&source=s_q&hl=de&geocode=&ll=50.11,8.68&z=14"},
        {4, false, "Frankfurt am Main (Oder)", "https://wetter.example/orte/wetter/Frankfurt-am-Main"},
        {5, false, "Frankfurt am Main", "https://globus.example:8443/cgi-bin/towns/findtown10?id=4711"},
        // Characters that would end the value, start a fragment or add a path step.
        {1, false, "A&B#1/2", "https://de.lexikon.example/wiki/A%26B%231%2F2"},
        {2, false, "A&B#1/2?x=%", "http://suche.example.de/search?hl=de&q=A%26B%231%2F2%3Fx%3D%25"},
        {4, false, "Bad Homburg v. d. H\xf6he", "https://wetter.example/orte/wetter/Bad-Homburg-v.-d.-H%F6he"},
        // Tabs and blanks before the bracket go, and umlauts in either character set.
        {1, false, "Halle\t (Saale)", "https://de.lexikon.example/wiki/Halle"},
        {1, false, "M\xfcnchen", "https://de.lexikon.example/wiki/M%FCnchen"},
        {1, false, "M\xc3\xbcnchen", "https://de.lexikon.example/wiki/M%C3%BCnchen"},
    };
    for (const auto &c : cases) {
        const QUrl url = TownLinkUrl(c.mode, Town(c.name), c.english, Sites());
        ASSERT_TRUE(url.isValid()) << c.mode << " " << c.name;
        // The encoded form is compared because it shows the escapes themselves: %26 inside a name
        // must stay distinct from an & that separates two parameters.
        EXPECT_EQ(url.toEncoded().toStdString(), c.url) << c.mode << " " << c.name;
    }
    // The position with the digits it has; a negative one keeps its sign.
    EXPECT_EQ(TownLinkUrl(3, Town("Lima", 1, -77.0282f, -12.0432f), false, Sites()).toEncoded(),
              "https://karten.example/maps?f=q&source=s_q&hl=de&geocode=&ll=-12.0432,-77.0282&z=14");
    // Blanks are cut at the front as well, and the tabs before the bracket go with it.
    EXPECT_EQ(TownLinkName(Town("  Bonn\t\t(Rhein) ")), "Bonn");
}

// Each site is spoilt in its own way: empty, a scheme other than http or https, a user name before
// the host, or a path behind the globe server. The link must then come back as an invalid QUrl.
TEST(TownLinks, SitesThatAreNotUsable)
{
    const CTown town = Town("Berlin");
    SNetworkSettings sites = Sites();
    sites.mTownLexiconDe.clear();
    sites.mTownSearchDe = "ftp://suche.example";
    sites.mTownMap = "file:///etc";
    sites.mTownWeather = "https://user@wetter.example";
    sites.mGlobeServer = "globus.example/pfad";
    for (int mode = 1; mode <= 5; ++mode)
        EXPECT_FALSE(TownLinkUrl(mode, town, false, sites).isValid()) << mode;
    // Only the German lexicon entry was emptied, so the English link of the same mode must still
    // work.
    EXPECT_TRUE(TownLinkUrl(1, town, true, sites).isValid()) << "the English site is set";
    // Modes 0 and 6 lie just outside the range 1 to 5 and give no link even with usable sites.
    EXPECT_FALSE(TownLinkUrl(0, town, false, Sites()).isValid());
    EXPECT_FALSE(TownLinkUrl(6, town, false, Sites()).isValid());
    // Modes 1 and 2 have one key for each language; mode 4 has a single key, so the English flag
    // leaves it unchanged.
    EXPECT_STREQ(TownLinkKey(1, false), "TOWNLINK_HOST_1_DE");
    EXPECT_STREQ(TownLinkKey(2, true), "TOWNLINK_HOST_2_EN");
    EXPECT_STREQ(TownLinkKey(4, true), "TOWNLINK_HOST_4");
    EXPECT_STREQ(TownLinkKey(5, false), "GLOBESERVER");
}

} // namespace
