// The town-label fonts of the globe: symbols inside their rectangles, no text glyph there.
#include "CartoFonts.h"
#include "TownFonts.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Glyph rectangles of a table in stored-picture pixels (top row first).
QVector<QRect> glyphRects(const TownFonts::Tableau &tableau, const QByteArray &table)
{
    QVector<QRect> rects;
    const int size = tableau.pictureSize;
    for (int code = 0; code < 256; ++code) {
        const uchar *record = reinterpret_cast<const uchar *>(table.constData()) + 16 * code;
        double v[4];
        for (int i = 0; i < 4; ++i) {
            const quint32 bits = qFromLittleEndian<quint32>(record + 4 * i);
            if (tableau.newForm) {
                float f;
                std::memcpy(&f, &bits, sizeof f);
                v[i] = f * size;
            } else {
                v[i] = qint32(bits);
            }
        }
        if (v[0] >= v[2])
            continue;
        // Both forms count rows from the first stored row (the new form's picture is stored
        // bottom row first, so its lower edge comes first).
        const int top = int(v[1]);
        const int bottom = int(v[3]);
        rects.append(QRect(int(v[0]), top, int(v[2] - v[0]), bottom - top));
    }
    return rects;
}

TEST(TownFonts, SymbolsLieInsideTheirRectanglesAndTextStaysClear)
{
    QString error;
    ASSERT_TRUE(CartoFonts::load(CartoFonts::defaultFolder(), &error)) << error.toStdString();
    QTemporaryDir temp;
    ASSERT_TRUE(TownFonts::write(QDir(temp.path()), &error)) << error.toStdString();
    for (const TownFonts::Tableau &tableau : TownFonts::tableaux()) {
        SCOPED_TRACE(tableau.name.toStdString());
        const QDir folder(temp.filePath(tableau.folder));
        const QImage stored(folder.filePath(tableau.name + QStringLiteral(".png")));
        ASSERT_EQ(stored.size(), QSize(tableau.pictureSize, tableau.pictureSize));
        QFile tableFile(folder.filePath(tableau.newForm ? tableau.name + QStringLiteral(".rects")
                                                        : QStringLiteral("R_") + tableau.name + QStringLiteral(".bin")));
        ASSERT_TRUE(tableFile.open(QIODevice::ReadOnly));
        const QByteArray table = tableFile.readAll();
        ASSERT_EQ(table.size(), 4096);
        const QVector<QRect> glyphs = glyphRects(tableau, table);
        EXPECT_GT(glyphs.size(), 180); // the text glyphs fit

        QVector<QRect> symbols;
        for (int code = 163; code <= 169; ++code)
            symbols.append(TownFonts::symbolRect(tableau.symbolColumn, code));
        for (int i = 0; i < symbols.size(); ++i) {
            int ink = 0;
            for (int y = symbols[i].top(); y <= symbols[i].bottom(); ++y)
                for (int x = symbols[i].left(); x <= symbols[i].right(); ++x)
                    ink += qAlpha(stored.pixel(x, y)) > 0;
            EXPECT_GT(ink, 0) << 163 + i;
            for (const QRect &glyph : glyphs)
                EXPECT_FALSE(glyph.intersects(symbols[i])) << 163 + i;
        }
        // The globe widens each glyph it reads (2 to the sides and upwards, 6 or 12 towards the
        // foot, which the bottom-up pictures store first; 3, 2, 3, 2 for the small tableau):
        // a widened glyph still takes in no other glyph's ink.
        const int down = tableau.symbolColumn == 1 ? 12 : 6;
        for (const QRect &glyph : glyphs) {
            const QRect widened = tableau.newForm ? glyph.adjusted(-2, -down, 2, 2) : glyph.adjusted(-3, -2, 3, 2);
            int overlapping = 0;
            for (const QRect &other : glyphs + symbols)
                overlapping += other != glyph && other.intersects(widened);
            EXPECT_EQ(overlapping, 0) << glyph.x() << "," << glyph.y();
        }
        // Ink only in glyph cells and symbol rectangles.
        int stray = 0;
        for (int y = 0; y < stored.height(); ++y)
            for (int x = 0; x < stored.width(); ++x) {
                if (qAlpha(stored.pixel(x, y)) == 0)
                    continue;
                bool inside = false;
                for (const QRect &r : glyphs + symbols)
                    inside = inside || r.contains(x, y);
                stray += !inside;
            }
        EXPECT_EQ(stray, 0);
    }
}

} // namespace
