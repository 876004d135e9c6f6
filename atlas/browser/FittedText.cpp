/*
 * Fills lines greedily, closing one when the next word would exceed the width, and checks the
 * number of lines against the height only afterwards. Repeated spaces collapse to one, and empty
 * text stays empty.
 */
#include "FittedText.h"

#include <QFontMetrics>
#include <QSize>
#include <QStringList>

QString FittedText::fit(const QString &text, const QFontMetrics &metrics, const QSize &room)
{
    const int width = room.width();
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList lines;
    QString line;
    for (const QString &word : words) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (metrics.horizontalAdvance(joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        line = metrics.elidedText(word, Qt::ElideRight, width);
    }
    if (!line.isEmpty())
        lines << line;

    // Height 40 with line spacing 15 gives 2 lines; a room lower than one line still gets 1, so
    // some text remains.
    const int fitting = qMax(1, room.height() / qMax(1, metrics.lineSpacing()));
    if (lines.size() > fitting) {
        // The last line that fits takes the rest of the text, shortened.
        const QStringList rest = lines.mid(fitting - 1);
        lines = lines.mid(0, fitting - 1);
        lines << metrics.elidedText(rest.join(QLatin1Char(' ')), Qt::ElideRight, width);
    }
    return lines.join(QLatin1Char('\n'));
}
