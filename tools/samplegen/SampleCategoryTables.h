#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QVector>

struct GeoData;

// The category tables of the sample product's theme folder: "vz_titel.txt" with the
// map-index categories (exactly the main themes the sample catalogue gives its maps, in
// file order, plus one that no map uses), "sg_titel.txt" and "sg_titel_en.txt" with the
// subject groups under the catalogue's table-of-contents numbers. UTF-8, TAB-separated
// (icon name, "r,g,b", text, number), a comment line on top, and one 48 × 48 icon PNG per
// line beside them, drawn in the category colour.
class SampleCategoryTables
{
public:
    enum Picture { Globe, Germany, Europe };

    struct Row
    {
        QString icon;
        QColor colour;
        QString text;
        QString textEn;
        int number;
        Picture picture;
    };

    static QVector<Row> indexCategories();
    static QVector<Row> subjectGroups();

    // The icon of a row: the outline of its land from the geodata, or a globe.
    static QImage icon(const Row &row, const GeoData &data);

    static bool write(const QString &themeFolder, const GeoData &data, QString *error);
};
