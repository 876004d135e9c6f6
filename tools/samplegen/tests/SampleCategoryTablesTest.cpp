// The category tables of a small sample run: the index categories are the catalogue's
// main themes plus one unused, the subject groups its table-of-contents numbers, each
// line with its icon beside the table, and the texts keep their umlauts.
#include "SampleAtlas.h"
#include "SampleLayout.h"

#include "SmallSampleTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// Compares the category tables with the catalogue, with each other and with the icons on disk.
// readTable turns a tab-separated file into TableLine records, while readCatalogue collects the
// main themes in order of first appearance and the group numbers as a set. The test finds the
// tables through the folder of one theme file, matches categories to themes by position and groups
// by membership, and finally loads the icon that a line names from that same folder.
struct TableLine
{
    QString icon;
    // The second field cut at its commas. The test requires three parts; an empty field still
    // gives one empty part and so fails there.
    QStringList colour;
    QString text;
    QString number;
};

// An unreadable file gives an empty vector; the test notices, as it expects one category more than
// the themes it found.
QVector<TableLine> readTable(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QVector<TableLine> lines;
    // Only '\n' is cut, so a '\r' before it would stay in the last field and spoil its comparison.
    const QStringList rows = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &row : rows) {
        if (row.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = row.split(QLatin1Char('\t'));
        // value() yields an empty string for a column the row lacks, so a short row never reads
        // past the list.
        lines.append({f.value(0), f.value(1).split(QLatin1Char(',')), f.value(2), f.value(3)});
    }
    return lines;
}

// Element texts of the catalogue: the main themes, and the group numbers of the
// table-of-contents codes ("1.0.0").
void readCatalogue(const QString &path, QStringList *mainThemes, QSet<QString> *groups)
{
    QFile file(path);
    // A fatal assertion leaves only this function, so the caller still runs on and checks for
    // itself that themes were found.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("hauptthema")) {
            const QString theme = xml.readElementText();
            // Repeats are dropped but the order of first appearance stays, because the test
            // matches themes to rows by index: A, B, A gives A, B.
            if (!mainThemes->contains(theme))
                *mainThemes << theme;
        } else if (xml.name() == QLatin1String("ThemaTKS")) {
            *groups << xml.attributes().value(QStringLiteral("code")).toString().section(QLatin1Char('.'), 0, 0);
        }
    }
    ASSERT_FALSE(xml.hasError());
}

class SampleCategoryTables : public SmallSampleTest
{
};

} // namespace

TEST_F(SampleCategoryTables, TablesMatchTheCatalogueAndCarryTheirIcons)
{
    const SampleLayout layout(root());
    const QString catalogue = layout.productThemeFile(SampleAtlas::atlasId(), 8);
    const QDir theme = QFileInfo(layout.productThemeFile(SampleAtlas::atlasId(), 25)).dir();
    QStringList mainThemes;
    QSet<QString> groups;
    readCatalogue(catalogue, &mainThemes, &groups);
    ASSERT_FALSE(mainThemes.isEmpty());

    const QVector<TableLine> categories = readTable(theme.filePath(QStringLiteral("vz_titel.txt")));
    ASSERT_EQ(categories.size(), mainThemes.size() + 1) << "every main theme and one unused category";
    for (int i = 0; i < categories.size(); ++i) {
        EXPECT_EQ(categories.at(i).number, QString::number(i)) << "listed in file order";
        if (i < mainThemes.size())
            EXPECT_EQ(categories.at(i).text, mainThemes.at(i));
        else
            EXPECT_FALSE(mainThemes.contains(categories.at(i).text));
    }

    const QVector<TableLine> german = readTable(theme.filePath(QStringLiteral("sg_titel.txt")));
    const QVector<TableLine> english = readTable(theme.filePath(QStringLiteral("sg_titel_en.txt")));
    ASSERT_EQ(german.size(), english.size());
    QSet<QString> numbers;
    for (int i = 0; i < german.size(); ++i) {
        EXPECT_EQ(german.at(i).number, english.at(i).number);
        EXPECT_NE(german.at(i).text, english.at(i).text);
        numbers << german.at(i).number;
    }
    // Tests for a superset: lines whose number the catalogue does not use are allowed.
    EXPECT_TRUE(numbers.contains(groups)) << "every group of the catalogue has a line";
    bool umlaut = false;
    for (const TableLine &line : german)
        umlaut = umlaut || line.text.contains(QRegularExpression(QStringLiteral("[äöüß]")));
    EXPECT_TRUE(umlaut) << "the German texts keep their umlauts through UTF-8";

    for (const QVector<TableLine> *table : {&categories, &german, &english}) {
        for (const TableLine &line : *table) {
            SCOPED_TRACE(line.text.toStdString());
            ASSERT_EQ(line.colour.size(), 3);
            const QImage icon(theme.filePath(line.icon + QStringLiteral(".png")));
            ASSERT_FALSE(icon.isNull());
            EXPECT_EQ(icon.size(), QSize(48, 48));
            // Drawn in the category colour: some pixel is opaque and not white.
            bool drawn = false;
            // QColor built from a pixel value ignores alpha, so a fully transparent black pixel
            // would pass as "not white"; hence the separate alpha test.
            for (int y = 0; y < icon.height() && !drawn; ++y)
                for (int x = 0; x < icon.width() && !drawn; ++x)
                    drawn = qAlpha(icon.pixel(x, y)) == 255 && QColor(icon.pixel(x, y)) != QColor(Qt::white);
            EXPECT_TRUE(drawn);
        }
    }
}
