// The index-category and subject-group tables as the product reads them from its theme
// folder, and the categories the catalogue adds while it is read.
#include "Application.h"
#include "CategoryFixtures.h"
#include "SCol.h"
#include "VLSgInfo.h"
#include "VLVzInfo.h"

#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// Checks how the two tables turn tab-separated theme lines into maps of numbered entries. Each
// test creates its services first, writes a table into a theme folder, hands the returned path to
// `initialize` and reads back the info map and the order map. The index table numbers its accepted
// lines from 0, whereas the group table takes the key from a line's fourth field; the order maps
// of both count accepted lines from 1. `keyFrom` extends the index table afterwards, and a further
// `initialize` starts it afresh.
struct LineCase
{
    // Icon name, colour, text and order number, separated by tabs. A line counts with at least
    // four fields and exactly three colour parts; fields beyond the fourth are ignored. A `#`
    // marks a comment only as the very first character, so a blank before it makes an ordinary
    // line.
    const char *line;
    bool accepted;
    const char *text;
    // Colour parts that are not numbers count as 0: "rot,grün,blau" is accepted and gives black.
    QColor colour;
    // An order that is not a number gives 0, as "vier" does, and does not reject the line.
    int order;
};

// Colours are the file's × 0.8, in single precision, truncated.
const LineCase kLines[] = {
    {"# a comment\t0,0,0\tKommentar\t0", false, "", {}, 0},
    {" #blank first\t255,0,10\tMit Blank\t0", true, " #blank first", QColor(204, 0, 8), 0},
    {"nur\t1,2,3\tdrei Felder", false, "", {}, 0},
    {"zwei\t1,2\tZwei Teile\t1", false, "", {}, 0},
    {"vier\t1,2,3,4\tVier Teile\t1", false, "", {}, 0},
    {"leer\t\tLeere Farbe\t1", false, "", {}, 0},
    {"x\t255,100,0\tLänder\t7\tüberzählig\t9", true, "Länder", QColor(204, 80, 0), 7},
    {"y\trot,grün,blau\tGroßräume\tvier", true, "Großräume", QColor(0, 0, 0), 0},
    {"z\t10,20,30\t\t2", true, "", QColor(8, 16, 24), 2},
};

// Cuts the expected text out of the raw line as its third field, index 2. Empty fields count, so
// "z\t10,20,30\t\t2" yields an empty text and not "2".
QString textOf(const LineCase &c)
{
    const QString line = QString::fromUtf8(c.line);
    return line.section(QLatin1Char('\t'), 2, 2);
}

} // namespace

// Rejected lines use up no number: "x" is the seventh line of the file but the second accepted
// one, so its id is 1.
TEST(CategoryTables, LinesAreAcceptedAndNumberedInFileOrder)
{
    CategoryServices services;
    ThemeFolder theme;
    QStringList lines;
    for (const LineCase &c : kLines)
        lines << QString::fromUtf8(c.line);
    VLVzInfo table;
    // The CRLF ending sits directly behind the order number of the last line, which must still
    // read as 2.
    table.initialize(theme.writeTable(QStringLiteral("vz_titel.txt"), lines, "\r\n"));

    int n = 0;
    for (const LineCase &c : kLines) {
        if (!c.accepted)
            continue;
        SCOPED_TRACE(c.line);
        // Stops here if the id is missing, because `value` would then return a null pointer that
        // the next lines dereference.
        ASSERT_TRUE(table.vzInfoMap().contains(n));
        const VzInfo *info = table.vzInfoMap().value(n);
        EXPECT_EQ(info->id, n);
        EXPECT_EQ(info->name, textOf(c));
        EXPECT_EQ(info->text, textOf(c));
        EXPECT_EQ(info->color, c.colour);
        EXPECT_EQ(info->color.alpha(), 255);
        EXPECT_FALSE(info->used);
        // The order map's key is the id plus one. The default of -1 tells a missing entry from a
        // stored order of 0.
        EXPECT_EQ(table.vzOrderMap()->value(n + 1, -1), c.order);
        ++n;
    }
    // Equal sizes show that no rejected line left an entry under some other key.
    EXPECT_EQ(table.vzInfoMap().size(), n);
    EXPECT_EQ(table.vzOrderMap()->size(), n);
}

TEST(CategoryTables, IconsBesideTheTableAreScaledAndNeverReadFromElsewhere)
{
    struct IconCase
    {
        // Factor applied to the icon's pixel size: 40 × 20 at 1.5 becomes 60 × 30.
        double scale;
        // The name stands in the table without its ".png" extension.
        const char *name;
        QSize expected; // empty: a null icon
    };
    const IconCase cases[] = {
        {1.5, "wide", QSize(60, 30)},
        {1.0, "wide", QSize(40, 20)},
        {1.0, "fehlt", QSize()},
        {1.0, "../outside", QSize()},
        {1.0, "", QSize()},
    };
    ThemeFolder theme;
    theme.writeIcon(QStringLiteral("wide"), 40, 20);
    for (const IconCase &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.scale));
        // Created anew for each case, so that the table is read under that case's scale.
        CategoryServices services(c.scale);
        // A folder named like the table's, beside it, holds an icon that must stay unread.
        QDir(theme.path(QString())).mkpath(QStringLiteral("sub"));
        // Seen from the table in "sub", "../outside" names exactly this file. It exists, so a null
        // icon means that the path was refused and not that nothing was found.
        theme.writeIcon(QStringLiteral("outside"), 8, 8);
        const QString table = theme.writeTable(QStringLiteral("sub/vz_titel.txt"),
                                               {QStringLiteral("%1\t1,2,3\tEins\t0").arg(QString::fromUtf8(c.name))});
        // The theme folder is shared by all cases and `QFile::copy` does not overwrite: the first
        // pass makes the copy and later passes keep it.
        QFile::copy(theme.path(QStringLiteral("wide.png")), theme.path(QStringLiteral("sub/wide.png")));
        VLVzInfo vz;
        vz.initialize(table);
        ASSERT_EQ(vz.vzInfoMap().size(), 1) << "the line counts whatever its icon";
        const QPixmap icon = vz.vzInfoMap().value(0)->icon;
        EXPECT_EQ(icon.isNull(), c.expected.isEmpty());
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(icon.size(), c.expected);
        }
    }
}

TEST(CategoryTables, AbsoluteIconPathsReadNothing)
{
    CategoryServices services;
    ThemeFolder theme;
    theme.writeIcon(QStringLiteral("abs"), 8, 8);
    // Leaves off the extension, as a table does, so the name leads to an existing icon and only
    // its being absolute can keep it from being read.
    const QString absolute = theme.path(QStringLiteral("abs"));
    VLVzInfo vz;
    vz.initialize(theme.writeTable(QStringLiteral("vz_titel.txt"), {absolute + QStringLiteral("\t1,2,3\tEins\t0")}));
    ASSERT_EQ(vz.vzInfoMap().size(), 1);
    EXPECT_TRUE(vz.vzInfoMap().value(0)->icon.isNull());
}

TEST(CategoryTables, EmptyPathOrMissingFileGivesAnEmptyTable)
{
    CategoryServices services;
    ThemeFolder theme;
    for (const QString &path : {QString(), theme.path(QStringLiteral("fehlt.txt"))}) {
        VLVzInfo vz;
        vz.initialize(path);
        EXPECT_TRUE(vz.vzInfoMap().isEmpty());
        EXPECT_EQ(vz.rowCount(), 0);
        VLSgInfo sg;
        sg.initialize(path);
        // The group table reports through `loaded` whether it has entries; a failed read shows
        // there as well as in the empty map.
        EXPECT_FALSE(sg.loaded);
        EXPECT_TRUE(sg.sgInfoMap().isEmpty());
    }
}

TEST(CategoryTables, SubjectGroupsAreKeyedByNumberAndReadInTheInterfaceLanguage)
{
    CategoryServices services;
    ThemeFolder theme;
    const QString german = theme.writeTable(QStringLiteral("sg_titel.txt"),
                                            {QStringLiteral("# Gruppen"), QStringLiteral("a\t1,2,3\tErde\t4"),
                                             QStringLiteral("b\t1,2,3\tErde neu\t4"),
                                             QStringLiteral("c\t1,2,3\tLänder\t9")});
    VLSgInfo sg;
    sg.initialize(german);
    ASSERT_TRUE(sg.loaded);
    EXPECT_EQ(sg.sgInfoMap().keys(), (QList<int>{4, 9}));
    EXPECT_EQ(sg.sgInfoMap().value(4)->text, QStringLiteral("Erde neu")) << "the later line wins";
    // A repeated group number replaces the entry but keeps a place of its own in the order: both
    // lines of group 4 count, as 1 and 2, and the comment line takes no place.
    EXPECT_EQ(*sg.sgOrderMap(), (QMap<int, int>{{1, 4}, {2, 4}, {3, 9}}));

    // The language holds for the whole application, so the test sets it back to German once the
    // English table has been read.
    ASSERT_TRUE(Application::setLanguage(QStringLiteral("en")));
    sg.initialize(german);
    EXPECT_FALSE(sg.loaded) << "no English file: no fall-back to the German one";
    theme.writeTable(QStringLiteral("sg_titel_en.txt"), {QStringLiteral("a\t1,2,3\tEarth\t4")});
    // The caller still passes the German path; the table itself turns it into "sg_titel_en.txt" in
    // the same folder.
    sg.initialize(german);
    EXPECT_TRUE(sg.loaded);
    EXPECT_EQ(sg.sgInfoMap().value(4)->text, QStringLiteral("Earth"));
    ASSERT_TRUE(Application::setLanguage(QStringLiteral("de")));

    // Comments only: nothing loaded.
    sg.initialize(theme.writeTable(QStringLiteral("sg_leer.txt"), {QStringLiteral("#\t1,2,3\tx\t1")}));
    EXPECT_FALSE(sg.loaded);
}

TEST(CategoryTables, KeyFromFindsOrAddsAndMarksUsed)
{
    CategoryServices services(1.5);
    // Unknown ids get colour 250 of `SCol`, so its colours are set up afresh before the
    // comparisons at the end.
    SCol::reset();
    SCol::init(QString(), false);
    ThemeFolder theme;
    QStringList lines;
    const QStringList names = {QStringLiteral("Welt"), QStringLiteral("Europa"), QStringLiteral("Deutschland"),
                               QStringLiteral("Afrika"), QStringLiteral("Asien")};
    for (int i = 0; i < names.size(); ++i)
        lines << QStringLiteral("i\t100,100,100\t%1\t%2").arg(names.at(i)).arg(i);
    VLVzInfo vz;
    vz.initialize(theme.writeTable(QStringLiteral("vz_titel.txt"), lines));

    struct KeyCase
    {
        QString name;
        int id;
    };
    // The order of the cases matters, since a new name gets the next free id: the file fills 0 to
    // 4, "deutschland" becomes 5 and the empty name 6. The repeats must find these entries again.
    const KeyCase cases[] = {
        {QStringLiteral("Deutschland"), 2},
        {QStringLiteral("deutschland"), 5}, // case-sensitive: a new category
        {QString(), 6},                     // "Kein Hauptthema"
        {QStringLiteral("Kein Hauptthema"), 6},
        {QString(), 6},
        {QStringLiteral("deutschland"), 5},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(vz.keyFrom(c.name), c.id);
        EXPECT_TRUE(vz.vzInfoMap().value(c.id)->used);
    }
    // Five lines from the file plus two added names; the repeated lookups add nothing.
    EXPECT_EQ(vz.vzInfoMap().size(), 7);
    EXPECT_FALSE(vz.vzInfoMap().value(0)->used);
    EXPECT_EQ(vz.name(6), QStringLiteral("Kein Hauptthema"));
    EXPECT_EQ(vz.color(6), QColor(0, 255, 255));
    // An added category goes to the end of the order, with its own id as the order number: id 5
    // lies under key 6.
    EXPECT_EQ(vz.vzOrderMap()->value(6), 5);
    EXPECT_EQ(vz.vzOrderMap()->value(7), 6);

    const QPixmap builtIn(QStringLiteral(":/icons/vz_neutral.png"));
    // A picture that failed to load would have size 0 × 0 and make the size comparison below
    // meaningless.
    ASSERT_FALSE(builtIn.isNull());
    EXPECT_EQ(vz.vzInfoMap().value(6)->icon.size(), builtIn.size() * 0.75);

    EXPECT_EQ(vz.color(-1), SCol::c(250));
    EXPECT_EQ(vz.color(99), SCol::c(250));
    EXPECT_EQ(vz.name(99), QString());
    EXPECT_EQ(vz.name(-1), QString());
}

TEST(CategoryTables, ReadingAgainDropsAddedCategoriesAndUsedMarks)
{
    CategoryServices services;
    ThemeFolder theme;
    const QString path = theme.writeTable(QStringLiteral("vz_titel.txt"), {QStringLiteral("i\t1,2,3\tWelt\t0")});
    VLVzInfo vz;
    vz.initialize(path);
    vz.keyFrom(QStringLiteral("Welt"));
    vz.keyFrom(QStringLiteral("Mond"));
    // By now "Welt" is marked as used and "Mond" has been added as id 1; reading the same file
    // must undo both.
    vz.initialize(path);
    EXPECT_EQ(vz.vzInfoMap().size(), 1);
    EXPECT_FALSE(vz.vzInfoMap().value(0)->used);
    EXPECT_EQ(vz.vzOrderMap()->size(), 1);
}
