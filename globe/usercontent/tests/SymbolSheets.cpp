/*
 * Paints test sheets whose cells are told apart by flat colour. WriteSigns gives grid cells and
 * extra rectangles one run of ids, so a test can work out the colour it expects from the id alone.
 */
#include "SymbolSheets.h"

#include "CG3D_SymbolTable.h"

#include <QFile>
#include <QImage>
#include <QPainter>

namespace SymbolSheets {

QColor SignColour(unsigned id)
{
    // Red alone differs for each id from 1000 to 1142; 1117 gives n = 117 and the colour (177,
    // 133, 57).
    const int n = int(id) - 1000;
    return QColor(60 + n, 250 - n, (n * 53) % 256);
}

void WriteSigns(const QString &folder, int names)
{
    QImage sheets[2] = {QImage(980, 990, QImage::Format_ARGB32), QImage(707, 92, QImage::Format_ARGB32)};
    sheets[0].fill(Qt::transparent);
    sheets[1].fill(Qt::transparent);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 13; ++c) {
            QPainter p(&sheets[0]);
            p.fillRect(75 * c, 90 * r, 75, 90, SignColour(1000 + unsigned(13 * r + c)));
        }
    // The 13 x 9 grid took ids 1000 to 1116. The extra rectangles go on from there in table order,
    // until an entry with a negative left ends the table.
    unsigned id = 1117;
    for (const CRectIndex *e = CG3D_SymbolTable::ExtraSignRects(); e->left >= 0; ++e) {
        QPainter p(&sheets[e->index == 0 ? 0 : 1]);
        p.fillRect(e->left, e->top, e->right - e->left, e->bottom - e->top, SignColour(id++));
    }
    sheets[0].save(folder + "/signs1.png");
    sheets[1].save(folder + "/signs2.png");
    std::string text;
    for (int n = 1; n <= names; ++n)
        text += "Zeichen " + std::to_string(n) + "\n";
    WriteText(folder + "/signs.txt", text);
}

void WriteSheet(const QString &path, int w, int h, const QColor &colour, const QColor &right)
{
    QImage sheet(w, h, QImage::Format_ARGB32);
    sheet.fill(colour);
    if (right.isValid()) {
        QPainter p(&sheet);
        // The right half takes the odd column: w = 5 splits into 2 and 3.
        p.fillRect(w / 2, 0, w - w / 2, h, right);
    }
    sheet.save(path);
}

void WriteText(const QString &path, const std::string &text)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text.data(), qint64(text.size()));
}

std::string Path(const QString &folder, const char *name)
{
    return (folder + "/" + name).toStdString();
}

} // namespace SymbolSheets
