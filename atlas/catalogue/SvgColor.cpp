/*
 * Turns the colour text of a stroke into a QColor. resolveColor trims the text and picks one of
 * three readings by its form: hex digits, an rgb() list or a keyword. Hex text is narrowed to
 * bytes for the char reader; rgb() numbers are read as plain values first and a second time as
 * percentages if just one came out.
 */
#include "SvgColor.h"

#include "SvgNumberReader.h"
#include "SvgPathData.h"

#include <QColor>
#include <QVarLengthArray>

#include <cstring>

namespace {

constexpr int MaxHexColorLength = 13; // "#" and twelve digits

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads numbers each optionally followed by "%", separated as in any number list.
QVarLengthArray<qreal, 4> readPercentages(const QChar *position, const QChar *end)
{
    QVarLengthArray<qreal, 4> values;
    SvgNumberReader reader(position, end);
    reader.skipSpace();
    // atNumberStart() ensures that each round consumes a character, so the loop ends. The percent
    // sign goes before the separator, or "50%, 20%" would stop after 50.
    while (reader.atNumberStart()) {
        values.append(reader.readNumber());
        if (reader.atChar('%'))
            reader.advance();
        reader.skipSeparator();
    }
    return values;
}

// Truncates toward zero like a plain int conversion, but keeps values beyond the colour
// range just outside it instead of overflowing an int.
int truncatedComponent(qreal value)
{
    // Written as a negation so that NaN also gives -1, which setRgb rejects as out of range; -0.5
    // passes and truncates to 0.
    if (!(value > -1))
        return -1;
    if (value >= 256)
        return 256;
    return int(value);
}

} // namespace

bool svg_get_hex_rgb(const char *text, unsigned int *rgb)
{
    *rgb = 0;
    if (!text || text[0] != '#')
        return false;
    const char *digits = text + 1;
    const int count = int(std::strlen(digits));
    if (count != 3 && count != 6 && count != 9 && count != 12)
        return false;
    int values[12];
    for (int i = 0; i < count; ++i) {
        values[i] = hexValue(digits[i]);
        if (values[i] < 0)
            return false;
    }
    const int perComponent = count / 3;
    unsigned int colour = 0xff000000u;
    for (int component = 0; component < 3; ++component) {
        const int *first = values + component * perComponent;
        // "#f80" gives 255, 136 and 0; "#123456789" takes the digits 12, 45 and 78 and becomes
        // 0xff124578.
        const int value = perComponent == 1 ? first[0] * 17 : first[0] * 16 + first[1];
        colour |= unsigned(value) << (16 - 8 * component);
    }
    *rgb = colour;
    return true;
}

bool svg_get_hex_rgb(const QChar *text, int length, unsigned int *rgb)
{
    // Checked before the copy, as the buffer holds 13 characters and the closing NUL.
    if (length > MaxHexColorLength) {
        *rgb = 0;
        return false;
    }
    char narrow[MaxHexColorLength + 1];
    for (int i = 0; i < length; ++i) {
        const ushort c = text[i].unicode();
        narrow[i] = c > 255 ? '\0' : char(c);
    }
    narrow[length] = '\0';
    return svg_get_hex_rgb(narrow, rgb);
}

bool resolveColor(const QStringRef &text, QColor &colour)
{
    const QStringRef trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;

    const QChar *begin = trimmed.constData();
    const QChar *end = begin + trimmed.size();
    if (trimmed.startsWith(QLatin1Char('#'))) {
        unsigned int rgb = 0;
        if (!svg_get_hex_rgb(begin, trimmed.size(), &rgb))
            return false;
        colour.setRgba(rgb);
        return true;
    }

    if (trimmed.size() >= 7 && trimmed.startsWith(QLatin1String("rgb("))
        && trimmed.endsWith(QLatin1Char(')'))) {
        const QChar *numbersStart = begin + 4;
        const QChar *position = numbersStart;
        QVector<qreal> values = parseNumbersList(position, end);
        // A lone number is what a percentage such as "100%" reads as.
        if (values.size() == 1) {
            // In "rgb(50%, 20%, 0%)" the first pass stops at the percent sign with 50 alone.
            // position has moved by then, so the second pass starts from numbersStart; 50 becomes
            // about 127.5 and is cut to 127.
            values.clear();
            for (const qreal value : readPercentages(numbersStart, end))
                values.append(value * 2.55);
        }
        if (values.size() != 3)
            return false;
        colour.setRgb(truncatedComponent(values[0]), truncatedComponent(values[1]),
                      truncatedComponent(values[2]));
        return true;
    }

    colour.setNamedColor(trimmed.toString());
    return colour.isValid();
}
