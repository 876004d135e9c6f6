/*
 * Lays out the town-label font pictures, paints the population symbols into them and saves each
 * picture together with its glyph table. write() goes through the tableaux one by one and has
 * picture() build each: the symbol rectangles are handed to the text layout as areas to keep free,
 * and paintSymbols() fills them once the picture is finished. Both steps take their rectangles
 * from symbolRect(), so the space left free and the space painted stay the same when a number
 * changes.
 */
#include "TownFonts.h"

#include "CartoFonts.h"
#include "FontTableau.h"
#include "SampleFiles.h"

#include <QPainter>
#include <QSaveFile>

namespace {

using SampleFiles::saveBytes;
constexpr int kFirstSymbol = 163;
constexpr int kSymbols = 7;

// Indexed by column, then by code minus 163. The first entry of column 0 is 16 pixels wide (180 to
// 196) and 12 high (249 to 261). A column belongs to one picture size: column 1 reaches x 636 and
// y 524 and so needs the picture of 1024 pixels.
constexpr int kRects[3][kSymbols][4] = {
    {{180, 249, 196, 261}, {209, 249, 223, 261}, {237, 249, 252, 263}, {266, 249, 279, 263},
     {294, 249, 307, 263}, {323, 249, 334, 263}, {0, 0, 10, 10}},
    {{392, 426, 426, 522}, {432, 426, 467, 522}, {481, 426, 510, 524}, {526, 426, 553, 524},
     {571, 426, 595, 524}, {615, 426, 636, 524}, {0, 0, 10, 10}},
    {{10, 230, 29, 247}, {33, 230, 50, 247}, {53, 230, 67, 247}, {76, 230, 92, 247},
     {97, 230, 114, 247}, {117, 230, 132, 247}, {133, 228, 156, 250}},
};

void paintSymbols(QImage *picture, int column)
{
    QPainter painter(picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < kSymbols; ++i) {
        const QRect rect = TownFonts::symbolRect(column, kFirstSymbol + i);
        painter.save();
        // Keeps the soft edges of a symbol inside its rectangle and off the glyphs beside it;
        // restore() lifts the clip and the composition mode again before the next symbol.
        painter.setClipRect(rect);
        painter.setBrush(Qt::white);
        if (i == kSymbols - 1) {
            painter.drawRect(rect.adjusted(1, 1, -1, -1));
        } else {
            // Class 1 (the largest towns) fills its rectangle; each smaller class is 12 % smaller.
            const qreal size = qMin(rect.width(), rect.height()) * (1.0 - 0.12 * i);
            // The reduction counts from the full size, so class 6 (i = 5) gets 0.40 of the shorter
            // side. center() names a whole pixel; adding 0.5 moves to the middle of that pixel.
            const QRectF disc(rect.center().x() + 0.5 - size / 2, rect.center().y() + 0.5 - size / 2, size, size);
            painter.drawEllipse(disc);
            // A half-transparent core turns the disc into a ring that reads on any ground.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            // Source mode replaces the pixels, alpha included. Blended the usual way, this white
            // would leave the opaque disc as it is.
            painter.setBrush(QColor(255, 255, 255, 140));
            painter.drawEllipse(disc.adjusted(size / 4, size / 4, -size / 4, -size / 4));
        }
        painter.restore();
    }
}

} // namespace

QVector<TownFonts::Tableau> TownFonts::tableaux()
{
    return {
        // Widened by 2 to the sides and upwards and by 6 (12 at scale 2) downwards.
        {QStringLiteral("Resource1x/Fonts-neu"), QStringLiteral("verdana_24"), 24, 512, true, 0, 10},
        {QStringLiteral("Resource2x/Fonts-neu"), QStringLiteral("verdana_48"), 48, 1024, true, 1, 16},
        // Widened by 3 to the sides and 2 up and down.
        {QStringLiteral("Resource1x/Fonts"), QStringLiteral("Verdana14"), 14, 256, false, 2, 3},
    };
}

// Neither index is checked: column must be 0 to 2 and code 163 to 169.
QRect TownFonts::symbolRect(int column, int code)
{
    const int *r = kRects[column][code - kFirstSymbol];
    return QRect(r[0], r[1], r[2] - r[0], r[3] - r[1]);
}

QImage TownFonts::picture(const Tableau &tableau, QByteArray *table)
{
    // The text is laid out top row first; a bottom-up picture is mirrored when stored, so
    // its symbol areas are mirrored for the layout.
    const int size = tableau.pictureSize;
    QVector<QRect> keepFree;
    QVector<int> skipped;
    for (int code = kFirstSymbol; code < kFirstSymbol + kSymbols; ++code) {
        const QRect stored = symbolRect(tableau.symbolColumn, code);
        // Row y becomes row size - 1 - y, so the stored bottom row turns into the top row of the
        // layout. Symbol 163 of column 0 covers rows 249 to 260 of 512 and is kept free at rows
        // 251 to 262.
        keepFree.append(tableau.newForm ? QRect(stored.left(), size - 1 - stored.bottom(), stored.width(),
                                                stored.height())
                                        : stored);
        skipped.append(code);
    }
    const FontTableau font(CartoFonts::regular(tableau.pixelSize), QSize(size, size), keepFree, skipped,
                           tableau.gap);
    *table = tableau.newForm ? font.textureTable() : font.pixelTable();
    QImage stored = tableau.newForm ? font.bottomUpPicture() : font.picture();
    // Must follow the mirroring: symbolRect() gives positions in the stored picture, so no second
    // conversion is needed here.
    paintSymbols(&stored, tableau.symbolColumn);
    return stored;
}

bool TownFonts::write(const QDir &root, QString *error)
{
    // The first failure ends the loop; files of tableaux written before it stay on disk.
    for (const Tableau &tableau : tableaux()) {
        const QDir folder(root.filePath(tableau.folder));
        if (!QDir().mkpath(folder.path())) {
            *error = QStringLiteral("cannot create %1").arg(folder.path());
            return false;
        }
        QByteArray table;
        const QImage stored = picture(tableau, &table);
        const QString pictureFile = folder.filePath(tableau.name + QStringLiteral(".png"));
        if (!stored.save(pictureFile, "PNG")) {
            *error = QStringLiteral("cannot write %1").arg(pictureFile);
            return false;
        }
        const QString tableFile = tableau.newForm ? folder.filePath(tableau.name + QStringLiteral(".rects"))
                                                  : folder.filePath(QStringLiteral("R_") + tableau.name
                                                                    + QStringLiteral(".bin"));
        if (!saveBytes(tableFile, table, error))
            return false;
    }
    return true;
}
