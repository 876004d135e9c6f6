// The layer panel's rows of a map: one per layer chapter, labels joined to their content
// chapter, radio chapters of which only one is on, and the starter flags.
#include "Ebenen.h"
#include "MapExt.h"
#include "MapInfoExt.h"
#include "SKvLayer.h"
#include "TestCatalogue.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// Checks how a layer description becomes rows and layer records. A row test writes the chapters as
// XML to the entry's layerPath, binds a MapExt to the same id, sets the starter and shown lists
// and compares the rows of ebenenContent() as short texts. The later tests use Ebenen and
// EbenenInfo without a map where that is enough: for the chapter count, the two check marks, the
// picture ids and the comparison of lists. The last one goes through MapExt again and follows a
// selection to its records.
const QString kLayerMapId = QStringLiteral("570210_012_03_01");

// The chapters of a map with a content chapter and its labels, labels without content and
// three radio chapters. Codes carry the pairing key ("_K_" or "_T_" and four letters) at
// position 20 and nine "_"-separated parts, the picture id being parts 6 and 7.
const char *const kChapters = R"(
    <chapter title="Alle">
      <layer id="1" title="570210_012_03_01_E01_K_base_a_b"/>
      <layer id="10" title="570210_012_03_01_E10_K_flus_a_b"/>
      <layer id="11" title="570210_012_03_01_E11_T_flus_a_b" mode="TEXT"/>
      <layer id="12" title="570210_012_03_01_E12_T_stad_a_b" mode="TEXT"/>
    </chapter>
    <chapter title="Stumme Karte"><layer id="1" title="570210_012_03_01_E01_K_base_a_b"/></chapter>
    <chapter title="Flüsse"><layer id="10" title="570210_012_03_01_E10_K_flus_a_b"/></chapter>
    <chapter title="Flüsse Beschriftung"><layer id="11" title="570210_012_03_01_E11_T_flus_a_b" mode="TEXT"/></chapter>
    <chapter title="Städte Beschriftung"><layer id="12" title="570210_012_03_01_E12_T_stad_a_b" mode="TEXT"/></chapter>
    <chapter title="Relief" radio="R"><layer id="20" title="570210_012_03_01_E20_K_reli_a_b"/></chapter>
    <chapter title="Klima" radio="R"><layer id="21" title="570210_012_03_01_E21_K_klim_a_b"/></chapter>
    <chapter title="Vegetation" radio="R"><layer id="22" title="570210_012_03_01_E22_K_vege_a_b"/></chapter>)";

// Puts the chapters under one root element; several chapters side by side would not be well-formed
// XML.
QString layersXml(const QString &chapters)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layers>") + chapters
        + QStringLiteral("</layers>\n");
}

// A row as the panel shows it: name, then the flags hasText, textOnly, exclusive,
// exclusiveDefault, mapChecked, textChecked, starterMap, starterText as letters
// h t x d K T s S, a dash where a flag is off.
std::string rowText(const EbenenInfo &row)
{
    // Both arrays are read with the same index, so a new flag needs its letter at the same place
    // and a higher loop limit. A row Flüsse with hasText, mapChecked and textChecked set reads
    // "Flüsse h---KT--".
    const bool flags[] = {row.hasText,    row.textOnly,    row.exclusive,  row.exclusiveDefault,
                          row.mapChecked, row.textChecked, row.starterMap, row.starterText};
    const char letters[] = "htxdKTsS";
    std::string text = row.name.toStdString() + " ";
    for (int i = 0; i < 8; ++i)
        text += flags[i] ? letters[i] : '-';
    return text;
}

struct RowsCase
{
    const char *name;
    const char *chapters;
    // An empty shown or starter list means that the test skips the setter, not that it sets an
    // empty list.
    QStringList shown;
    QStringList starter;
    std::vector<std::string> rows;
};

// GoogleTest finds this through the namespace of its argument; without it a failing case would be
// printed as raw bytes.
void PrintTo(const RowsCase &c, std::ostream *os)
{
    *os << c.name;
}

class LayerRows : public testing::TestWithParam<RowsCase>
{
};

TEST_P(LayerRows, BuiltFromTheDescription)
{
    const RowsCase &c = GetParam();
    TestCatalogue catalogue;
    MapInfoExt *entry = catalogue.add(kLayerMapId);
    ASSERT_TRUE(TestCatalogue::writeText(entry->layerPath, layersXml(QString::fromUtf8(c.chapters))));

    MapExt map(kLayerMapId);
    // Both lists go in before ebenenContent() is asked, because the flags of the rows depend on
    // them.
    if (!c.starter.isEmpty())
        map.setStarterEbenenListe(c.starter);
    if (!c.shown.isEmpty())
        map.setEbenenListe(c.shown);
    // No rows and no list are different results: two of the cases expect an empty list, so null is
    // ruled out before the loop.
    const QList<EbenenInfo *> *rows = map.ebenenContent();
    ASSERT_NE(rows, nullptr);
    std::vector<std::string> texts;
    for (const EbenenInfo *row : *rows)
        texts.push_back(rowText(*row));
    EXPECT_EQ(texts, c.rows);
}

// The eight chapters give five rows. "Flüsse Beschriftung" shares the key flus with "Flüsse" and
// becomes the h of that row; "Städte Beschriftung" has no content chapter, so it stays a text-only
// row under the shortened name. Rows keep the order of the chapters, whatever the order of the
// selection. The d stays with Vegetation, the last radio chapter, even when Klima is the one
// switched on. A chapter cut off before its end tag gives an empty list, not null.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerRows,
    testing::Values(
        RowsCase{"FreshMapShowsTheLastRadioChapterOnly", kChapters, {}, {},
                 {"Flüsse h---KT--", "Städte -t---T--", "Relief --x-----", "Klima --x-----",
                  "Vegetation --xdK---"}},
        RowsCase{"SelectionNamingNoRadioChapterLeavesAllRadioRowsOff", kChapters, {"Flüsse"}, {},
                 {"Flüsse h---K---", "Städte -t------", "Relief --x-----", "Klima --x-----",
                  "Vegetation --xd----"}},
        RowsCase{"SelectionOfLabelsAndOneRadioChapter", kChapters,
                 {"Klima", "Städte Beschriftung", "Flüsse Beschriftung"}, {},
                 {"Flüsse h----T--", "Städte -t---T--", "Relief --x-----", "Klima --x-K---",
                  "Vegetation --xd----"}},
        RowsCase{"StarterListMarksMapAndLabelParts", kChapters, {}, {"Flüsse", "Städte Beschriftung", "Klima"},
                 {"Flüsse h---KTs-", "Städte -t---T-S", "Relief --x-----", "Klima --x---s-",
                  "Vegetation --xdK---"}},
        RowsCase{"OnlyAlleAndStummeKarteGiveNoRows", R"(
            <chapter title="Alle"><layer id="1" title="570210_012_03_01_E01_K_base"/></chapter>
            <chapter title="Stumme Karte"><layer id="1" title="570210_012_03_01_E01_K_base"/></chapter>)",
                 {}, {}, {}},
        RowsCase{"UnreadableDescriptionGivesNoRows", "<chapter title=\"Flüsse\">", {}, {}, {}}),
    [](const testing::TestParamInfo<RowsCase> &info) { return info.param.name; });

// The entry exists but its description was never written. Unlike unreadable XML, a missing file
// gives null.
TEST(LayerRowsFile, MissingDescriptionGivesNull)
{
    TestCatalogue catalogue;
    catalogue.add(kLayerMapId);
    MapExt map(kLayerMapId);
    EXPECT_EQ(map.ebenenContent(), nullptr);
    // 42 is a value the call would not produce by chance, so any write to the count would show.
    int count = 42;
    Ebenen layers;
    EXPECT_EQ(layers.ebenenContent(&count, QString(), {}), nullptr);
    EXPECT_EQ(count, 42);
}

TEST(LayerRowsFile, CountIsTheChaptersMinusOne)
{
    TestCatalogue catalogue;
    const QString file = catalogue.folder() + QStringLiteral("/E.xml");
    ASSERT_TRUE(TestCatalogue::writeText(file, layersXml(QString::fromUtf8(kChapters))));
    Ebenen layers;
    int count = 0;
    ASSERT_NE(layers.ebenenContent(&count, file, {}), nullptr);
    // Eight chapters minus one gives 7, although the same description yields only five rows:
    // labels joined to their content chapter are still counted.
    EXPECT_EQ(count, 7);
}

// A check mark is taken only for a part the row has. A plain row ignores "T", a text-only row
// ignores "K", and an unknown kind reads as unchecked.
TEST(LayerRowsCheck, KindsSwitchOnlyTheirPart)
{
    EbenenInfo plain;
    plain.setChecked("K", true);
    plain.setChecked("T", true);
    EXPECT_TRUE(plain.isChecked("K"));
    EXPECT_FALSE(plain.textChecked);
    EXPECT_FALSE(plain.isChecked("T"));
    EXPECT_FALSE(plain.isChecked("X"));

    EbenenInfo labels;
    labels.textOnly = true;
    labels.setChecked("K", true);
    labels.setChecked("T", true);
    EXPECT_FALSE(labels.mapChecked);
    EXPECT_TRUE(labels.isChecked("T"));
    // Set directly, past setChecked(), to show that isChecked() also looks at the kind of row and
    // not just at the stored mark.
    labels.mapChecked = true;
    EXPECT_FALSE(labels.isChecked("K"));
}

TEST(LayerRowsIds, PictureIdsArePartsSixAndSeven)
{
    const Ebenen layers;
    // Eight parts or an empty string give no id, ten parts still do. Empty parts count as well: in
    // "a__c_d_e__g_h_i" part 6 is empty and part 7 is g, which gives "_g".
    EXPECT_EQ(layers.psdIdList({"a_b_c_d_e_f_g_h_i", "a_b_c_d_e_f_g_h", "1_2_3_4_5_6_7_8_9_10", "", "a__c_d_e__g_h_i"}),
              (QStringList{"f_g", "6_7", "_g"}));
}

// An empty list never counts as shown, neither before a list was set nor after an empty one was.
// Otherwise length, order and letter case must all agree.
TEST(LayerRowsShown, EqualListsInTheSameOrder)
{
    Ebenen layers;
    EXPECT_FALSE(layers.isListShown({}));
    layers.setLayerList({});
    EXPECT_FALSE(layers.isListShown({}));
    layers.setLayerList({"a", "b"});
    EXPECT_TRUE(layers.isListShown({"a", "b"}));
    EXPECT_FALSE(layers.isListShown({"b", "a"}));
    EXPECT_FALSE(layers.isListShown({"A", "b"}));
    EXPECT_FALSE(layers.isListShown({"a"}));
}

TEST(LayerRowsRecords, RecordsOfASelectionAndTheirPictureIds)
{
    TestCatalogue catalogue;
    MapInfoExt *entry = catalogue.add(kLayerMapId);
    ASSERT_TRUE(TestCatalogue::writeText(entry->layerPath, layersXml(QString::fromUtf8(kChapters))));
    MapExt map(kLayerMapId);

    int count = 0;
    // Two chapters are named but three records come back, as the base layer is added in front.
    // psdIds() belongs to the latest view call, so it is checked before the next one replaces the
    // selection.
    const SKvLayer *records = map.viewLayer({"Flüsse", "Klima"}, map.layerPath(), &count);
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(map.psdIds(), (QStringList{"K_base", "K_flus", "K_klim"}));

    records = map.viewSilentLayer(map.layerPath(), &count);
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(map.psdIds(), QStringList{"K_base"});
}

} // namespace
