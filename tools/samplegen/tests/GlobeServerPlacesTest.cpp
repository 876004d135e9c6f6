// The globe server's towns of the sample product, served by the stand-in as the globe asks
// for them: real GeoNames towns in the tiles and searches where they belong.
#include "CCountryNames.h"
#include "CMapListXml.h"
#include "CPlaceIndex.h"
#include "CSegment.h"
#include "CServerMessages.h"
#include "CTown.h"
#include "CVelmoraMaps.h"
#include "CXml.h"
#include "GlobeServerImagery.h"
#include "GlobeServerMapList.h"
#include "GlobeServerPlaces.h"
#include "NRavaveTools.h"
#include "SmallSampleTest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

using GlobeServerPlacesTest = SmallSampleTest;

struct STown
{
    QByteArray name;
    quint32 population;
    QByteArray country;
    int capital;
};

// The towns of a type-8 or type-13 message.
std::vector<STown> towns(const QByteArray &message, int type)
{
    std::vector<STown> out;
    if (message.size() < 12 || !message.startsWith("IMSG")
        || qFromLittleEndian<qint32>(message.constData() + 4) != type)
        return out;
    const int count = qFromLittleEndian<qint32>(message.constData() + 8);
    int at = 12;
    for (int i = 0; i < count; ++i) {
        const char *record = message.constData() + at;
        const int length = static_cast<int>(qFromLittleEndian<quint32>(record + 20));
        EXPECT_EQ(qFromLittleEndian<qint32>(record), 0);
        out.push_back({QByteArray(record + 32, length), qFromLittleEndian<quint32>(record + 16),
                       QByteArray(record + 28, 2), static_cast<unsigned char>(record[30])});
        at += 32 + length;
    }
    EXPECT_EQ(at, message.size());
    return out;
}

const STown *named(const std::vector<STown> &list, const QByteArray &name)
{
    for (const STown &town : list)
        if (town.name == name)
            return &town;
    return nullptr;
}

TEST_F(GlobeServerPlacesTest, TilesAndSearchesFindTheRealTowns)
{
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    CPlaceIndex index;
    ASSERT_TRUE(index.Read(GlobeServerPlaces::folder(root()) + "/places.tsv"));
    EXPECT_GT(index.Count(), 1000);

    const auto berlinTile = towns(index.TownsOfTile(8, 137, 83), 8);
    const STown *berlin = named(berlinTile, "Berlin");
    ASSERT_NE(berlin, nullptr);
    EXPECT_EQ(berlin->population, 3426354u);
    EXPECT_EQ(berlin->country, "GM");
    EXPECT_EQ(berlin->capital & 1, 1);
    EXPECT_EQ(berlinTile.front().name, "Berlin") << "largest first";

    const QByteArray koeln("K\xF6ln");
    EXPECT_NE(named(towns(index.TownsOfTile(8, 132, 85), 8), koeln), nullptr);
    // Found by its UTF-8 and by its Latin-1 spelling.
    EXPECT_NE(named(towns(index.Find(QString::fromUtf8("K\xC3\xB6ln")), 13), koeln), nullptr);
    EXPECT_NE(named(towns(index.Find(QString::fromLatin1("k\xF6LN")), 13), koeln), nullptr);
    EXPECT_LE(towns(index.Find("S"), 13).size(), 100u);
    EXPECT_LE(towns(index.TownsOfTile(0, 0, 0), 8).size(), 200u);
}

// Names travel in the fonts' Latin-1: a typographic apostrophe or a letter with a mark or a
// stroke outside the set keeps its plain form rather than turning into "?"; only a letter of
// another script has none.
TEST(GlobeServerPlaceNames, NamesOutsideLatin1KeepTheirPlainForm)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct SCase { const char *utf8; QByteArray sent; };
    const SCase cases[] = {
        {"Saint John\xE2\x80\x99s", "Saint John's"},
        {"Krak\xC3\xB3w", "Krak\xF3w"},
        {"Ia\xC8\x99i", "Iasi"},
        {"\xC5\x81\xC3\xB3""d\xC5\xBA", "L\xF3" "dz"},
        {"Diyarbak\xC4\xB1r", "Diyarbakir"},
        {"Bia\xC5\x82ystok", "Bialystok"},
        {"\xC4\x90" "akovo", "Dakovo"},
        {"Saint-\xC5\x92uvre", "Saint-OEuvre"},
        {"Sanlu\xCC\x88rfa", "Sanl\xFCrfa"},      // a letter and its mark written apart
        {"Karaman\xCC\xB1", "Karaman"},          // a mark with no Latin-1 letter goes
        {"\xD0\x9C\xD0\xB8nsk", "??nsk"},       // Cyrillic letters have no Latin-1 form
        {"Bras\xC3\xADlia \xE2\x80\x93 DF", "Bras\xEDlia - DF"},
    };
    QByteArray lines;
    int id = 1;
    for (const SCase &c : cases)
        lines += QByteArray::number(id++) + '\t' + c.utf8 + "\t10\t50\t0\t1000\tXX\t0\n";
    const QString path = dir.filePath(QStringLiteral("places.tsv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines);
    file.close();
    CPlaceIndex index;
    ASSERT_TRUE(index.Read(path));
    for (const SCase &c : cases) {
        const auto found = towns(index.Find(QString::fromUtf8(c.utf8)), 13);
        ASSERT_EQ(found.size(), 1u) << c.utf8;
        EXPECT_EQ(found[0].name, c.sent) << c.utf8;
    }
}

// The globe decodes the stand-in's town message of Berlin's tile into a label of class 1
// with the capital mark, and names its country in German.
TEST_F(GlobeServerPlacesTest, GlobeDecodesTheServedTowns)
{
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    CPlaceIndex index;
    ASSERT_TRUE(index.Read(GlobeServerPlaces::folder(root()) + "/places.tsv"));
    const QByteArray message = index.TownsOfTile(8, 137, 83);
    std::vector<std::unique_ptr<CTown>> labels;
    CServerMessages::STownReceiver receiver;
    receiver.insertSegment = [](const CSegment &) { return true; };
    receiver.addTown = [&labels](CTown *town) {
        labels.emplace_back(town);
        return true;
    };
    CServerMessages messages(receiver, nullptr, std::string());
    const CSegment segment(137, 83, 8, CSegment::kTypeTowns);
    EXPECT_EQ(messages.ProcessCacheData(message.constData(), message.size(), &segment), 8);
    const auto berlin = std::find_if(labels.begin(), labels.end(),
                                     [](const auto &town) { return town->NameStr() == "Berlin"; });
    ASSERT_NE(berlin, labels.end());
    EXPECT_EQ((*berlin)->mClass, 1);
    EXPECT_EQ((*berlin)->mFlags & CTown::kCapital, CTown::kCapital);
    EXPECT_NEAR((*berlin)->mLongitude, 13.4, 0.1);

    CCountryNames countries;
    countries.Init();
    std::string country;
    CServerMessages::WalkTownRecords(message.constData(), message.size(), [&](const SOrt &town) {
        if (town.mName == "Berlin")
            country = countries.GetName(town.mCountry);
    });
    EXPECT_EQ(country, "Deutschland");
}

// The map list the stand-in's map-XML route serves: one record per map the globe drapes,
// KMZ names as the globe builds them, the night map grouped under the physical map; the
// file list names the same maps.
TEST_F(GlobeServerPlacesTest, MapListAndFileListDescribeTheDrapedMaps)
{
    const QDir server(GlobeServerPlaces::folder(root()));
    CXml document;
    ASSERT_TRUE(CMapListXml::ReadFile(
        document, server.filePath(QStringLiteral("mapxml/%1.xml").arg(GlobeServerMapList::isbn())).toStdString()));
    std::vector<CMapInfoXml> maps;
    CMapListXml::GetMapInfoXml(document, maps);
    ASSERT_EQ(int(maps.size()), GlobeServerMapList::mapIds().size());
    for (const CMapInfoXml &map : maps) {
        const int letter = map.mVariant;
        EXPECT_EQ(map.mKmzName, NRavaveTools::CreateKmzString(570310, map.mPage, map.mMap, letter) + ".kmz");
        EXPECT_FALSE(map.mTheme.empty());
    }
    EXPECT_EQ(maps[0].mKmzName, "570310_012_1a.kmz");
    EXPECT_EQ(maps[0].mVariants, std::vector<int>{1});
    EXPECT_TRUE(maps[1].mGrouped);
    EXPECT_EQ(maps[1].mKmzName, "570310_012_1b.kmz");
    EXPECT_EQ(maps[2].mSubtitle, "St\xC3\xA4" "dte und L\xC3\xA4" "ndergrenzen");

    CXml single;
    ASSERT_TRUE(CMapListXml::ReadFile(
        single, server.filePath(QStringLiteral("mapxml/%1_020_1.xml").arg(GlobeServerMapList::isbn())).toStdString()));
    CMapInfoXml germany;
    ASSERT_TRUE(CMapListXml::GetSingleMapInfoXml(single, &germany, 1, 1));
    EXPECT_EQ(germany.mKmzName, "570310_020_1.kmz");

    CVelmoraMaps files;
    files.ParseFilelist(server.filePath(QStringLiteral("filelist/570310.txt")).toStdString());
    ASSERT_EQ(files.Documents().size(), maps.size());
    for (size_t i = 0; i < maps.size(); ++i) {
        const CDocumentInfo &doc = *files.Documents()[i];
        EXPECT_EQ(doc.mFiles, std::vector<std::string>{maps[i].mKmzName.substr(0, maps[i].mKmzName.size() - 4)});
        EXPECT_EQ(doc.mSeitenzahl >> 16, maps[i].mPage);
        EXPECT_EQ(doc.mAtlasCode, 570310);
    }
}

// The stand-in's source-1 tiles come from the physical world map: the whole earth, two to one.
TEST_F(GlobeServerPlacesTest, PhysicalWorldMapIsWrittenForTheTiles)
{
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    const QImage map(QDir(GlobeServerPlaces::folder(root())).filePath(GlobeServerImagery::fileName()));
    ASSERT_FALSE(map.isNull());
    EXPECT_GE(map.width(), 1024); // the full-size picture, not a page-sized level
    EXPECT_EQ(map.width(), 2 * map.height());
}

TEST_F(GlobeServerPlacesTest, CountryCodesFollowTheGlobesTable)
{
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"DE", "GM"}, {"AT", "AU"}, {"CH", "SZ"}, {"GB", "UK"}, {"AU", "AS"}, {"US", "US"}, {"xx", "??"}};
    for (const auto &c : cases)
        EXPECT_EQ(GlobeServerPlaces::countryCode(c.first), QByteArray(c.second)) << c.first;
}

} // namespace
