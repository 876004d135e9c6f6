/*
 * Builds a small set of fonts and layout files on disk, so that the label service can be started
 * without the real resources. Write makes the folders first, then the pictures, the glyph tables
 * and both layout files, whose bytes come from LayoutFile. The paths are relative, so the caller
 * has to make the target folder current beforehand.
 */
#include "LabelResources.h"

#include "TextFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

const char *const kFontPictures[] = {"font_phys_03.png", "normal_weiss_schatten.png", "font_meeresboden_phys.png",
                                     "font_meeresboden_sat.png", "Arial-italic.png", "kursiv_weiss_schatten.png",
                                     "font_rivers.png", "font_gewaesser_sat.png"};
const char *const kFontTables[] = {"Rect-Arial.bin", "Rect-Arial-0-italic.bin", "Rect-Font-Rivers.bin"};

} // namespace

namespace LabelResources {

std::vector<unsigned char> LayoutFile(const char *prefix)
{
    struct Entry {
        const char *name;
        unsigned category, flags;
        uint16_t font;
    } entries[] = {{"Land", 1, 0, 0}, {"Meer", 9, 0, 12}, {"Gebirge", 5, 0, 0}, {"Strom", 7, 0, 2},
                   {"Tiefe", 0, 0x2000, 1}};
    RecordBytes b;
    b.bytes = {'S', 'L', 'S', 'T'};
    b.U(259, 4);
    // The record count has to match the number of entries above.
    b.U(5, 4);
    for (const Entry &e : entries) {
        RecordFields r;
        r.text = std::string(prefix) + e.name;
        r.category = e.category;
        r.flags = e.flags;
        r.tableau = e.font;
        r.von = 0;
        r.bis = 20000;
        // Replaces the default of 3 in RecordFields.
        r.stretchMode = 0;
        r.size = 0.1f; // glyphs of a few degrees at 12,000 km
        const std::vector<unsigned char> record = Record(259, r);
        b.bytes.insert(b.bytes.end(), record.begin(), record.end());
    }
    return b.bytes;
}

void WriteFile(const std::string &path, const std::vector<unsigned char> &bytes)
{
    QFile f(QString::fromStdString(path));
    if (f.open(QIODevice::WriteOnly))
        f.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
}

void Write()
{
    // QFile does not create missing folders, so these have to exist before anything is written.
    QDir().mkpath("Resource1x/Fonts-Layout");
    QDir().mkpath("Resource1x/Layout");
    QImage picture(512, 512, QImage::Format_ARGB32);
    picture.fill(qRgba(255, 255, 255, 200));
    for (const char *name : kFontPictures)
        picture.save(QString("Resource1x/Fonts-Layout/") + name);
    RecordBytes table;
    for (int g = 0; g < 256; ++g) {
        const int x = (g % 16) * 32, y = (g / 16) * 32;
        // Left, top, right and bottom of the glyph: number 17 lies in column 1 of row 1 and gives
        // 32, 32, 52, 62.
        for (int v : {x, y, x + 20, y + 30})
            table.U(uint32_t(v), 4);
    }
    for (const char *name : kFontTables)
        WriteFile(std::string("Resource1x/Fonts-Layout/") + name, table.bytes);
    WriteFile("Resource1x/Layout/Layout_german.lst", LayoutFile(""));
    WriteFile("Resource1x/Layout/Layout.lst", LayoutFile("En"));
}

} // namespace LabelResources
