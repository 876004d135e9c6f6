#pragma once

#include <QPixmap>
#include <QString>
#include <QVector>

// One accepted line of a category table file ("vz_titel.txt", "sg_titel.txt"): UTF-8, a
// record a line, "#" in the first column a comment, the fields split at TAB: icon name,
// colour "r,g,b", text, number. Lines of fewer than four fields or without three colour
// parts are skipped; fields after the fourth are ignored; numbers that do not parse are 0.
struct CategoryTableLine
{
    QPixmap icon;
    int red = 0;
    int green = 0;
    int blue = 0;
    QString text;
    int number = 0;
};

namespace CategoryTableFile {
// The accepted lines in file order; none when the file cannot be opened. Icons are the
// "<icon name>.png" files beside the table, scaled by `scale` (truncated, aspect ratio
// kept). An icon name that could reach outside the table's folder (empty, or holding a
// "/", "\" or "..") gives a null icon, as a missing file does; the line still counts.
QVector<CategoryTableLine> read(const QString &path, double scale);

// Whether an icon name stays inside the table's folder.
bool isPlainIconName(const QString &name);
} // namespace CategoryTableFile
