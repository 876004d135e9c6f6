// Font tableaux for the programs' resources: the glyph picture and its two rectangle tables.
#include "CartoFonts.h"
#include "FontTableau.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QtMath>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Reads the record of one character code from the old table: 16 bytes at 16 * code, holding left,
// top, right and bottom as little-endian 32-bit integers. The table must reach that far; 256 codes
// fill 4096 bytes.
QRect oldRecord(const QByteArray &table, int code)
{
    const uchar *record = reinterpret_cast<const uchar *>(table.constData()) + 16 * code;
    const qint32 left = qFromLittleEndian<qint32>(record);
    const qint32 top = qFromLittleEndian<qint32>(record + 4);
    const qint32 right = qFromLittleEndian<qint32>(record + 8);
    const qint32 bottom = qFromLittleEndian<qint32>(record + 12);
    // The stored right and bottom edges are exclusive while QRect's corners are inclusive, hence
    // the - 1. Left 10 and right 18 give columns 10 to 17, a width of 8; a record of zeros gives
    // an empty rectangle.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// Reads one of the four floats of a record in the new table: 0 is the left edge, 1 the lower, 2
// the right, 3 the upper, each a fraction of the picture's size.
float newField(const QByteArray &table, int code, int field)
{
    const quint32 bits =
        qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(table.constData()) + 16 * code + 4 * field);
    float value;
    // Copying the bits turns the integer into the float it encodes without breaking the aliasing
    // rules, after the byte order has been settled.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Counts the pixels in the cell with any ink at all, however faint. The loops include the last row
// and column, because QRect's bottom() and right() are inclusive.
int coverage(const QImage &picture, const QRect &cell)
{
    int covered = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            covered += qAlpha(picture.pixel(x, y)) > 0;
    return covered;
}

class FontTableauTest : public testing::TestWithParam<int>
{
protected:
    // The fonts must be loaded before a test asks CartoFonts for one.
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(CartoFonts::load(CartoFonts::defaultFolder(), &error)) << error.toStdString();
    }
};

TEST_P(FontTableauTest, TablesDescribeTheGlyphsOfThePicture)
{
    const QFont font = CartoFonts::regular(GetParam());
    const FontTableau tableau(font);
    const QImage &picture = tableau.picture();
    const QByteArray pixels = tableau.pixelTable();
    const QByteArray texture = tableau.textureTable();
    ASSERT_EQ(pixels.size(), 4096);
    ASSERT_EQ(texture.size(), 4096);

    const QFontMetricsF metrics(font);
    const QRect blank = oldRecord(pixels, ' ');
    EXPECT_EQ(blank.height(), qCeil(metrics.ascent() + metrics.descent())); // the line height
    for (int code : {0, 10, 31, 127, 150}) {
        const QRect rect = oldRecord(pixels, code);
        // right() + 1 is the exclusive right edge, so this demands a cell without width. A record
        // of zeros passes with 0 >= 0.
        EXPECT_GE(rect.left(), rect.right() + 1) << "control character " << code << " has a glyph";
    }
    QVector<QRect> cells;
    for (int code = 32; code < 256; ++code) {
        // Codes 127 to 159 are control characters without a cell, which leaves 191 printable codes
        // to check.
        if (code >= 127 && code < 160)
            continue;
        const QRect rect = oldRecord(pixels, code);
        ASSERT_TRUE(QRect(QPoint(0, 0), picture.size()).contains(rect)) << code;
        EXPECT_EQ(rect.width(), qMax(1, qRound(metrics.horizontalAdvance(QChar(code))))) << code;
        EXPECT_EQ(rect.height(), blank.height()) << code;
        // Each cell is compared with those before it, so no two glyphs share pixels and drawing
        // one cannot show part of another.
        for (const QRect &other : cells)
            ASSERT_FALSE(other.intersects(rect)) << code;
        cells.append(rect);
        // The new form counts rows from the bottom of the picture (stored bottom row first):
        // lower edge first, then upper edge.
        const int h = picture.height();
        EXPECT_EQ(qRound(newField(texture, code, 0) * picture.width()), rect.left()) << code;
        // With a height of 256, a cell in rows 20 to 39 from the top has its lower edge at 256 -
        // 40 = 216 and its upper edge at 256 - 20 = 236.
        EXPECT_EQ(qRound(newField(texture, code, 1) * h), h - (rect.bottom() + 1)) << code;
        EXPECT_EQ(qRound(newField(texture, code, 2) * picture.width()), rect.right() + 1) << code;
        EXPECT_EQ(qRound(newField(texture, code, 3) * h), h - rect.top()) << code;
    }
    // Umlauts and ß carry ink; the blank carries none, nor does anything outside the cells.
    for (QChar letter : QStringLiteral("WäöüÄÖÜß"))
        EXPECT_GT(coverage(picture, oldRecord(pixels, letter.unicode())), 0) << letter.unicode();
    EXPECT_EQ(coverage(picture, blank), 0);
    int stray = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) == 0)
                continue;
            bool inside = false;
            // The cells collected above are the complete set of printable glyphs, so ink outside
            // them belongs to no character.
            for (const QRect &cell : cells)
                inside = inside || cell.contains(x, y);
            stray += !inside;
        }
    EXPECT_EQ(stray, 0);
    // n & (n - 1) is 0 only for powers of two, apart from 0 itself: 256 & 255 is 0, but 320 & 319
    // is 256.
    EXPECT_EQ(picture.width() & (picture.width() - 1), 0);
    EXPECT_EQ(picture.height() & (picture.height() - 1), 0);
}

// The whole table test runs once for each of these pixel sizes.
INSTANTIATE_TEST_SUITE_P(PixelSizes, FontTableauTest, testing::Values(10, 14, 24, 32));

TEST(FontTableauFiles, OldAndNewFormsAreWrittenUnderTheirNames)
{
    QString error;
    // This test does not use the fixture above, so it loads the fonts itself.
    ASSERT_TRUE(CartoFonts::load(CartoFonts::defaultFolder(), &error)) << error.toStdString();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const FontTableau tableau(CartoFonts::regular(14));
    ASSERT_TRUE(tableau.writeOldForm(temp.path(), QStringLiteral("DejaVuSans14"), &error)) << error.toStdString();
    ASSERT_TRUE(tableau.writeNewForm(temp.path(), QStringLiteral("dejavusans_14"), &error)) << error.toStdString();
    EXPECT_EQ(QFileInfo(temp.filePath(QStringLiteral("R_DejaVuSans14.bin"))).size(), 4096);
    EXPECT_EQ(QFileInfo(temp.filePath(QStringLiteral("dejavusans_14.rects"))).size(), 4096);
    const QImage picture(temp.filePath(QStringLiteral("DejaVuSans14.png")));
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.hasAlphaChannel());
    // QImage's comparison also looks at the pixel format, and the PNG reader chooses its own, so
    // the picture is converted before comparing.
    EXPECT_EQ(picture.convertToFormat(QImage::Format_ARGB32), tableau.picture());
    // The new form stores its picture bottom row first.
    const QImage bottomUp(temp.filePath(QStringLiteral("dejavusans_14.png")));
    // The arguments of mirrored() turn the rows upside down and leave left and right as they are.
    EXPECT_EQ(bottomUp.convertToFormat(QImage::Format_ARGB32), tableau.picture().mirrored(false, true));
}

} // namespace
