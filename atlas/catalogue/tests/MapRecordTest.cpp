// One map's record: binding to the shared catalogue entry, the sizes and scale it reads
// once from the map's own files, the view restored from a scene, titles and variants.
#include "CPictureContainer.h"
#include "Map.h"
#include "MapExt.h"
#include "MapInfoExt.h"
#include "SKvLayer.h"
#include "TestCatalogue.h"
#include "VariantenInfo.h"

#include "Application.h"
#include "VelmoraResources.h"

#include <QDomDocument>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <vector>

namespace {

// Tests Map and MapExt against entries of a TestCatalogue. A test usually adds an entry, fills its
// fields or writes the files at its paths, and then binds a record by id, which reads missing
// sizes and scale into the shared entry. Because records and tests look at that same entry,
// changes made on either side are visible on the other, and the order of writing files and binding
// matters. Tables of cases cover the scale, the description file and the scene XML; the remaining
// tests cover page texts, variant groups, starter lists and files on disk.
const QString kId = QStringLiteral("570210_012_03_01");

// A picture container holding nothing but its header, as the container writer makes it.
bool writeIndexHeader(const QString &path, int width, int height)
{
    // One tile and one level are enough, since the tests only need the header with the size.
    // Original and real size get the same numbers.
    std::vector<Tile::SJpegIndexInfo> tiles(1);
    std::vector<Tile::SMipmapInfo> levels(1);
    levels[0].mTilesAcross = 1;
    levels[0].mTilesDown = 1;
    Tile::SDims dims;
    dims.mOrigWidth = width;
    dims.mOrigHeight = height;
    dims.mRealWidth = width;
    dims.mRealHeight = height;
    return Tile::CPictureContainer::WriteIndex(QFile::encodeName(path).constData(), tiles, levels,
                                               Tile::CPictureContainer::TypeJpeg, &dims);
}

// The caller supplies the document, so that the tree stays alive while its root element is in use.
QDomElement mapInfoElement(QDomDocument *document, const QString &xml)
{
    document->setContent(xml);
    return document->documentElement();
}

TEST(MapRecord, UnboundRecordIsThePlaceholder)
{
    TestCatalogue catalogue;
    Map plain;
    MapExt unknown(QStringLiteral("unknown"));
    // A record made without an id and one with an unknown id must behave alike. The factors are 1
    // and mapCoordinates() leaves the point alone, so callers can calculate with an unbound map
    // without a check of their own. A size of -1 by -1 sets it apart from a bound map whose
    // picture cannot be read, which has 0 by 0.
    for (Map *map : {&plain, static_cast<Map *>(&unknown)}) {
        EXPECT_EQ(map->mapId(), "default");
        EXPECT_EQ(map->dimension(), QSize(-1, -1));
        EXPECT_EQ(map->refDimension(), QSize(-1, -1));
        EXPECT_EQ(map->scale(), qMakePair(0.0f, 0));
        EXPECT_FALSE(map->hasMassstab());
        EXPECT_EQ(map->onePixelToMeter(), 1.0f);
        EXPECT_EQ(map->massstabFactor(), 1.0f);
        EXPECT_TRUE(map->titel().isEmpty());
        EXPECT_FALSE(map->mapExists());
        EXPECT_EQ(map->ebenenContent(), nullptr);
        QPointF p(3, 4);
        map->mapCoordinates(&p);
        EXPECT_EQ(p, QPointF(3, 4));
    }
    MapExt ext;
    EXPECT_EQ(ext.page(), -1);
    EXPECT_EQ(ext.massstab(), -1);
    EXPECT_EQ(ext.verzeichnisId(), -1);
    // Even an unbound map lists one variant, its own id.
    EXPECT_EQ(ext.variantenIdList(), QStringList{"default"});
    EXPECT_EQ(ext.variantenIndex(), 0);
}

TEST(MapRecord, SuffixBindsTheSameEntryAndUnknownIdsResetTheExtension)
{
    TestCatalogue catalogue;
    MapInfoExt *entry = catalogue.add(kId);
    entry->titel = QStringLiteral("Alpen");
    entry->seitenNummer = 12;

    MapExt map(kId + QStringLiteral("#12.3"));
    EXPECT_EQ(map.mapId(), kId);
    EXPECT_EQ(map.titel(), "Alpen");
    EXPECT_EQ(map.page(), 12);

    TMapViewParameter view;
    view.zoom = 2;
    map.setViewParameter(true, view);
    map.setEbenenListe({QStringLiteral("Flüsse")});
    // With true as second argument, binding again keeps the view and the layer list. With false,
    // as below, both count as unset.
    map.setMap(kId, true);
    EXPECT_TRUE(map.hasViewParameter());
    EXPECT_EQ(map.ebenenListe(), QStringList{"Flüsse"});
    map.setMap(kId, false);
    EXPECT_FALSE(map.hasViewParameter());
    EXPECT_FALSE(map.hasEbenenListe());
    EXPECT_EQ(map.viewParameter().zoom, 2.0); // the values stay, only the flag goes

    map.setEbenenListe({QStringLiteral("Flüsse")});
    map.setDefaultViewSet(true);
    // For an unknown id the true does not help: the layer list, the page and the default view flag
    // are reset all the same.
    map.setMap(QStringLiteral("570210_099_01_01"), true);
    EXPECT_EQ(map.mapId(), "default");
    EXPECT_EQ(map.page(), -1);
    EXPECT_FALSE(map.hasEbenenListe());
    EXPECT_FALSE(map.defaultViewSet());

    // An unbound map takes no layer selection.
    map.setEbenenListe({QStringLiteral("Flüsse")});
    EXPECT_FALSE(map.hasEbenenListe());
}

struct ScaleCase
{
    // The first two fields are put into the entry; the other three are what the record must
    // calculate from them.
    int scalePx;
    float scaleKm;
    float massstabFactor;
    float onePixelToMeter;
    bool hasMassstab;
};

void PrintTo(const ScaleCase &c, std::ostream *os)
{
    *os << "px " << c.scalePx << ", km " << c.scaleKm;
}

class MapScale : public testing::TestWithParam<ScaleCase>
{
};

TEST_P(MapScale, SinglePrecisionInTheWrittenOrder)
{
    const ScaleCase &c = GetParam();
    TestCatalogue catalogue;
    MapInfoExt *entry = catalogue.add(kId);
    // Already known values are never read again from the files.
    entry->width = 1000;
    entry->refWidth = 1000;
    entry->scalePx = c.scalePx;
    entry->scaleKm = c.scaleKm;
    Map map(kId);
    EXPECT_FLOAT_EQ(map.massstabFactor(), c.massstabFactor);
    // The expected numbers are rounded to two decimals, hence the tolerance: 100 km over 755
    // pixels is 132.4503 metres per pixel.
    EXPECT_NEAR(map.onePixelToMeter(), c.onePixelToMeter, 0.01);
    EXPECT_EQ(map.hasMassstab(), c.hasMassstab);
    EXPECT_EQ(map.scale(), qMakePair(c.scaleKm, c.scalePx));
}

// Metres per pixel are km / px * 1000, so 50 km over 240 pixels gives 208.33. A bar of 0 pixels
// gives 1 instead of a division by zero. hasMassstab follows the kilometres in these cases: 50 km
// with 0 pixels still counts as a scale. The unset pair -1 and -1 has no scale, yet its quotient
// is 1 and gives 1000.
INSTANTIATE_TEST_SUITE_P(Cases, MapScale,
                         testing::Values(ScaleCase{755, 100, 1.0f, 132.45f, true},
                                         ScaleCase{7550, 1000, 20.0f, 132.45f, true},
                                         ScaleCase{240, 50, 1.0f, 208.33f, true},
                                         ScaleCase{0, 50, 1.0f, 1.0f, true}, // kept: a bar of length 0
                                         ScaleCase{0, 0, 1.0f, 1.0f, false},
                                         ScaleCase{-1, -1, 1.0f, 1000.0f, false}));

TEST(MapRecord, OnePixelToMeterDividesBeforeItMultiplies)
{
    TestCatalogue catalogue;
    MapInfoExt *entry = catalogue.add(kId);
    entry->width = entry->refWidth = 1;
    entry->scaleKm = 1.0f;
    entry->scalePx = 3;
    const Map map(kId);
    // Compared exactly, with the expected value built in the same two float steps: first
    // kilometres by pixels, then metres.
    EXPECT_EQ(map.onePixelToMeter(), (1.0f / 3.0f) * 1000.0f);
}

struct IniCase
{
    const char *name;
    const char *text;
    QSize reference;
    float scaleKm;
    int scalePx;
};

void PrintTo(const IniCase &c, std::ostream *os)
{
    *os << c.name;
}

class MapDescriptionFile : public testing::TestWithParam<IniCase>
{
};

// The index always gives 2000 by 1000, so the ratio that stretches the bar depends only on the SVG
// line of the case. Both files are written before the record is bound, as binding reads them.
TEST_P(MapDescriptionFile, GivesReferenceSizeAndScale)
{
    const IniCase &c = GetParam();
    TestCatalogue catalogue;
    MapInfoExt *entry = catalogue.add(kId);
    ASSERT_TRUE(writeIndexHeader(entry->idxFile, 2000, 1000));
    ASSERT_TRUE(TestCatalogue::writeText(entry->iniFile, QString::fromUtf8(c.text)));

    const Map map(kId);
    EXPECT_EQ(map.dimension(), QSize(2000, 1000));
    EXPECT_EQ(map.refDimension(), c.reference);
    EXPECT_FLOAT_EQ(map.scale().first, c.scaleKm);
    EXPECT_EQ(map.scale().second, c.scalePx);
}

// With a reference width of 1000 the ratio is 2: 50000 metres become 50 km and a bar of 120
// becomes 240. A line with two parts is passed over, one with four is accepted. In
// KeysAnywhereInTheLine the ratio is 2000 / 1000.9, about 1.998; 10.9 times that is 21.78, cut to
// 21, while the reference width itself is cut to 1000. Without a reference size no scale is
// stored. A SCALE line with three parts ends the search even if its values are no numbers, so the
// good line after it is not used.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapDescriptionFile,
    testing::Values(
        IniCase{"RatioTwo", "SVG\t1000\t500\nSCALE\t50000\t120\n", {1000, 500}, 50, 240},
        IniCase{"TwoPartLinesAreSkipped", "SVG\t7\nSCALE\t9\nSVG\t1000\t500\tx\nSCALE\t50000\t120\n",
                {1000, 500}, 50, 240},
        IniCase{"KeysAnywhereInTheLine", "#SVG:\t1000.9\t500\nmySCALE\t1000\t10.9\n", {1000, 500}, 1, 21},
        IniCase{"KeysAreCaseSensitive", "svg\t1000\t500\nscale\t1000\t10\n", {0, 0}, 0, 0},
        IniCase{"NoReferenceNoScale", "SCALE\t50000\t120\n", {0, 0}, 0, 0},
        IniCase{"ScaleOfZeroMetresIsNotStored", "SVG\t1000\t500\nSCALE\t0\t120\n", {1000, 500}, 0, 0},
        IniCase{"FirstThreePartLineWinsEvenWithoutNumbers", "SVG\t1000\t500\nSCALE\tx\ty\nSCALE\t50000\t120\n",
                {1000, 500}, 0, 0}),
    [](const testing::TestParamInfo<IniCase> &info) { return info.param.name; });

TEST(MapRecord, FilledValuesStayInTheSharedEntry)
{
    TestCatalogue catalogue;
    MapInfoExt *entry = catalogue.add(kId);
    ASSERT_TRUE(writeIndexHeader(entry->idxFile, 2000, 1000));
    ASSERT_TRUE(TestCatalogue::writeText(entry->iniFile, "SVG\t1000\t500\nSCALE\t50000\t120\n"));
    {
        // Binding alone fills the entry. The record ends with this block, so what the second one
        // finds can come only from the entry.
        const Map first(kId);
        EXPECT_EQ(entry->width, 2000);
        EXPECT_EQ(entry->refWidth, 1000.0f);
        EXPECT_EQ(entry->scaleKm, 50.0f);
    }
    // With both files gone, the second record would get no size or scale if it read them again.
    ASSERT_TRUE(QFile::remove(entry->iniFile));
    ASSERT_TRUE(QFile::remove(entry->idxFile));
    const MapExt second(kId);
    EXPECT_EQ(second.dimension(), QSize(2000, 1000));
    EXPECT_EQ(second.refDimension(), QSize(1000, 500));
    EXPECT_EQ(second.scale(), qMakePair(50.0f, 240));
}

TEST(MapRecord, UnreadableContainerGivesSizeZero)
{
    TestCatalogue catalogue;
    MapInfoExt *entry = catalogue.add(kId);
    // 200 letters are no container header. That and the missing file further down both end in 0 by
    // 0, the size of a bound map without a readable picture.
    ASSERT_TRUE(TestCatalogue::writeText(entry->idxFile, QString(200, QLatin1Char('x'))));
    EXPECT_EQ(Map(kId).dimension(), QSize(0, 0));
    MapInfoExt *missing = catalogue.add(QStringLiteral("570210_012_04_01"));
    EXPECT_EQ(Map(missing->id).dimension(), QSize(0, 0));
}

TEST(MapRecord, EntryWithoutFilesOpensNoFile)
{
    // The placeholder map of a new view has no description file: nothing is opened, so Qt
    // warns of no empty file name.
    static QStringList warnings;
    // The list is static because a message handler is a plain function pointer, and a lambda with
    // captures does not convert to one. It keeps its content between runs in one process, so it is
    // emptied first.
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { warnings << message; });
    TestCatalogue catalogue;
    MapInfoExt *entry = catalogue.add(kId);
    entry->idxFile.clear();
    entry->iniFile.clear();
    const Map map(kId);
    // The handler applies to the whole process and is put back before the first expectation. No
    // ASSERT stands between installing and restoring it, as an early return would leave it in
    // place.
    qInstallMessageHandler(previous);
    EXPECT_EQ(map.refDimension(), QSize(0, 0));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

TEST(MapRecord, MapCoordinatesScaleByTheIntegerReferenceSize)
{
    TestCatalogue catalogue;
    MapInfoExt *entry = catalogue.add(kId);
    entry->width = 4000;
    entry->height = 3000;
    entry->refWidth = 1000.7f;  // truncated to 1000
    entry->refHeight = 0.5f;    // truncated to 0: y keeps the factor 1
    entry->scaleKm = 1;
    const Map map(kId);
    QPointF p(100, 20);
    // x becomes 100 * 4000 / 1000 = 400. The reference height is cut to 0, and instead of a
    // division by zero y stays 20.
    map.mapCoordinates(&p);
    EXPECT_EQ(p, QPointF(400, 20));
}

struct SceneCase
{
    const char *name;
    const char *xml;
    // When false, the element must leave the record alone, and the expected view and list below
    // are not looked at.
    bool changes;
    TMapViewParameter view;
    bool listSet;
    QStringList list;
};

void PrintTo(const SceneCase &c, std::ostream *os)
{
    *os << c.name;
}

class MapFromXml : public testing::TestWithParam<SceneCase>
{
};

TEST_P(MapFromXml, RestoresBindingViewAndLayers)
{
    const SceneCase &c = GetParam();
    TestCatalogue catalogue;
    catalogue.add(kId);
    MapExt map;
    TMapViewParameter before;
    // A zoom of 7 occurs in no case, so finding it afterwards proves that the old view was not
    // overwritten.
    before.zoom = 7;
    map.setViewParameter(false, before);

    QDomDocument document;
    map.fromXml(mapInfoElement(&document, QString::fromUtf8(c.xml)));
    // Refused elements are checked for the untouched state only. The return matters, since the
    // expectations below assume that a view was taken over.
    if (!c.changes) {
        EXPECT_EQ(map.mapId(), "default");
        EXPECT_FALSE(map.hasViewParameter());
        EXPECT_EQ(map.viewParameter().zoom, 7.0);
        return;
    }
    EXPECT_TRUE(map.hasViewParameter());
    const TMapViewParameter view = map.viewParameter();
    EXPECT_EQ(view.zoom, c.view.zoom);
    EXPECT_EQ(view.x, c.view.x);
    EXPECT_EQ(view.y, c.view.y);
    EXPECT_EQ(view.colored, c.view.colored);
    EXPECT_EQ(view.relative, c.view.relative);
    EXPECT_EQ(map.hasEbenenListe(), c.listSet);
    EXPECT_EQ(map.ebenenListe(), c.list);
}

TMapViewParameter view(double zoom, double x, double y, bool colored, bool relative)
{
    TMapViewParameter p;
    p.zoom = zoom;
    p.x = x;
    p.y = y;
    p.colored = colored;
    p.relative = relative;
    return p;
}

// The layer list is split at two underscores, so "a____b" gives a, an empty name and b. The rel
// attribute counts by being there, not by its value: "0" still means relative. An element without
// a view is accepted and sets one made of zeros. An unknown map takes the view but no layers, as
// an unbound record accepts no selection. Infinite or undefined numbers read as 0. A missing or
// empty map id makes the whole element void, even with a view in it.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapFromXml,
    testing::Values(
        SceneCase{"Full",
                  R"(<mapInfo mapId="570210_012_03_01"><view rel="1" zoom="1.5" x1="0.25" y1="0.75" colored="1"/>
                     <ebenen>Flüsse__Städte Beschriftung</ebenen></mapInfo>)",
                  true, view(1.5, 0.25, 0.75, true, true), true, {"Flüsse", "Städte Beschriftung"}},
        SceneCase{"RelZeroStillMarksRelative",
                  R"(<mapInfo mapId="570210_012_03_01"><view rel="0" zoom="2" x1="10" y1="20" colored="0"/></mapInfo>)",
                  true, view(2, 10, 20, false, true), false, {}},
        SceneCase{"NoViewReadsAllZero", R"(<mapInfo mapId="570210_012_03_01"/>)", true, view(0, 0, 0, false, false),
                  false, {}},
        SceneCase{"EmptyPartsOfTheLayerListAreKept",
                  R"(<mapInfo mapId="570210_012_03_01#4.1"><ebenen>a____b</ebenen></mapInfo>)", true,
                  view(0, 0, 0, false, false), true, {"a", "", "b"}},
        SceneCase{"UnknownMapTakesTheViewButNoLayers",
                  R"(<mapInfo mapId="570210_099_01_01"><view zoom="3"/><ebenen>a____b</ebenen></mapInfo>)", true,
                  view(3, 0, 0, false, false), false, {}},
        SceneCase{"NonFiniteNumbersReadAsZero",
                  R"(<mapInfo mapId="570210_012_03_01"><view zoom="inf" x1="nan" y1="-inf" colored="x"/></mapInfo>)",
                  true, view(0, 0, 0, false, false), false, {}},
        SceneCase{"MissingMapIdChangesNothing", R"(<mapInfo><view zoom="3"/></mapInfo>)", false, {}, false, {}},
        SceneCase{"EmptyMapIdChangesNothing", R"(<mapInfo mapId=""><view zoom="3"/></mapInfo>)", false, {}, false,
                  {}}),
    [](const testing::TestParamInfo<SceneCase> &info) { return info.param.name; });

TEST(MapRecord, FromXmlOfANullElementChangesNothing)
{
    TestCatalogue catalogue;
    catalogue.add(kId);
    MapExt map(kId);
    map.setEbenenListe({QStringLiteral("x")});
    // A null element, such as a failed search in a scene gives, must leave both the binding and
    // the layer list as they are.
    map.fromXml(QDomElement());
    EXPECT_EQ(map.mapId(), kId);
    EXPECT_EQ(map.ebenenListe(), QStringList{"x"});
}

// Positive pages are printed as they are. From 0 down to -3 the cover number is 4 plus the page,
// so -1 gives U3 and -3 gives U1. From -4 on the minus sign is just dropped: -4 gives U4 again and
// -12 gives U12.
TEST(MapExtPage, CoverPagesAndNumbers)
{
    const std::vector<std::pair<int, const char *>> cases{
        {1, "1"}, {12, "12"}, {0, "U4"}, {-1, "U3"}, {-2, "U2"}, {-3, "U1"}, {-4, "U4"}, {-12, "U12"}};
    for (const auto &c : cases)
        EXPECT_EQ(MapExt::getPageStr(c.first), c.second) << c.first;
}

// Only German and English have a format here. Another language gives an empty string, not one of
// these two as a fallback.
TEST(MapExtPage, FormatByLanguage)
{
    EXPECT_EQ(MapExt::getMapFormatString("de"), " (Seite %1, Karte %2)");
    EXPECT_EQ(MapExt::getMapFormatString("en"), " (Page %1, Map %2)");
    EXPECT_EQ(MapExt::getMapFormatString("fr"), "");
    EXPECT_EQ(MapExt::getMapFormatString(""), "");
}

TEST(MapExtPage, TitleWithPageAndMapInTheInterfaceLanguage)
{
    initVelmoraResources();
    TestCatalogue catalogue;
    MapInfoExt *entry = catalogue.add(kId);
    entry->titel = QStringLiteral("Alpen");
    entry->seitenNummer = 12;
    entry->abbildung = QStringLiteral("3");
    const MapExt map(kId);
    // The interface language belongs to the process: later tests in it expect German again.
    const auto backToGerman = qScopeGuard([] { Application::setLanguage(QStringLiteral("de")); });

    ASSERT_TRUE(Application::setLanguage("de"));
    EXPECT_EQ(map.titelExt(), "Alpen (Seite 12, Karte 3)");
    ASSERT_TRUE(Application::setLanguage("en"));
    EXPECT_EQ(map.titelExt(), "Alpen (Page 12, Map 3)");

    // Changed after the record was bound, and still visible in its title: the record reads the
    // shared entry and keeps no copy of the page. The -1 goes through the cover page rule and
    // becomes U3.
    entry->seitenNummer = -1;
    EXPECT_EQ(map.titelExt(), "Alpen (Page U3, Map 3)");
}

struct VariantCase
{
    const char *id;
    int index;
};

// The index is the last part of the id minus one, so "03" gives 2. "00" would give -1 and "x" is
// no number; both fall back to 0.
TEST(MapExtVariants, IndexFromTheLastIdPart)
{
    TestCatalogue catalogue;
    VariantenInfo group;
    group.mapIds = QStringList{"570210_012_03_01", "570210_012_03_02", "570210_012_03_03"};
    for (const VariantCase &c : {VariantCase{"570210_012_03_01", 0}, VariantCase{"570210_012_03_00", 0},
                                 VariantCase{"570210_012_03_03", 2}, VariantCase{"570210_012_03_x", 0}}) {
        MapInfoExt *entry = catalogue.add(c.id);
        entry->varianten = &group;
        // The flag and the pointer are set together, because a map counts as part of a group only
        // with both.
        entry->setFlag(MapVarianten, true);
        EXPECT_EQ(MapExt(c.id).variantenIndex(), c.index) << c.id;
        // The group is a local declared after the catalogue and is destroyed first, so the entry
        // must not keep pointing to it.
        entry->varianten = nullptr;
    }
}

TEST(MapExtVariants, GroupListsWithBoundsChecked)
{
    TestCatalogue catalogue;
    VariantenInfo group;
    group.mapIds = QStringList{"570210_012_03_01", "570210_012_03_02"};
    group.files = QStringList{"K1.idx", "K2.idx"};
    group.layerFiles = QStringList{"E1.xml", "E2.xml"};
    // Deliberately one name for two maps: the lists of a group may differ in length, and each
    // access has to check its own list.
    group.legendeFiles = QStringList{"L1.kxmaps"};
    group.labels = QStringList{"1990", "2020"};
    group.dates = QList<int>{1990, 2020};
    group.typen = QList<int>{0, 2};
    MapInfoExt *entry = catalogue.add("570210_012_03_02");
    entry->varianten = &group;
    entry->setFlag(MapVarianten, true);

    const MapExt map("570210_012_03_02");
    EXPECT_TRUE(map.hasVarianten());
    EXPECT_EQ(map.variantenIndex(), 1);
    EXPECT_EQ(map.variantenCount(), 2);
    EXPECT_EQ(map.variantenIdList(), group.mapIds);
    EXPECT_EQ(map.variantenMapIdAt(1), "570210_012_03_02");
    EXPECT_EQ(map.variantenMapIdAt(-1), "");
    // The count itself is the first index past the end. Like -1, it must give an empty string.
    EXPECT_EQ(map.variantenMapIdAt(map.variantenCount()), "");
    EXPECT_EQ(map.variantenLayerAt(0), "E1.xml");
    EXPECT_EQ(map.variantenLegendeAt(1), ""); // shorter list, still no crash
    EXPECT_EQ(map.variantenFiles(), group.files);
    EXPECT_EQ(map.variantenLabel(), group.labels);
    EXPECT_EQ(map.variantenDates(), group.dates);
    EXPECT_EQ(map.variantenViewModes(), group.typen);

    // A record without the flag, or the flag without a record, is no group.
    entry->setFlag(MapVarianten, false);
    const MapExt withoutFlag("570210_012_03_02");
    entry->setFlag(MapVarianten, true);
    entry->varianten = nullptr;
    const MapExt withoutRecord("570210_012_03_02");
    for (const MapExt *alone : {&withoutFlag, &withoutRecord}) {
        EXPECT_EQ(alone->variantenIndex(), 0);
        // A map outside any group still lists its own id, although its variant count is 0.
        EXPECT_EQ(alone->variantenIdList(), QStringList{"570210_012_03_02"});
        EXPECT_EQ(alone->variantenCount(), 0);
        EXPECT_EQ(alone->variantenMapIdAt(0), "");
        EXPECT_TRUE(alone->variantenFiles().isEmpty());
        EXPECT_TRUE(alone->variantenLabel().isEmpty());
        EXPECT_TRUE(alone->variantenDates().isEmpty());
        EXPECT_TRUE(alone->variantenViewModes().isEmpty());
    }
}

TEST(MapExtStarter, StarterListSetsAndClearsTheFlag)
{
    TestCatalogue catalogue;
    MapInfoExt *entry = catalogue.add(kId);
    MapExt map(kId);
    map.setStarterEbenenListe({QStringLiteral("Flüsse")});
    EXPECT_TRUE(map.hasStarterEbenenListe());
    // The list is stored in the shared entry, not in the record, so other records bound to the
    // same id get it too.
    EXPECT_EQ(entry->starterEbenenListe, QStringList{"Flüsse"});
    // Setting an empty list has the same effect as clearStarterEbenenListe() below: the list is
    // emptied and the flag goes with it.
    map.setStarterEbenenListe({});
    EXPECT_FALSE(map.hasStarterEbenenListe());
    EXPECT_TRUE(entry->starterEbenenListe.isEmpty());
    map.setStarterEbenenListe({QStringLiteral("Flüsse")});
    map.clearStarterEbenenListe();
    EXPECT_FALSE(entry->flag(MapStarterEbenen));
    EXPECT_TRUE(map.starterEbenenListe().isEmpty());

    MapExt unbound;
    // Without an entry there is no place to store the list, so the call has no effect.
    unbound.setStarterEbenenListe({QStringLiteral("Flüsse")});
    EXPECT_FALSE(unbound.hasStarterEbenenListe());
}

TEST(MapRecord, FilesOnDisk)
{
    TestCatalogue catalogue;
    MapInfoExt *entry = catalogue.add(kId);
    MapExt map(kId);
    EXPECT_FALSE(map.mapExists());
    EXPECT_FALSE(map.hasLesson());
    // lessonPath() stays empty until the lesson exists, whereas legendePath() gives the entry's
    // path even without a file.
    EXPECT_EQ(map.lessonPath(), "");
    EXPECT_FALSE(map.hasLegende());
    EXPECT_EQ(map.legendePath(), entry->legendePath);
    EXPECT_FALSE(map.hasStarterKarte());

    // The files appear only after the map was bound, and the same record must notice them:
    // existence is looked up when asked, not remembered from the binding.
    ASSERT_TRUE(writeIndexHeader(entry->idxFile, 10, 10));
    ASSERT_TRUE(QDir().mkpath(entry->lessonPath));
    ASSERT_TRUE(TestCatalogue::writeText(entry->legendePath, "x"));
    ASSERT_TRUE(TestCatalogue::writeText(entry->starterKarte, "x"));
    EXPECT_TRUE(map.mapExists());
    EXPECT_TRUE(map.hasLesson());
    EXPECT_EQ(map.lessonPath(), entry->lessonPath);
    EXPECT_TRUE(map.hasLegende());
    EXPECT_TRUE(map.hasStarterKarte());
    EXPECT_EQ(map.idxFile(), entry->idxFile);
    EXPECT_EQ(map.layerPath(), entry->layerPath);
}

// An index that cannot give the map's size is as good as none: the view would stay blank.
TEST(MapRecord, IndexWithoutAPictureCountsAsMissing)
{
    // Each make function leaves something at the index path that a plain check for existence could
    // accept: an empty file, a header cut after 40 bytes, a size of zero, wrong opening letters or
    // a folder.
    const struct {
        const char *name;
        std::function<bool(const QString &)> make;
    } cases[] = {
        { "Empty", [](const QString &p) { return TestCatalogue::writeText(p, ""); } },
        { "CutInTheHeader", [](const QString &p) { return writeIndexHeader(p, 10, 10) && QFile(p).resize(40); } },
        { "ZeroByZero", [](const QString &p) { return writeIndexHeader(p, 0, 0); } },
        { "UnknownLetters",
          [](const QString &p) {
              // ReadWrite keeps the content, so only the first four bytes change and the rest
              // stays a complete header. WriteOnly would empty the file first.
              QFile f(p);
              return writeIndexHeader(p, 10, 10) && f.open(QIODevice::ReadWrite) && f.write("ABCD") == 4;
          } },
        { "FolderOfThatName", [](const QString &p) { return QDir().mkpath(p); } },
    };
    for (const auto &c : cases) {
        // A new catalogue and entry for each case, as a size once read stays in the entry.
        TestCatalogue catalogue;
        MapInfoExt *entry = catalogue.add(kId);
        ASSERT_TRUE(c.make(entry->idxFile)) << c.name;
        EXPECT_FALSE(Map(kId).mapExists()) << c.name;
    }
}

// The scale line gives kilometres and a bar length in pixels; a line no int can hold
// (found by fuzzing) gives no scale, like a missing one.
TEST(MapRecord, ScaleOfAnIniFile)
{
    // In the sample 1000000 metres are 1000 km, and 12.790 times the ratio 2 is 25.58, cut to 25.
    // The other cases give -1 and -1: no line, values too large, a value that is no number, or an
    // infinite ratio, which arises when a picture width is divided by a reference width of 0.
    const struct {
        const char *name;
        const char *text;
        float ratio;
        float km;
        int pixels;
    } cases[] = {
        { "Sample", "SVG\t512\t256\nSCALE\t1000000\t12.790\n", 2.0f, 1000.0f, 25 },
        { "NoScaleLine", "SVG\t512\t256\n", 1.0f, -1.0f, -1 },
        { "LengthBeyondInt", "SCALE\t2566666666666666666666666666666666666666666\t6666666666666666666666\n", 1.0f,
          -1.0f, -1 },
        { "RatioOfAZeroDrawing", "SCALE\t1000\t10\n", std::numeric_limits<float>::infinity(), -1.0f, -1 },
        { "NotANumber", "SCALE\tnan\t10\n", 1.0f, -1.0f, -1 },
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        const QString file = dir.filePath(QStringLiteral("map.ini"));
        ASSERT_TRUE(TestCatalogue::writeText(file, QString::fromLatin1(c.text))) << c.name;
        // Called with a file and a ratio alone, so no entry is involved. The -1 pair is the result
        // of this function only; an entry whose scale could not be read shows 0 and 0, as the
        // description file cases expect.
        const QPair<float, int> scale = Map::massstab(file, c.ratio);
        EXPECT_FLOAT_EQ(scale.first, c.km) << c.name;
        EXPECT_EQ(scale.second, c.pixels) << c.name;
    }
}

TEST(MapRecord, ViewLayerOfAMissingFileLeavesTheCount)
{
    TestCatalogue catalogue;
    catalogue.add(kId);
    Map map(kId);
    // The count must keep its 42 through all three calls: a caller may rely on it only after a
    // result other than null. An empty path is treated like a file that is not there.
    int count = 42;
    EXPECT_EQ(map.viewLayer({QStringLiteral("Alle")}, catalogue.folder() + "/none.xml", &count), nullptr);
    EXPECT_EQ(map.viewSilentLayer(catalogue.folder() + "/none.xml", &count), nullptr);
    EXPECT_EQ(map.viewLayer({QStringLiteral("Alle")}, QString(), &count), nullptr);
    EXPECT_EQ(count, 42);
}

} // namespace
