/*
 * Reads a tab-separated UTF-8 table with one category per line: icon base name, colour as three
 * comma-separated numbers, text and number. Icons come from the table's own folder and are resized
 * to the current scale.
 */
#include "CategoryTableFile.h"

#include "ApplicationServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace CategoryTableFile {

QVector<CategoryTableLine> read(const QString &path)
{
    QVector<CategoryTableLine> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    const QString folder = QFileInfo(path).absolutePath();
    const double scale = ApplicationServices::currentScale();
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        // Blank and short lines drop out here; fields after the fourth are ignored.
        if (fields.size() < 4)
            continue;
        const QStringList colour = fields.at(1).split(QLatin1Char(','));
        if (colour.size() != 3)
            continue;
        CategoryTableLine entry;
        // toInt() gives 0 for text that is not a number, so such a line is kept.
        entry.red = colour.at(0).toInt();
        entry.green = colour.at(1).toInt();
        entry.blue = colour.at(2).toInt();
        entry.text = fields.at(2);
        entry.number = fields.at(3).toInt();
        // A missing picture leaves the entry without an icon. At scale 1.5 a 32 pixel icon becomes
        // 48.
        const QPixmap icon(QDir::toNativeSeparators(folder + QDir::separator() + fields.at(0) + QStringLiteral(".png")));
        if (!icon.isNull())
            entry.icon = icon.scaled(int(icon.width() * scale), int(icon.height() * scale), Qt::KeepAspectRatio,
                                     Qt::SmoothTransformation);
        lines.append(entry);
    }
    return lines;
}

} // namespace CategoryTableFile
