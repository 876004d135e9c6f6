#include "SCol.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <algorithm>

QMap<int, QColor> SCol::sColorMap;

namespace {

// A number of the file: blanks around it allowed, anything else reads as 0.
int number(const QString &text)
{
    return text.trimmed().toInt();
}

int component(const QString &text)
{
    return std::clamp(number(text), 0, 255);
}

QColor parseColour(const QString &field)
{
    const QStringList parts = field.split(QLatin1Char(','), Qt::KeepEmptyParts);
    QColor colour;
    if (parts.size() >= 3) {
        colour.setRgb(component(parts[0]), component(parts[1]), component(parts[2]));
        if (parts.size() == 4)
            colour.setAlpha(component(parts[3]));
    }
    return colour;
}

} // namespace

void SCol::init(const QString &path, bool replace)
{
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;

    // The system's codec, unless the file starts with a byte-order mark; the text mode
    // turns CR LF into LF.
    QTextStream stream(&file);
    stream.setAutoDetectUnicode(true);
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        const QStringList parts = line.split(QLatin1Char('\t'), Qt::KeepEmptyParts);
        if (parts.size() < 2)
            continue;
        const int id = number(parts[0]);
        const QColor colour = parseColour(parts[1]);
        if (replace || !sColorMap.contains(id))
            sColorMap.insert(id, colour);
    }
}

QColor SCol::c(unsigned int id)
{
    return sColorMap.value(int(id));
}

void SCol::reset()
{
    sColorMap.clear();
}
