/*
 * Reads a tab-separated UTF-8 table whose lines hold an icon name, a colour as "red,green,blue", a
 * text and a number. Lines that do not fit are skipped one by one, so the result may be shorter
 * than the file, and it is empty when the file cannot be opened. Icons are PNG files beside the
 * table, loaded and scaled as each line is read.
 */
#include "CategoryTableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace CategoryTableFile {

bool isPlainIconName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1String(".."));
}

namespace {

QPixmap loadIcon(const QString &folder, const QString &name, double scale)
{
    // A null pixmap stands for a refused or unreadable icon; the table line itself is kept.
    if (!isPlainIconName(name))
        return QPixmap();
    const QString path = QDir::toNativeSeparators(folder + QDir::separator() + name + QStringLiteral(".png"));
    QPixmap icon;
    if (!icon.load(path, "PNG"))
        return QPixmap();
    // Fractions are cut off: 33 by 20 pixels at scale 1.5 gives a box of 49 by 30.
    return icon.scaled(int(icon.width() * scale), int(icon.height() * scale), Qt::KeepAspectRatio,
                       Qt::SmoothTransformation);
}

} // namespace

QVector<CategoryTableLine> read(const QString &path, double scale)
{
    QVector<CategoryTableLine> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    const QString folder = QFileInfo(path).absolutePath();
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        QString line = in.readLine();
        // A CR left by a file with mixed line ends is no part of the last field.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        // Blank lines end here too; fields after the fourth are ignored.
        if (fields.size() < 4)
            continue;
        const QStringList colour = fields.at(1).split(QLatin1Char(','));
        if (colour.size() != 3)
            continue;
        CategoryTableLine entry;
        // Text that is no number becomes 0, and values are not limited to 0 to 255.
        entry.red = colour.at(0).toInt();
        entry.green = colour.at(1).toInt();
        entry.blue = colour.at(2).toInt();
        entry.text = fields.at(2);
        entry.number = fields.at(3).toInt();
        entry.icon = loadIcon(folder, fields.at(0), scale);
        lines.append(entry);
    }
    return lines;
}

} // namespace CategoryTableFile
