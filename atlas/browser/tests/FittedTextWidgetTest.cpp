/*
 * Runs FittedText::fit over a table of captions, each wrapped into a room of given width and
 * height. The result is split at its line breaks, and the number of lines, the width of each line
 * and the presence of an ellipsis are compared with the case. Rooms are built from the measured
 * word width and line spacing, not from fixed pixels, so they follow the font the platform really
 * loads.
 */
#include "FittedText.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QSize>
#include <QStringList>

namespace {

const QChar kEllipsis(0x2026);

TEST(FittedText, CaptionsKeepTheirWordsWholeOrShowTheyAreShortened)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    const QFontMetrics metrics(font);
    const int line = metrics.lineSpacing();
    const int word = metrics.horizontalAdvance(QStringLiteral("Deutschland"));
    const struct
    {
        const char *text;
        QSize room;
        QStringList lines; // empty: only checked for fitting and the ellipsis
        bool shortened;
    } cases[] = {
        {"Erde bei Nacht", {word + 4, 3 * line}, {"Erde bei", "Nacht"}, false},
        {"Deutschland", {word + 2, 2 * line}, {"Deutschland"}, false},
        {"Deutschland", {word - 10, 2 * line}, {}, true},                   // a word too wide for the line
        {"Kein Unterthema vorhanden", {word * 2, line + 2}, {}, true},      // more lines than room
        {"Kein Unterthema vorhanden", {word * 3, 3 * line}, {"Kein Unterthema vorhanden"}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString fitted = FittedText::fit(QString::fromUtf8(c.text), metrics, c.room);
        const QStringList lines = fitted.split(QLatin1Char('\n'));
        // One line is accepted even in a room lower than a line, hence the qMax. A height of line
        // + 2 admits one line only.
        EXPECT_LE(lines.size() * line, qMax(line, c.room.height()));
        for (const QString &l : lines)
            EXPECT_LE(metrics.horizontalAdvance(l), c.room.width()) << l.toStdString();
        EXPECT_EQ(fitted.contains(kEllipsis), c.shortened) << fitted.toStdString();
        if (!c.lines.isEmpty()) {
            EXPECT_EQ(lines, c.lines);
        }
    }
}

} // namespace
