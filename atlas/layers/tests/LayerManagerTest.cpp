// Chapters chosen on the layer page become the stacked records of the map renderer, and
// content chapters pair with their label chapters.
#include "LayerFiles.h"
#include "LayerManager.h"
#include "LayerXmlParser.h"
#include "SKvLayer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstring>
#include <ostream>

namespace {

// One expected renderer record. An empty code differs from a null one: it still gives a path, the
// folder followed by "/.idx", whereas null stands for an empty file text.
struct Record
{
    const char *code;   // null: the code is no plain file name and the record gets no file
    // The numbers of the mode names, as the case "ModeNames" lists them: ADD 0, TEXT 1, SCHUMM 2,
    // MULT 3; any other text, "mult" in small letters included, gives 0.
    int mixMode;
    int r, g, b;
};

// One description with a selection of chapter titles and what must come out. Records are expected
// in the order of their ids and once per id, codes in the order of the selection with repetitions
// kept, so the two lists can differ in length and order.
struct StackCase
{
    const char *name;
    const char *chapters;
    QVector<QString> selection;
    std::vector<Record> records;
    QVector<QString> codes;
};

// GoogleTest finds this overload through the namespace of the type and prints the case name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const StackCase &c, std::ostream *os)
{
    *os << c.name;
}

// "Alle" lists B1, B2 and the chapter layers; only B1 and B2 are not switchable.
const char *const kMap = R"(
    <chapter title="Alle">
      <layer id="1" title="B1" mode="ADD"/><layer id="2" title="B2" mode="MULT"/>
      <layer id="10" title="A10" mode="ADD"/><layer id="20" title="T20" mode="TEXT" color="0 90 200"/>
      <layer id="5" title="C5" mode="SCHUMM"/>
    </chapter>
    <chapter title="A"><layer id="10" title="A10" mode="ADD"/></chapter>
    <chapter title="A Beschriftung"><layer id="20" title="T20" mode="TEXT" color="0 90 200"/></chapter>
    <chapter title="C"><layer id="5" title="C5" mode="SCHUMM"/></chapter>)";

// Some expected values need a second look. Ids 1, 2, 5, 10, 20 sort as numbers; as text 10 would
// come before 2. Of the ids "x", "-1", "" and "4a" two records remain: M1 for -1 comes first, then
// F4, the last of the three that share 0. Red 300 becomes 44, which is 300 - 256. Colours that do
// not split into exactly three parts, as with two spaces in "0  90 200", give black, while "rot 90
// 200" loses only its red part.
std::vector<StackCase> stackCases()
{
    // The layers of kMap that stand in "Alle" and in no other chapter. They come first in the
    // codes of each case that uses kMap, even when no chapter is selected.
    const std::vector<Record> base{{"B1", 0, 0, 0, 0}, {"B2", 3, 0, 0, 0}};
    return {
        {"NoSelectionGivesTheAlleOnlyLayers", kMap, {}, base, {"B1", "B2"}},
        {"UnknownTitlesGiveTheBaseSet", kMap, {"Wald", ""}, base, {"B1", "B2"}},
        {"StackedByNumericIdWhateverTheChapterOrder",
         kMap,
         {"A Beschriftung", "C", "A"},
         {{"B1", 0, 0, 0, 0}, {"B2", 3, 0, 0, 0}, {"C5", 2, 0, 0, 0}, {"A10", 0, 0, 0, 0}, {"T20", 1, 0, 90, 200}},
         {"B1", "B2", "T20", "C5", "A10"}},
        {"OtherOrderSameRecordsCodesInSelectionOrder",
         kMap,
         {"A", "C", "A Beschriftung"},
         {{"B1", 0, 0, 0, 0}, {"B2", 3, 0, 0, 0}, {"C5", 2, 0, 0, 0}, {"A10", 0, 0, 0, 0}, {"T20", 1, 0, 90, 200}},
         {"B1", "B2", "A10", "C5", "T20"}},
        {"RepeatedChapterKeepsDuplicateCodes", kMap, {"A", "A"},
         {{"B1", 0, 0, 0, 0}, {"B2", 3, 0, 0, 0}, {"A10", 0, 0, 0, 0}}, {"B1", "B2", "A10", "A10"}},
        {"AlleIsAnOrdinaryChapter",
         kMap,
         {"Alle"},
         {{"B1", 0, 0, 0, 0}, {"B2", 3, 0, 0, 0}, {"C5", 2, 0, 0, 0}, {"A10", 0, 0, 0, 0}, {"T20", 1, 0, 90, 200}},
         {"B1", "B2", "B1", "B2", "A10", "T20", "C5"}},
        {"StummeKarteIsTheBaseSetWhenItHasLayers", R"(
            <chapter title="Alle"><layer id="1" title="B1"/><layer id="3" title="S3"/></chapter>
            <chapter title="Stumme Karte"><layer id="3" title="S3" mode="ADD"/></chapter>)",
         {},
         {{"S3", 0, 0, 0, 0}},
         {"S3"}},
        {"EmptyStummeKarteLeavesTheAlleOnlyLayers", R"(
            <chapter title="Alle"><layer id="1" title="B1"/><layer id="3" title="S3"/></chapter>
            <chapter title="Stumme Karte"/>
            <chapter title="X"><layer id="3" title="S3"/></chapter>)",
         {},
         {{"B1", 0, 0, 0, 0}},
         {"B1"}},
        {"SameIdInBaseAndChapterGivesTheChaptersRecord", R"(
            <chapter title="Stumme Karte"><layer id="7" title="BASE7" mode="ADD"/></chapter>
            <chapter title="A"><layer id="7" title="A7" mode="TEXT" color="1 2 3"/></chapter>)",
         {"A"},
         {{"A7", 1, 1, 2, 3}},
         {"BASE7", "A7"}},
        {"NonNumericIdsAllCountAsZero", R"(
            <chapter title="Stumme Karte"><layer id="x" title="X0"/><layer id="-1" title="M1"/></chapter>
            <chapter title="A"><layer id="" title="E0"/><layer id="4a" title="F4"/></chapter>)",
         {"A"},
         {{"M1", 0, 0, 0, 0}, {"F4", 0, 0, 0, 0}},
         {"X0", "M1", "E0", "F4"}},
        {"ColourTexts", R"(
            <chapter title="Stumme Karte">
              <layer id="1" title="R" mode="TEXT" color="300 0 0"/>
              <layer id="2" title="Two" mode="TEXT" color="0 90"/>
              <layer id="3" title="Four" mode="TEXT" color="0  90 200"/>
              <layer id="4" title="Kind" mode="TEXT" color="R"/>
              <layer id="5" title="Word" mode="TEXT" color="rot 90 200"/>
              <layer id="6" title="Add" mode="ADD" color="10 20 30"/>
            </chapter>)",
         {},
         {{"R", 1, 44, 0, 0}, {"Two", 1, 0, 0, 0}, {"Four", 1, 0, 0, 0}, {"Kind", 1, 0, 0, 0},
          {"Word", 1, 0, 90, 200}, {"Add", 0, 10, 20, 30}},
         {"R", "Two", "Four", "Kind", "Word", "Add"}},
        {"ModeNames", R"(
            <chapter title="Stumme Karte">
              <layer id="1" title="m1" mode="ADD"/><layer id="2" title="m2" mode="TEXT"/>
              <layer id="3" title="m3" mode="SCHUMM"/><layer id="4" title="m4" mode="MULT"/>
              <layer id="5" title="m5" mode="mult"/><layer id="6" title="m6" mode=""/>
              <layer id="7" title="m7" mode="OVERLAY"/>
            </chapter>)",
         {},
         {{"m1", 0, 0, 0, 0}, {"m2", 1, 0, 0, 0}, {"m3", 2, 0, 0, 0}, {"m4", 3, 0, 0, 0},
          {"m5", 0, 0, 0, 0}, {"m6", 0, 0, 0, 0}, {"m7", 0, 0, 0, 0}},
         {"m1", "m2", "m3", "m4", "m5", "m6", "m7"}},
        {"EmptyCodeGetsARecordButNoCode", R"(
            <chapter title="Stumme Karte"><layer id="1" title="B1"/><layer id="2" title=""/></chapter>)",
         {},
         {{"B1", 0, 0, 0, 0}, {"", 0, 0, 0, 0}},
         {"B1"}},
        {"CodesThatAreNoPlainFileNameGetNoFile", R"(
            <chapter title="Stumme Karte">
              <layer id="1" title="../K_secret"/><layer id="2" title="sub/K"/><layer id="3" title="."/>
              <layer id="4" title=".."/><layer id="5" title="K x"/><layer id="6" title="..idx"/>
              <layer id="7" title="Gew&#228;sser"/><layer id="8" title="C:K"/>
            </chapter>)",
         {},
         {{nullptr, 0, 0, 0, 0}, {nullptr, 0, 0, 0, 0}, {nullptr, 0, 0, 0, 0}, {nullptr, 0, 0, 0, 0},
          {nullptr, 0, 0, 0, 0}, {"..idx", 0, 0, 0, 0}, {nullptr, 0, 0, 0, 0}, {nullptr, 0, 0, 0, 0}},
         {"../K_secret", "sub/K", ".", "..", "K x", "..idx", QString::fromUtf8("Gew\xC3\xA4sser"), "C:K"}},
    };
}

// Adds nothing to the base class; the type only ties the test body to its list of cases.
class LayerStack : public testing::TestWithParam<StackCase>
{
};

TEST_P(LayerStack, GivesRecordsInIdOrderAndTheCodesUsed)
{
    const StackCase &c = GetParam();
    LayerFiles files;
    ASSERT_TRUE(files.isValid());
    LayerManager manager;
    // The folder for the record paths. No .idx file is created in this test, so the manager has to
    // compose the paths without looking for the files.
    manager.setLayerFilePath(files.folder());
    ASSERT_TRUE(manager.readLayerFile(files.writeLayers("E_map.xml", QString::fromUtf8(c.chapters))));

    // Both start with values that no case expects: the count must be written, and the list must be
    // replaced, not appended to.
    int count = -1;
    QVector<QString> codes{"left over"};
    const SKvLayer *records = manager.getSKvLayer(c.selection, &count, &codes);
    ASSERT_NE(records, nullptr);
    // Stops the test on a mismatch, because the loop below indexes both the records and the
    // expected values up to count.
    ASSERT_EQ(count, int(c.records.size()));
    EXPECT_EQ(codes, c.codes);
    for (int i = 0; i < count; ++i) {
        const Record &expected = c.records.at(size_t(i));
        // The path is compared as bytes in the local 8-bit encoding with native separators, the
        // form in which the record holds it.
        const QByteArray file = expected.code
            ? QDir::toNativeSeparators(files.folder() + "/" + expected.code + ".idx").toLocal8Bit()
            : QByteArray("");
        // A code that is no plain file name must give an empty text, not a null pointer, so a
        // reader of the record can treat file as a string in each case.
        ASSERT_NE(records[i].file, nullptr) << i;
        EXPECT_EQ(QByteArray(records[i].file), file) << i;
        EXPECT_EQ(records[i].mixMode, expected.mixMode) << i;
        EXPECT_EQ(int(records[i].rgb.r), expected.r) << i;
        EXPECT_EQ(int(records[i].rgb.g), expected.g) << i;
        EXPECT_EQ(int(records[i].rgb.b), expected.b) << i;
        // The colour name stays "BLACK" even where the rgb values are set, as for T20 with 0, 90,
        // 200.
        EXPECT_EQ(records[i].colorName, "BLACK");
    }
}

// The case names become part of the test names, so they must be unique and may consist of letters
// and digits only.
INSTANTIATE_TEST_SUITE_P(Cases, LayerStack, testing::ValuesIn(stackCases()),
                         [](const testing::TestParamInfo<StackCase> &info) { return info.param.name; });

// Without a description there is no result, and the caller's variables stay untouched: 42 and
// "kept" have to survive all the calls, also those after the failed reads.
TEST(LayerManager, NothingBeforeASuccessfulRead)
{
    LayerFiles files;
    LayerManager manager;
    int count = 42;
    QVector<QString> codes{"kept"};
    EXPECT_EQ(manager.getSKvLayer({"Alle"}, &count, &codes), nullptr);
    EXPECT_EQ(manager.getSilentSKvLayer(&count, &codes), nullptr);
    EXPECT_EQ(manager.getLayerCount(), 0);
    EXPECT_FALSE(manager.readLayerFile(QString()));
    // The root element is spelled with a capital L; tag names are case-sensitive, so this is not a
    // "layers" root and the read fails although the XML is well-formed.
    EXPECT_FALSE(manager.readLayerFile(files.write("E_bad.xml", "<Layers/>")));
    EXPECT_EQ(manager.getSKvLayer({"Alle"}, &count, &codes), nullptr);
    EXPECT_EQ(count, 42);
    EXPECT_EQ(codes, QVector<QString>{"kept"});
}

// The array belongs to the manager, and callers hold a bare pointer to it. A selection without any
// record must therefore neither free nor overwrite the array handed out before.
TEST(LayerManager, EmptyResultKeepsThePreviousArray)
{
    LayerFiles files;
    LayerManager manager;
    ASSERT_TRUE(manager.readLayerFile(files.writeLayers("E.xml", R"(
        <chapter title="Alle"><layer id="1" title="B1"/></chapter>
        <chapter title="Leer"/>
        <chapter title="X"><layer id="1" title="B1"/><layer id="2" title="X2" mode="MULT"/></chapter>)")));

    int count = 0;
    QVector<QString> codes;
    // B1 stands in "Alle" and in X, so it is not part of the base set; both records come from the
    // selected chapter X.
    const SKvLayer *first = manager.getSKvLayer({"X"}, &count, &codes);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(count, 2);

    // Nothing is only "Alle"-listed, "Leer" has no layers: no record results.
    EXPECT_EQ(manager.getSKvLayer({"Leer"}, &count, &codes), nullptr);
    // The outputs are treated differently here: the count keeps its old value, while the code list
    // is emptied. Before the first successful read the list was kept as well.
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(codes.isEmpty());
    // Read through the old pointer on purpose, after the call that gave null.
    EXPECT_EQ(first[1].mixMode, SKvLayer::MULT);
    EXPECT_TRUE(QByteArray(first[1].file).endsWith("X2.idx"));
}

// The manager remembers the path of its last attempt and answers a repeated call with that
// attempt's result, without opening the file. Only a different path in between makes it read
// again.
TEST(LayerManager, SamePathIsReadOnceAlsoAfterAFailedRead)
{
    LayerFiles files;
    LayerManager manager;
    const QString path = files.folder() + "/E_map.xml";
    EXPECT_FALSE(manager.readLayerFile(path));   // not there yet
    files.writeLayers("E_map.xml", R"(<chapter title="Stumme Karte"><layer id="1" title="B1"/></chapter>)");
    // The file exists by now, so false can only come from the remembered attempt.
    EXPECT_FALSE(manager.readLayerFile(path));   // the failed read is not retried

    const QString other = files.writeLayers("E_other.xml", R"(<chapter title="A"/>)");
    // Reading another file replaces the remembered path; this is why the next line reads the first
    // path afresh and succeeds.
    ASSERT_TRUE(manager.readLayerFile(other));
    ASSERT_TRUE(manager.readLayerFile(path));
    EXPECT_EQ(manager.getLayerNameAt(0), "Stumme Karte");

    // The file changes; reading the same path again keeps what was read.
    files.writeLayers("E_map.xml", R"(<chapter title="Neu"/>)");
    // Still true, but with the old content: the chapter "Neu" is on disk and does not appear.
    EXPECT_TRUE(manager.readLayerFile(path));
    EXPECT_EQ(manager.getLayerNameAt(0), "Stumme Karte");
    int count = 0;
    QVector<QString> codes;
    // "Stumme Karte" has a layer, so it is the base set, and the call without a selection returns
    // just that.
    EXPECT_NE(manager.getSilentSKvLayer(&count, &codes), nullptr);
    EXPECT_EQ(codes, QVector<QString>{"B1"});
}

// The description lies in the temporary folder itself, the layer folder is a subfolder with an
// umlaut in its name. The expected path starts with the subfolder, so it has to come from
// setLayerFilePath and not from the place of the description.
TEST(LayerManager, NonAsciiFolderGivesTheLocalEightBitPath)
{
    LayerFiles files;
    const QString folder = files.folder() + QString::fromUtf8("/Gew\xC3\xA4sser");
    ASSERT_TRUE(QDir().mkpath(folder));
    LayerManager manager;
    manager.setLayerFilePath(folder);
    ASSERT_TRUE(manager.readLayerFile(
        files.writeLayers("E.xml", R"(<chapter title="Stumme Karte"><layer id="1" title="B1"/></chapter>)")));
    int count = 0;
    QVector<QString> codes;
    const SKvLayer *records = manager.getSilentSKvLayer(&count, &codes);
    ASSERT_NE(records, nullptr);
    const QByteArray expected = QDir::toNativeSeparators(folder + "/B1.idx").toLocal8Bit();
    // Compares the length in bytes, not in characters: in a UTF-8 locale the "ä" takes two bytes,
    // and a buffer measured by characters would cut off the end of the path.
    EXPECT_EQ(std::strlen(records[0].file), size_t(expected.size()));
    EXPECT_EQ(QByteArray(records[0].file), expected);
    // Drops the last path section, since B1.idx was never written, and checks that the remaining
    // folder is found after decoding.
    EXPECT_TRUE(QFile::exists(QFile::decodeName(QByteArray(records[0].file)).section('/', 0, -2)));
}

// These lists follow the order of the description: the count and the indices refer to chapters,
// "Alle" being number 0, and the radio list holds the titles of the chapters that have a radio
// attribute.
TEST(LayerManager, ChapterListsForTheLayerPage)
{
    LayerFiles files;
    LayerManager manager;
    ASSERT_TRUE(manager.readLayerFile(files.writeLayers("E.xml", R"(
        <chapter title="Alle">
          <layer id="3" title="S" color="R"/><layer id="x" title="T" color="R"/><layer id="4" title="U" color="C"/>
        </chapter>
        <chapter title="Staaten" radio="R"><layer id="3" title="S" color="R"/></chapter>
        <chapter title="Kontinente" radio="R"><layer id="5" title="K"/></chapter>)")));
    EXPECT_EQ(manager.getLayerCount(), 3);
    EXPECT_EQ(manager.radioList(), QStringList({"Staaten", "Kontinente"}));
    // The layers coloured "R" give their ids: 3 for S and 0 for T, whose id "x" is no number. U
    // has the colour "C" and is left out, and the second listing of S under "Staaten" adds no
    // second 3.
    EXPECT_EQ(manager.exclusiveList(), QList<int>({3, 0}));
    EXPECT_EQ(manager.getLayerNameAt(2), "Kontinente");
    // The code of a chapter is the title of its first layer, not the title of the chapter.
    EXPECT_EQ(manager.getLayerCode(2), "K");
    // Two calls must answer the same parser object, not a new one each time.
    EXPECT_EQ(manager.layerXmlParser(), manager.layerXmlParser());
}

// Codes of the sample form: map id, "_E" and a chapter number, then the pairing key.
QString code(const char *key)
{
    // This prefix is exactly 20 characters long, so the key starts at position 20, counted from 0.
    // A longer or shorter prefix would shift the key and break every case built with it.
    return QStringLiteral("570310_010_01_01_E01") + QString::fromUtf8(key);
}

// The expected answers for one code. The result is false only where labels belong to a content
// chapter that exists, because they then share its row; hasLabel is set for content with labels,
// labelOnly for labels standing alone.
struct PairCase
{
    const char *name;
    QStringList chapterKeys;   // pairing keys of the chapters' first layers
    QString code;
    bool result, hasLabel, labelOnly;
};

void PrintTo(const PairCase &c, std::ostream *os)
{
    *os << c.name;
}

class PairingByCode : public testing::TestWithParam<PairCase>
{
};

TEST_P(PairingByCode, FindsLabelsAndTheirContent)
{
    const PairCase &c = GetParam();
    QString chapters;
    // The first arg fills both places marked %1, so the index serves as chapter title and as layer
    // id; the key then goes into %2 as the layer's title, which is the code to be paired.
    for (int i = 0; i < c.chapterKeys.size(); ++i)
        chapters += QStringLiteral("<chapter title=\"C%1\"><layer id=\"%1\" title=\"%2\"/></chapter>")
                        .arg(i)
                        .arg(c.chapterKeys.at(i));
    LayerFiles files;
    LayerManager manager;
    ASSERT_TRUE(manager.readLayerFile(files.writeLayers("E.xml", chapters)));
    manager.resetData();
    // Both start as true, so an expected false proves that the call has written it.
    bool hasLabel = true, labelOnly = true;
    EXPECT_EQ(manager.hasTextLayerFromCode(c.code, &hasLabel, &labelOnly), c.result);
    EXPECT_EQ(hasLabel, c.hasLabel);
    EXPECT_EQ(labelOnly, c.labelOnly);
}

// A content key "_K_staa" pairs with the label key "_T_staa": the middle letter differs, the rest
// must agree. Only seven characters count, so "_K_staaXYZ" and "_K_staa123" have the same key. The
// code "570310_010_01_01_E0" has 19 characters and thus no key at all; it still gets a row, but no
// labels.
INSTANTIATE_TEST_SUITE_P(
    Cases, PairingByCode,
    testing::ValuesIn(std::vector<PairCase>{
        {"LabelsWithoutContentGetARow", {code("_K_staa"), code("_T_orte")}, code("_T_orte"), true, false, true},
        {"LabelsOfExistingContentShareItsRow", {code("_K_staa"), code("_T_staa")}, code("_T_staa"), false, false,
         false},
        {"ContentWithLabels", {code("_K_staa"), code("_T_staa")}, code("_K_staa"), true, true, false},
        {"ContentWithoutLabels", {code("_K_staa"), code("_T_orte")}, code("_K_staa"), true, false, false},
        {"KeyIsSevenCharactersFromPosition20", {code("_K_staaXYZ"), code("_T_staa")}, code("_K_staa123"), true,
         true, false},
        {"ShortCodePairsWithNothing", {"K_short", "", code("_T_staa")}, "570310_010_01_01_E0", true, false, false},
        {"KeyWithoutContentMarkerHasNoLabels", {code("xxxxxxx")}, code("xxxxxxx"), true, false, false},
    }),
    [](const testing::TestParamInfo<PairCase> &info) { return info.param.name; });

// As PairCase, but the chapters are paired by their titles, with " Beschriftung" at the end
// marking a label chapter.
struct TitleCase
{
    const char *name;
    QStringList titles;
    const char *query;
    bool result, hasLabel, labelOnly;
};

void PrintTo(const TitleCase &c, std::ostream *os)
{
    *os << c.name;
}

class PairingByTitle : public testing::TestWithParam<TitleCase>
{
};

TEST_P(PairingByTitle, FindsLabelChapters)
{
    const TitleCase &c = GetParam();
    QString chapters;
    // The chapters have no layers; the pairing by title must work from the titles alone.
    for (const QString &title : c.titles)
        chapters += QStringLiteral("<chapter title=\"%1\"/>").arg(title);
    LayerFiles files;
    LayerManager manager;
    ASSERT_TRUE(manager.readLayerFile(files.writeLayers("E.xml", chapters)));
    bool hasLabel = true, labelOnly = true;
    EXPECT_EQ(manager.hasTextLayer(QString::fromUtf8(c.query), &hasLabel, &labelOnly), c.result);
    EXPECT_EQ(hasLabel, c.hasLabel);
    EXPECT_EQ(labelOnly, c.labelOnly);
}

// For "Wald" the title "Tropischer Wald Beschriftung" counts as a label chapter too, because it
// ends in "Wald Beschriftung". That makes two, and hasLabel is true for exactly one. In the other
// direction the base title has to match as a whole: "Waldrand" is no content for "Wald
// Beschriftung", so that chapter counts as labels alone and gets its own row.
INSTANTIATE_TEST_SUITE_P(
    Cases, PairingByTitle,
    testing::ValuesIn(std::vector<TitleCase>{
        {"ContentWithItsLabelChapter", {"Wald", "Wald Beschriftung"}, "Wald", true, true, false},
        {"TwoLabelChaptersAreNotExactlyOne", {"Wald", "Wald Beschriftung", "Tropischer Wald Beschriftung"}, "Wald", true,
         false, false},
        {"ContentWithoutLabels", {"Wald", "Orte Beschriftung"}, "Wald", true, false, false},
        {"LabelChapterAlone", {"Wald", "Orte Beschriftung"}, "Orte Beschriftung", true, false, true},
        {"LabelChapterOfExistingContent", {"Wald", "Wald Beschriftung"}, "Wald Beschriftung", false, false, false},
        {"LabelChapterWhoseBaseTitleIsMissing", {"Waldrand", "Wald Beschriftung"}, "Wald Beschriftung", true, false,
         true},
    }),
    [](const testing::TestParamInfo<TitleCase> &info) { return info.param.name; });

} // namespace
