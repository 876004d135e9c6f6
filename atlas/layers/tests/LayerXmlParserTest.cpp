// Reading a layer description into chapters, and the layers no switch of the layer page
// controls.
#include "LayerFiles.h"
#include "LayerXmlParser.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Builds an expected layer. The two flags are passed in and not derived from mode and color, so an
// expectation does not lean on the parser's own rule for them.
LayerInfo info(const char *id, const char *title, const char *mode, const char *kind, const char *color,
               bool isText, bool hasColor)
{
    LayerInfo layer;
    layer.id = QString::fromUtf8(id);
    layer.title = QString::fromUtf8(title);
    layer.mode = QString::fromUtf8(mode);
    layer.kind = QString::fromUtf8(kind);
    layer.color = QString::fromUtf8(color);
    layer.isText = isText;
    layer.hasColor = hasColor;
    return layer;
}

using Chapters = QMap<QString, QList<LayerInfo>>;
using Titles = QMap<int, QString>;

// Fills all three tables of the parser, since one chapter is a radio chapter. Whatever a second
// read keeps or drops therefore shows up in chapters, titles and the radio list.
const char *const kGoodFile = R"(<layers>
  <chapter title="Erste" radio="R"><layer id="1" title="E1" mode="ADD"/></chapter>
  <chapter title="Zweite"><layer id="2" title="E2" mode="ADD"/></chapter>
</layers>)";

// The expected chapters are keyed by title and the titles by running index, so a title that occurs
// twice takes one entry in the first map and two in the second.
struct ParseCase
{
    const char *name;
    const char *before;   // a file read first, or null
    const char *xml;
    // Result expected from reading xml. The three tables below are compared even when this is
    // false.
    bool ok;
    Chapters chapters;
    Titles titles;
    QStringList radio;
};

// GoogleTest finds this overload by the argument's namespace and prints the case name in failure
// messages; without it the raw bytes of the struct would appear.
void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << c.name;
}

// Neither layer has a color attribute, so both expect the default kind C, no colour text and
// hasColor false.
const Chapters kGoodChapters{{"Erste", {info("1", "E1", "ADD", "C", "", false, false)}},
                             {"Zweite", {info("2", "E2", "ADD", "C", "", false, false)}}};
const Titles kGoodTitles{{0, "Erste"}, {1, "Zweite"}};

// Cases without a first file start from an empty parser, so a refused read leaves empty tables.
// The last three read kGoodFile first: a failed second read must leave its tables untouched, a
// successful one must replace them completely.
std::vector<ParseCase> parseCases()
{
    // In the first case A has index 0 and again 2: the titles keep both, the chapter map holds
    // just layers 3 and 4, and layer 1 is gone. In the colour case the values C and R become the
    // kind, while "0 90 200" becomes the colour, sets hasColor and leaves the kind at C. The text
    // flag needs the exact mode TEXT; lower-case text does not set it.
    return {
        {"RepeatedTitleKeepsTheLastLayersAndTakesANewIndex", nullptr, R"(<layers>
            <chapter title="A"><layer id="1" title="A1"/></chapter>
            <chapter title="B"><layer id="2" title="B1"/></chapter>
            <chapter title="A"><layer id="3" title="A3"/><layer id="4" title="A4"/></chapter>
         </layers>)",
         true,
         {{"A", {info("3", "A3", "", "C", "", false, false), info("4", "A4", "", "C", "", false, false)}},
          {"B", {info("2", "B1", "", "C", "", false, false)}}},
         {{0, "A"}, {1, "B"}, {2, "A"}},
         {}},
        {"LineBreakMarkerBecomesABlankInChapterTitlesOnly", nullptr, R"(<layers>
            <chapter title="Wald[Zeilenumbruch]und Wiese">
              <layer id="1" title="W[Zeilenumbruch]1"/>
            </chapter>
         </layers>)",
         true,
         {{"Wald und Wiese", {info("1", "W[Zeilenumbruch]1", "", "C", "", false, false)}}},
         {{0, "Wald und Wiese"}},
         {}},
        {"ColourAttributeGivesKindOrColour", nullptr, R"(<layers><chapter title="Farben">
            <layer id="1" title="c" mode="ADD" color="C"/>
            <layer id="2" title="r" mode="ADD" color="R"/>
            <layer id="3" title="v" mode="TEXT" color="0 90 200"/>
            <layer id="4" title="n" mode="TEXT"/>
            <layer id="5" title="t" mode="text"/>
         </chapter></layers>)",
         true,
         {{"Farben",
           {info("1", "c", "ADD", "C", "", false, false), info("2", "r", "ADD", "R", "", false, false),
            info("3", "v", "TEXT", "C", "0 90 200", true, true), info("4", "n", "TEXT", "C", "", true, false),
            info("5", "t", "text", "C", "", false, false)}}},
         {{0, "Farben"}},
         {}},
        {"OnlyCapitalRMakesARadioChapterAndRepeatsAreListed", nullptr, R"(<layers>
            <chapter title="X" radio="R"/>
            <chapter title="Y" radio="r"/>
            <chapter title="Z" radio="R"/>
            <chapter title="X" radio="R"/>
         </layers>)",
         true,
         {{"X", {}}, {"Y", {}}, {"Z", {}}},
         {{0, "X"}, {1, "Y"}, {2, "Z"}, {3, "X"}},
         {"X", "Z", "X"}},
        {"LayersOutsideChaptersAreIgnoredChaptersAtAnyDepthCount", nullptr, R"(<layers>
            <layer id="9" title="lost"/>
            <group><chapter title="Tief"><sub><layer id="1" title="deep"/></sub></chapter></group>
         </layers>)",
         true,
         {{"Tief", {info("1", "deep", "", "C", "", false, false)}}},
         {{0, "Tief"}},
         {}},
        {"MissingAttributesReadAsEmptyText", nullptr, "<layers><chapter><layer/></chapter></layers>", true,
         {{"", {info("", "", "", "C", "", false, false)}}},
         {{0, ""}},
         {}},
        {"RootTagIsCaseSensitive", nullptr, R"(<Layers><chapter title="A"/></Layers>)", false, {}, {}, {}},
        {"FailedSecondReadKeepsTheFirstFilesTables", kGoodFile, R"(<Layers><chapter title="A"/></Layers>)", false,
         kGoodChapters, kGoodTitles, {"Erste"}},
        {"MalformedSecondReadKeepsTheFirstFilesTables", kGoodFile, "<layers><chapter title=\"A\">", false,
         kGoodChapters, kGoodTitles, {"Erste"}},
        {"GoodSecondReadLeavesNothingOfTheFirst", kGoodFile,
         R"(<layers><chapter title="Dritte"><layer id="3" title="E3"/></chapter></layers>)", true,
         {{"Dritte", {info("3", "E3", "", "C", "", false, false)}}},
         {{0, "Dritte"}},
         {}},
    };
}

class LayerXmlParse : public testing::TestWithParam<ParseCase>
{
};

// Reads one or two files with the same parser and then compares the tables it holds at the end.
TEST_P(LayerXmlParse, FillsChaptersTitlesAndRadioList)
{
    const ParseCase &c = GetParam();
    LayerFiles files;
    // Without a usable folder the reads would fail for the wrong reason and satisfy a case that
    // expects false.
    ASSERT_TRUE(files.isValid());
    LayerXmlParser parser;
    // This read has to succeed, or there would be no older tables for the second read to keep or
    // replace.
    if (c.before) {
        ASSERT_TRUE(parser.readXmlFile(files.write("E_before.xml", QString::fromUtf8(c.before)), "layers"));
    }

    // EXPECT and not ASSERT, so the table comparisons still run and report when the result
    // differs.
    EXPECT_EQ(parser.readXmlFile(files.write("E_case.xml", QString::fromUtf8(c.xml)), "layers"), c.ok);
    EXPECT_EQ(parser.chapters(), c.chapters);
    EXPECT_EQ(parser.chapterTitles(), c.titles);
    EXPECT_EQ(parser.radioChapters(), c.radio);
}

// The case name becomes part of the test name, so it must be unique and consist of letters, digits
// and underscores. Inside the lambda, info is the parameter and hides the function of that name
// above.
INSTANTIATE_TEST_SUITE_P(Cases, LayerXmlParse, testing::ValuesIn(parseCases()),
                         [](const testing::TestParamInfo<ParseCase> &info) { return info.param.name; });

TEST(LayerXmlParser, MissingFileIsRefused)
{
    LayerFiles files;
    LayerXmlParser parser;
    // No file of this name was written to the folder, so the read has nothing to open.
    EXPECT_FALSE(parser.readXmlFile(files.folder() + "/E_none.xml", "layers"));
    EXPECT_TRUE(parser.chapters().isEmpty());
}

// Chapter indexes count from 0 in file order, which makes "Leer" 0 and "Orte" 1. The code of a
// chapter is the title of its first layer.
TEST(LayerXmlParser, NamesAndCodesByChapterIndex)
{
    LayerFiles files;
    LayerXmlParser parser;
    // The text holds bare chapters without a root tag, unlike the complete files passed to write()
    // in the cases above.
    ASSERT_TRUE(parser.readXmlFile(files.writeLayers("E.xml", R"(
        <chapter title="Leer"/>
        <chapter title="Orte"><layer id="4" title="ORT_1"/><layer id="5" title="ORT_2"/></chapter>)"),
                                   "layers"));

    EXPECT_EQ(parser.getLayerNameAt(1), "Orte");
    EXPECT_EQ(parser.getLayerCode(1), "ORT_1");
    EXPECT_EQ(parser.getLayerCode(0), "");   // a chapter without layers
    // With two chapters, 2 is one past the end. An index beyond either end gives empty text.
    EXPECT_EQ(parser.getLayerNameAt(2), "");
    EXPECT_EQ(parser.getLayerCode(-1), "");
    EXPECT_EQ(parser.getLayer("Orte").size(), 2);
    EXPECT_TRUE(parser.getLayer("Unbekannt").isEmpty());
}

// The chapters text has no root tag, and codes holds layer titles, not ids.
struct SelectableCase
{
    const char *name;
    const char *chapters;
    QStringList codes;   // of getSelectableLayer(), in order
};

void PrintTo(const SelectableCase &c, std::ostream *os)
{
    *os << c.name;
}

class SelectableLayers : public testing::TestWithParam<SelectableCase>
{
};

// A layer of the chapter "Alle" is returned unless another chapter lists one that agrees in all
// its fields. Comparing whole lists checks order and duplicates too.
TEST_P(SelectableLayers, AreTheLayersOnlyAlleLists)
{
    const SelectableCase &c = GetParam();
    LayerFiles files;
    LayerXmlParser parser;
    // A failed read would also give an empty list, which two of the cases expect, so the test
    // stops here.
    ASSERT_TRUE(parser.readXmlFile(files.writeLayers("E.xml", QString::fromUtf8(c.chapters)), "layers"));
    QStringList codes;
    for (const LayerInfo &layer : parser.getSelectableLayer())
        codes << layer.title;
    EXPECT_EQ(codes, c.codes);
}

// In the first case WALD and ORTE recur unchanged in other chapters, which leaves MEER and RAND.
// In the second each pair differs in one field: A in the id (1 and 9), B in the mode, C in the
// colour and D in the kind, so all four stay. The third removes both copies of a layer that "Alle"
// lists twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectableLayers,
    testing::ValuesIn(std::vector<SelectableCase>{
        {"ListedElsewhereIdenticallyAreRemoved", R"(
            <chapter title="Alle">
              <layer id="1" title="MEER" mode="ADD"/><layer id="2" title="WALD" mode="ADD"/>
              <layer id="3" title="RAND" mode="ADD"/><layer id="4" title="ORTE" mode="TEXT" color="0 0 0"/>
            </chapter>
            <chapter title="Wald"><layer id="2" title="WALD" mode="ADD"/></chapter>
            <chapter title="Stumme Karte"><layer id="4" title="ORTE" mode="TEXT" color="0 0 0"/></chapter>)",
         {"MEER", "RAND"}},
        {"OneDifferingFieldKeepsTheLayer", R"(
            <chapter title="Alle">
              <layer id="1" title="A" mode="ADD"/><layer id="2" title="B" mode="ADD"/>
              <layer id="3" title="C" mode="TEXT" color="0 0 0"/><layer id="4" title="D" mode="ADD" color="R"/>
            </chapter>
            <chapter title="X">
              <layer id="9" title="A" mode="ADD"/><layer id="2" title="B" mode="MULT"/>
              <layer id="3" title="C" mode="TEXT" color="0 0 1"/><layer id="4" title="D" mode="ADD" color="C"/>
            </chapter>)",
         {"A", "B", "C", "D"}},
        {"EveryLayerListedElsewhereGivesNothing", R"(
            <chapter title="Alle"><layer id="1" title="A"/><layer id="1" title="A"/></chapter>
            <chapter title="X"><layer id="1" title="A"/></chapter>)",
         {}},
        {"NoAlleGivesNothing", R"(<chapter title="X"><layer id="1" title="A"/></chapter>)", {}},
    }),
    [](const testing::TestParamInfo<SelectableCase> &info) { return info.param.name; });

} // namespace
