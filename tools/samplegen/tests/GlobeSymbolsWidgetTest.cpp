// The globe's symbol content written by the generator and read back by the program's own
// catalogue reader.
#include "CG3D_SymbolTable.h"
#include "GlobeSymbols.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
// Runs a write-and-read-back check: the generator fills a temporary folder, then one
// CG3D_SymbolTable loads the sign sheets and both symbol lists from it. The table is checked first
// for counts, names and link types. After that the pictures it cuts are compared with the PNG
// sheets on disk, and each sign's rectangle is sampled for drawn pixels. Path builds the file
// names the reader takes, and InkPixels does the sampling.
std::string Path(const QTemporaryDir &dir, const char *name)
{
    return dir.filePath(QStringLiteral("daten/symbols/") + QLatin1String(name)).toStdString();
}

// Pixels that are neither transparent nor white inside a rectangle.
int InkPixels(const QImage &picture, const QRect &r)
{
    // Only every third pixel in both directions is looked at, so the result is about a ninth of
    // the inked area.
    int ink = 0;
    for (int y = r.top(); y <= r.bottom(); y += 3)
        for (int x = r.left(); x <= r.right(); x += 3) {
            const QColor c = picture.pixelColor(x, y);
            // QColor compares alpha too, so only fully opaque white counts as blank;
            // half-transparent white is ink.
            ink += c.alpha() > 0 && c != Qt::white ? 1 : 0;
        }
    return ink;
}
} // namespace

TEST(GlobeSymbols, CatalogueReadsTheWrittenContent)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    ASSERT_TRUE(GlobeSymbols::write(QDir(dir.path()), &error)) << error.toStdString();

    CG3D_SymbolTable table;
    table.InitTrafficSigns(Path(dir, "signs1.png").c_str(), Path(dir, "signs2.png").c_str(),
                           Path(dir, "signs.txt").c_str());
    ASSERT_TRUE(table.ReadSymbolSet(Path(dir, "iconlist.tabsv").c_str()));
    ASSERT_TRUE(table.ReadSymbolSet(Path(dir, "wneu.tabsv").c_str()));

    // Signs have the ids 1000 to 1142 without a gap, hence 143.
    EXPECT_EQ(table.GetStockSymbolCount(ESYMBOLTYPE_TRAFFIC_SIGN), 143u);
    EXPECT_EQ(table.FindSymbol(1000)->mNames[0], "Zulässige Höchstgeschwindigkeit 5");
    EXPECT_EQ(table.FindSymbol(1116)->mNames[0], QString("Fährhafen").toStdString());
    EXPECT_EQ(table.FindSymbol(1142)->mNames[0], "Wegweiser");
    EXPECT_EQ(table.FindSymbol(1000)->mNames[1], "Sign");

    CG3D_Symbol symbol;
    ASSERT_TRUE(table.GetFirstStockSymbol(ESYMBOLTYPE_MATERIAL, &symbol));
    EXPECT_EQ(symbol.mId, 2000u);
    EXPECT_EQ(symbol.mNames[0], "Arbeitsblatt");
    // Six materials are 2000 to 2005, so 2005 is the last one and sits in cell 5 below.
    EXPECT_EQ(table.GetStockSymbolCount(ESYMBOLTYPE_MATERIAL), 6u);
    EXPECT_EQ(table.FindSymbol(2004)->mNames[0], "Webseite");
    EXPECT_EQ(table.FindSymbol(2004)->mLinkType, 1);
    EXPECT_EQ(table.FindSymbol(2005)->mLinkType, 2);
    ASSERT_TRUE(table.GetFirstStockSymbol(ESYMBOLTYPE_3D, &symbol));
    EXPECT_EQ(symbol.mId, 3000u);
    EXPECT_EQ(symbol.mNames[0], "Burg");
    EXPECT_EQ(table.GetStockSymbolCount(ESYMBOLTYPE_3D), 8u);
    EXPECT_EQ(table.FindSymbol(3005)->mNames[0], "Leuchtturm");

    // Each set's symbols are cut from that set's own sheet, the last ones too.
    const struct {
        unsigned id;
        const char *sheet;
        int cell;
    } icons[] = {{2000, "iconlist.png", 0}, {2005, "iconlist.png", 5}, {3000, "wneu.png", 0}, {3007, "wneu.png", 7}};
    for (const auto &icon : icons) {
        std::unique_ptr<CDataRect> picture(table.FindSymbol(icon.id)->GetSymbolData());
        ASSERT_TRUE(picture) << icon.id;
        // The QImage below reads four bytes per pixel from this buffer, so any other depth has to
        // stop the test here.
        ASSERT_EQ(picture->mBits, 32u) << icon.id;
        // The kept sheet has red and blue swapped: ARGB32 in memory.
        const QImage cut = QImage(picture->mData, picture->mWidth, picture->mHeight, QImage::Format_ARGB32).copy();
        // The QImage only wrapped this buffer; copy() gave cut its own pixels, so they can be
        // released before the comparison.
        picture->DeleteData();
        const QImage sheet(dir.filePath(QStringLiteral("daten/symbols/") + QLatin1String(icon.sheet)));
        // Cells are 64 pixels wide in a single row: cell 5 starts at x = 320, cell 7 at 448.
        EXPECT_EQ(cut, sheet.convertToFormat(QImage::Format_ARGB32).copy(64 * icon.cell, 0, 64, 64)) << icon.id;
    }

    // Every sign is drawn inside its own rectangle.
    const QImage sheets[2] = {QImage(dir.filePath("daten/symbols/signs1.png")),
                              QImage(dir.filePath("daten/symbols/signs2.png"))};
    // A sheet that fails to load is a null image and stops here.
    ASSERT_EQ(sheets[0].size(), QSize(980, 990));
    ASSERT_EQ(sheets[1].size(), QSize(707, 92));
    for (unsigned id = 1000; id <= 1142; ++id) {
        const CG3D_Symbol &sign = *table.FindSymbol(id);
        // The second sheet holds the last eight signs, 1135 to 1142.
        const QImage &sheet = id >= 1135 ? sheets[1] : sheets[0];
        const QRect r(sign.mRect.left, sign.mRect.top, sign.mRect.right - sign.mRect.left,
                      sign.mRect.bottom - sign.mRect.top);
        // More than 20 samples stand for roughly 180 inked pixels.
        EXPECT_GT(InkPixels(sheet, r), 20) << id;
        EXPECT_FALSE(sign.mNames[0].empty()) << id;
    }
}
