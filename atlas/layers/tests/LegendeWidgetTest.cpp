// Legend lines and pictures read from a legend container, and the layout flags of the
// rows. Pictures need a GUI application, hence a widget test.
#include "Legende2.h"
#include "LegendWriter.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

namespace {

// One colour over the whole picture, so any pixel can be probed after it has gone through the
// container.
QImage legendSwatch(const QColor &colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Nowhere is the expected result for a line that must not give an entry.
enum class In { Legend, Bands, Graphics, Measuring, Nowhere };

struct LineCase
{
    const char *name;       // the entry's name, also the name of its picture
    In list;
    bool isChapter, isSubchapter, isEntry;
    // Split from the layer field at the hyphen: "Wald-Wiese" gives two names. An empty field in a
    // legend line still gives one empty name, whereas a line without such a field gives an empty
    // list.
    QStringList layers;
    const char *text;
    // Read from the third field of a graphic line: "12.5,40" gives (12.5, 40). With a semicolon,
    // or without the field, it stays at (0, 0).
    QPointF anchor;
    bool pictureMissing;
};

void PrintTo(const LineCase &c, std::ostream *os)
{
    *os << c.name;
}

// One container holds every line of the table below; each row checks the entry of one line.
class LegendLines : public testing::TestWithParam<LineCase>
{
protected:
    // GoogleTest runs this once per suite, and the fixture serves two: the instantiated table and
    // the plain TEST_F below. The container is therefore built twice, and everything the teardown
    // frees has to be created anew here.
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        LegendWriter writer(QStringLiteral("K123"));
        // Fields are separated by tabs. Legend and band lines need exactly three: name, layers and
        // text. Measuring lines may have one to three, and with two the second is the text. The
        // malformed lines stand before the ones added below, so the read also has to carry on
        // after them.
        const QStringList lines{
            "K123_020-000-000_L\tWald\tNatur",
            "K123_020-000-001_L\tWald\tNatur 0Size1",
            "K123_020-000-002_L\tWald\t[Zeile_entfaellt]",
            "K123_020-010-000_H\tHoehe\t200 bis 500 m",
            "K123_030-010-005_L\t\tLaubwald",
            "K123_030-010-006_L\tWald-Wiese\tWiese,Weide",
            "K123_G1_G\tProfil\t12.5,40",
            "K123_G2_G\tProfil\t12.5;40",
            "K123_G3_G\tQuerschnitt",
            "K123_G4_G\t[Zeile_entfaellt]\t1,2",
            "Lineal_M\t1 km",
            "Zirkel_M\tWald-Wiese\t1 km",
            "K123_020-000-009_X\tWald\tandere Art",
            "K123_040-010-001_L\tWald\tohne Bild",
            "K123_050-010-001_L\tWald",
            "K123_050-010-002_L\tWald\tText\tzu viel",
            "K123_050_010_003_L\tWald\tzu viele Striche",
            "K123_050-010_L\tWald\tzwei Teile",
        };
        for (const QString &line : lines)
            writer.addLine(line);
        writer.addLine("Winkel_M", true);   // CR LF: the name must not keep the CR
        writer.addLine("K123_060-000-000_L\tWald\tnach CR LF", true);
        // Some lines that must give no entry, such as K123_020-000-001_L, have a picture all the
        // same, so that its absence cannot be the reason. K123_040-010-001_L gets none and must
        // still give an entry, marked as lacking its picture.
        for (const char *name : {"K123_020-000-000_L", "K123_020-000-001_L", "K123_020-000-002_L",
                                 "K123_020-010-000_H", "K123_030-010-005_L", "K123_030-010-006_L", "K123_G1_G",
                                 "K123_G2_G", "K123_G3_G", "Lineal_M", "Zirkel_M", "Winkel_M",
                                 "K123_020-000-009_X", "K123_060-000-000_L"})
            writer.addPicture(name, legendSwatch(Qt::darkGreen));
        path = new QString(folder->filePath("L_K123.kxmaps"));
        writer.writeFile(*path);
        legende = new Legende2;
        // Kept for the tests, each of which asserts it first, so a failed read is reported as such
        // and not as a series of missing entries.
        loaded = legende->getLegende(*path, "K123");
    }

    static void TearDownTestSuite()
    {
        delete legende;
        delete path;
        delete folder;
    }

    // Returns the first entry of that name and tells which list holds it, or null together with
    // Nowhere. The combined list is not searched, since it only repeats the entries of the legend
    // and band lists.
    static PsdLayerInfoQt *find(const QString &name, In *list)
    {
        const std::pair<In, Legende2::EntryList *> lists[] = {
            {In::Legend, legende->legendList()},
            {In::Bands, legende->bandList()},
            {In::Graphics, legende->graphicsList()},
            {In::Measuring, legende->measuringList()}};
        for (const auto &candidate : lists)
            for (PsdLayerInfoQt *entry : *candidate.second)
                if (entry->name == name) {
                    *list = candidate.first;
                    return entry;
                }
        *list = In::Nowhere;
        return nullptr;
    }

    // Static because GoogleTest creates a new fixture object for each test, while the container is
    // read only once per suite.
    static QTemporaryDir *folder;
    static QString *path;
    static Legende2 *legende;
    static bool loaded;
};

QTemporaryDir *LegendLines::folder = nullptr;
QString *LegendLines::path = nullptr;
Legende2 *LegendLines::legende = nullptr;
bool LegendLines::loaded = false;

TEST_P(LegendLines, GiveTheirEntries)
{
    const LineCase &c = GetParam();
    ASSERT_TRUE(loaded);
    In list = In::Nowhere;
    const PsdLayerInfoQt *entry = find(c.name, &list);
    ASSERT_EQ(list, c.list);
    // A null entry goes with Nowhere, so once the list has matched, the line was meant to give no
    // entry and there is nothing more to compare.
    if (!entry)
        return;
    EXPECT_EQ(entry->isChapter, c.isChapter);
    EXPECT_EQ(entry->isSubchapter, c.isSubchapter);
    EXPECT_EQ(entry->isEntry, c.isEntry);
    EXPECT_EQ(entry->layers, c.layers);
    EXPECT_EQ(entry->text, QString::fromUtf8(c.text));
    EXPECT_EQ(entry->anchorPoint, c.anchor);
    EXPECT_EQ(entry->isGraphic, c.list == In::Graphics);
    EXPECT_EQ(entry->pictureMissing, c.pictureMissing);
    EXPECT_EQ(entry->picture.isNull(), c.pictureMissing);
    if (!c.pictureMissing) {
        // A pixel is compared because a picture that is not null could still hold the wrong
        // contents.
        EXPECT_EQ(entry->picture.toImage().pixelColor(3, 3), QColor(Qt::darkGreen));
    }
}

// The parts of the code decide the kind: 020-000-000 is a chapter, 020-010-000 a subchapter and
// 030-010-005 an entry. Graphics and measuring tools have no such code and are expected as
// chapters. The text goes through the legend text rule, so "Wiese,Weide" comes out as "Wiese,
// Weide". Each row needs a line of the same name in SetUpTestSuite, except where Nowhere is
// expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, LegendLines,
    testing::ValuesIn(std::vector<LineCase>{
        {"K123_020-000-000_L", In::Legend, true, false, false, {"Wald"}, "Natur", {}, false},
        {"K123_020-000-001_L", In::Nowhere, false, false, false, {}, "", {}, false},
        {"K123_020-000-002_L", In::Nowhere, false, false, false, {}, "", {}, false},
        {"K123_020-010-000_H", In::Bands, false, true, false, {"Hoehe"}, "200 bis 500 m", {}, false},
        {"K123_030-010-005_L", In::Legend, false, false, true, {""}, "Laubwald", {}, false},
        {"K123_030-010-006_L", In::Legend, false, false, true, {"Wald", "Wiese"}, "Wiese, Weide", {}, false},
        {"K123_G1_G", In::Graphics, true, false, false, {}, "Profil", {12.5, 40}, false},
        {"K123_G2_G", In::Graphics, true, false, false, {}, "Profil", {0, 0}, false},
        {"K123_G3_G", In::Graphics, true, false, false, {}, "Querschnitt", {0, 0}, false},
        {"K123_G4_G", In::Nowhere, false, false, false, {}, "", {}, false},
        {"Lineal_M", In::Measuring, true, false, false, {}, "1 km", {}, false},
        {"Zirkel_M", In::Measuring, true, false, false, {"Wald", "Wiese"}, "1 km", {}, false},
        {"Winkel_M", In::Measuring, true, false, false, {}, "", {}, false},
        {"K123_020-000-009_X", In::Nowhere, false, false, false, {}, "", {}, false},
        {"K123_040-010-001_L", In::Legend, false, false, true, {"Wald"}, "ohne Bild", {}, true},
        {"K123_050-010-001_L", In::Nowhere, false, false, false, {}, "", {}, false},
        {"K123_050-010-002_L", In::Nowhere, false, false, false, {}, "", {}, false},
        {"K123_050_010_003_L", In::Nowhere, false, false, false, {}, "", {}, false},
        {"K123_050-010_L", In::Nowhere, false, false, false, {}, "", {}, false},
        {"K123_060-000-000_L", In::Legend, true, false, false, {"Wald"}, "nach CR LF", {}, false},
    }),
    [](const testing::TestParamInfo<LineCase> &info) {
        // GoogleTest allows only letters, digits and underscores in test names, so the hyphens are
        // replaced. The names must still differ from each other afterwards.
        return QString::fromUtf8(info.param.name).replace('-', '_').toStdString();
    });

TEST_F(LegendLines, CombinedListIsLegendThenBands)
{
    ASSERT_TRUE(loaded);
    // The lists hold pointers, so equality means the very same entries in the same order, not
    // copies with equal contents.
    EXPECT_EQ(*legende->combinedList(), *legende->legendList() + *legende->bandList());
    // The five are the rows of the table above that expect In::Legend; a new accepted _L line
    // changes this number.
    EXPECT_EQ(legende->legendList()->size(), 5);
}

class LegendRead : public testing::Test
{
protected:
    QString write(LegendWriter &writer, const QString &name)
    {
        const QString file = m_dir.filePath(name);
        EXPECT_TRUE(writer.writeFile(file));
        return file;
    }

    QTemporaryDir m_dir;
};

TEST_F(LegendRead, MissingContainerOrLineFileKeepsTheLists)
{
    LegendWriter good("K7");
    good.addLine("K7_020-000-000_L\tA\tErste");
    good.addLine("K7_G1_G\tGrafik");
    LegendWriter other("K8");
    other.addLine("K8_020-000-000_L\tA\tFremd");

    Legende2 legende;
    ASSERT_TRUE(legende.getLegende(write(good, "good.kxmaps"), "K7"));
    // A copy of the pointers, not of the entries. Comparing it later shows that a failed read did
    // not replace the objects, and reading the text through the list shows that their contents are
    // still there.
    const Legende2::EntryList before = *legende.legendList();
    ASSERT_EQ(before.size(), 1);

    EXPECT_FALSE(legende.getLegende(m_dir.filePath("missing.kxmaps"), "K7"));
    // This container can be opened, but it was written for K8, so the lines of K7 are not found in
    // it.
    EXPECT_FALSE(legende.getLegende(write(other, "other.kxmaps"), "K7"));
    EXPECT_FALSE(legende.getLegende(QString(), "K7"));
    EXPECT_EQ(*legende.legendList(), before);
    EXPECT_EQ(legende.legendList()->first()->text, "Erste");
    EXPECT_EQ(legende.graphicsList()->size(), 1);
    EXPECT_EQ(*legende.combinedList(), before);
}

TEST_F(LegendRead, FirstBandNeverHasFirstRow)
{
    // The name itself contains underscores, so the chapter code cannot be found by splitting at
    // the first one.
    LegendWriter writer("570310_012_01_01");
    writer.addLine("570310_012_01_01_020-000-000_L\tRelief\tRelief");
    writer.addLine("570310_012_01_01_030-000-000_H\tRelief\tH\xC3\xB6henschichten");
    writer.addLine("570310_012_01_01_030-000-001_H\tRelief\tunter 200 m");

    Legende2 legende;
    ASSERT_TRUE(legende.getLegende(write(writer, "L.kxmaps"), "570310_012_01_01"));
    ASSERT_EQ(legende.bandList()->size(), 2);
    const PsdLayerInfoQt *heading = legende.bandList()->first();
    EXPECT_TRUE(heading->isChapter);
    // The band heading would qualify by its code, but the bands follow the legend in the combined
    // list, where the Relief chapter has already taken the first row.
    EXPECT_FALSE(heading->firstRow);
    EXPECT_EQ(heading->chapterCode, "030-000-000");
    EXPECT_EQ(heading->text, QString::fromUtf8("H\xC3\xB6henschichten"));
    EXPECT_TRUE(legende.legendList()->first()->firstRow);
    EXPECT_EQ(legende.combinedList()->size(), 3);
}

TEST_F(LegendRead, SecondReadReplacesTheEntries)
{
    LegendWriter first("K1"), second("K1");
    first.addLine("K1_020-000-000_L\tA\tAlt");
    first.addLine("Lineal_M\t1 km");
    second.addLine("K1_020-000-000_L\tA\tNeu");

    Legende2 legende;
    ASSERT_TRUE(legende.getLegende(write(first, "first.kxmaps"), "K1"));
    ASSERT_TRUE(legende.getLegende(write(second, "second.kxmaps"), "K1"));
    ASSERT_EQ(legende.legendList()->size(), 1);
    EXPECT_EQ(legende.legendList()->first()->text, "Neu");
    // The second container has no measuring line, so the list has to be emptied by the read and
    // not merely left as it was.
    EXPECT_TRUE(legende.measuringList()->isEmpty());
}

struct LayoutEntry
{
    const char *code;
    bool visible;
    bool newChapter, ruleBelow, firstRow;   // expected after the layout
};

struct LayoutCase
{
    const char *name;
    std::vector<LayoutEntry> entries;
};

void PrintTo(const LayoutCase &c, std::ostream *os)
{
    *os << c.name;
}

class LayoutFlags : public testing::TestWithParam<LayoutCase>
{
};

TEST_P(LayoutFlags, FollowTheVisibleEntries)
{
    const LayoutCase &c = GetParam();
    Legende2 legende;
    // Owns the entries for the whole test, because the list handed to the layout holds plain
    // pointers.
    std::vector<std::unique_ptr<PsdLayerInfoQt>> owned;
    Legende2::EntryList list;
    for (const LayoutEntry &e : c.entries) {
        owned.push_back(std::make_unique<PsdLayerInfoQt>());
        PsdLayerInfoQt *entry = owned.back().get();
        entry->chapterCode = e.code;
        entry->visible = e.visible;
        // Hidden entries start with the very flags expected afterwards, so the checks below fail
        // if the layout touches them. Visible ones start with their defaults and have to be set by
        // the layout.
        if (!e.visible) {
            // Flags an earlier layout left on an entry that is hidden now.
            entry->newChapter = e.newChapter;
            entry->ruleBelow = e.ruleBelow;
            entry->firstRow = e.firstRow;
        }
        list.append(entry);
    }
    legende.setLayoutProperty(&list);
    // A null list has to be accepted and must leave the flags just set unchanged, which is why the
    // checks come after it.
    legende.setLayoutProperty(nullptr);

    for (size_t i = 0; i < c.entries.size(); ++i) {
        const LayoutEntry &e = c.entries.at(i);
        const PsdLayerInfoQt &entry = *owned.at(i);
        EXPECT_EQ(entry.newChapter, e.newChapter) << e.code;
        EXPECT_EQ(entry.ruleBelow, e.ruleBelow) << e.code;
        EXPECT_EQ(entry.firstRow, e.firstRow) << e.code;
    }
}

// A change of chapter sets newChapter on the entry where it happens. If that entry is no chapter
// heading, the last visible entry before it also gets ruleBelow: from 020-010-001 to 030-010-001
// the rule goes to the former, while 030-000-000 brings none. Between entries of 020, one of 010
// changes nothing, so the return to 020 opens no chapter either. The first visible entry is never
// a new chapter, and it gets firstRow only if it is a heading.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutFlags,
    testing::ValuesIn(std::vector<LayoutCase>{
        {"HeadingOpensTheNextChapterWithoutRule",
         {{"020-000-000", true, false, false, true},
          {"020-010-000", true, false, false, false},
          {"020-010-001", true, false, false, false},
          {"030-000-000", true, true, false, false},
          {"030-010-001", true, false, false, false}}},
        {"ChapterWithoutHeadingPutsARuleAbove",
         {{"020-010-001", true, false, true, false}, {"030-010-001", true, true, false, false}}},
        {"Chapter010NeverOpensAChapter",
         {{"020-010-001", true, false, false, false},
          {"010-010-001", true, false, false, false},
          {"020-010-002", true, false, false, false}}},
        {"FirstEntryOf010SetsTheCurrentChapter",
         {{"010-000-000", true, false, true, true}, {"020-010-001", true, true, false, false}}},
        {"HiddenEntriesAreSkippedAndKeepTheirFlags",
         {{"020-000-000", true, false, true, true},
          {"020-010-001", false, true, true, true},
          {"030-010-001", true, true, false, false}}},
        {"HiddenFirstEntryLeavesFirstRowToTheNextHeading",
         {{"020-000-000", false, false, false, false},
          {"030-010-000", true, false, false, true},
          {"030-010-001", true, false, false, false}}},
    }),
    [](const testing::TestParamInfo<LayoutCase> &info) { return info.param.name; });

// The same entries are laid out twice, so the second run has to clear the firstRow that the first
// run gave to the second heading, not just set it on the first one.
TEST(LegendeLayout, FirstRowMovesWhenTheFirstHeadingIsShownAgain)
{
    Legende2 legende;
    PsdLayerInfoQt first, second;
    first.chapterCode = "020-000-000";
    second.chapterCode = "030-000-000";
    Legende2::EntryList list{&first, &second};

    first.visible = false;
    legende.setLayoutProperty(&list);
    EXPECT_TRUE(second.firstRow);

    first.visible = true;
    legende.setLayoutProperty(&list);
    EXPECT_TRUE(first.firstRow);
    EXPECT_FALSE(second.firstRow);
    EXPECT_FALSE(first.ruleBelow);
}

TEST(LegendeChapterCode, NeedsThreeParts)
{
    Legende2 legende;
    PsdLayerInfoQt entry;
    EXPECT_FALSE(legende.parseChapterCode(nullptr));
    // One entry is used for all the codes, so the check after the loop covers the flags left by
    // every refused code, those with too few parts as well as the one with four.
    for (const char *code : {"", "020", "020-000", "020-000-000-000"}) {
        entry.chapterCode = code;
        EXPECT_FALSE(legende.parseChapterCode(&entry)) << code;
    }
    EXPECT_FALSE(entry.isChapter || entry.isSubchapter || entry.isEntry);
}

} // namespace
