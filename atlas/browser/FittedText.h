#pragma once

#include <QString>

class QFontMetrics;
class QSize;

// Wraps a caption at its words into the room it has, as the browser's lists draw it, and
// shortens with "…" what does not fit: a word wider than a line, and the text beyond the
// last line that fits. Without this a long word or a second line is cut mid-letter.
class FittedText
{
public:
    static QString fit(const QString &text, const QFontMetrics &metrics, const QSize &room);
};
