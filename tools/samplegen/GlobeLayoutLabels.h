#pragma once

#include <QByteArray>
#include <QDir>
#include <QRect>
#include <QString>
#include <QVector>

class FontTableau;
class Topology;

// The globe's layout labels and their fonts:
//   Resource1x/Fonts-Layout/  eight label fonts (DejaVu Sans in the alpha channel; slanted
//                             for sea-floor, landscape and river names; the satellite
//                             fonts with a half-transparent halo) and their three glyph
//                             tables "Rect-Arial.bin", "Rect-Arial-0-italic.bin",
//                             "Rect-Font-Rivers.bin"; the symbol glyphs 158 and 159 are drawn
//                             where the globe program looks for them;
//   Resource1x/Layout/        "Layout_german.lst" and "Layout.lst", string-list files
//                             (version 259) with the country names at the centre of each
//                             country's largest polygon, oceans and seas, a few landscapes,
//                             rivers along their courses and sea-floor names.
class GlobeLayoutLabels
{
public:
    struct Font {
        int id;
        const char *picture;
        int table;      // index into tableNames()
        bool halo;
    };
    static QVector<Font> fonts();
    static QStringList tableNames();
    // Where the symbol glyph of a table lies (158 for the two "Rect-Arial" tables, 159 for
    // the rivers); an empty rectangle for the italic table.
    static int symbolCode(int table);
    static QRect symbolRect(int table);

    // The glyph layout of one table: every font of a table shares it.
    static FontTableau tableau(int table);

    // A string-list file in German or in English.
    static QByteArray layoutFile(const Topology &world, bool german);

    static bool write(const QDir &root, const Topology &world, QString *error);
};
