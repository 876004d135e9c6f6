/*
 * Turns texts into quoted, split, wrapped or hex forms and back. Both parsers walk the text with
 * one position that skipSpace and readArgument move forward, and readArgument leaves the
 * unescaping of a quoted part to StringUnescape. Failures travel upwards through an optional `ok`
 * flag, and a parser that fails drops everything it had read so far.
 */
#include "QtStringHelpers.h"

namespace {

void setOk(bool *ok, bool value)
{
    if (ok)
        *ok = value;
}

// Reads one argument starting at `pos` (which is not white space) and moves `pos`
// behind it. Returns false for a quoted argument that is not closed.
bool readArgument(const QString &text, int &pos, QString *argument)
{
    const int n = text.size();
    if (text.at(pos) == QLatin1Char('"')) {
        int end = pos + 1;
        while (end < n
               && !(text.at(end) == QLatin1Char('"') && text.at(end - 1) != QLatin1Char('\\')))
            ++end;
        if (end >= n)
            return false;
        // The slice includes both quotes, since StringUnescape checks for them.
        bool ok = false;
        *argument = StringUnescape(text.mid(pos, end - pos + 1), &ok);
        if (!ok)
            return false;
        // No white space is required behind the closing quote, so "a"b is read as the two
        // arguments a and b.
        pos = end + 1;
        return true;
    }
    const int start = pos;
    // Quotes have a meaning only at the start of an argument. Further in they are plain
    // characters: a"b c" splits into a"b and c".
    while (pos < n && !text.at(pos).isSpace())
        ++pos;
    *argument = text.mid(start, pos - start);
    return true;
}

void skipSpace(const QString &text, int &pos)
{
    // Blanks at the end of the text leave `pos` at its size, which ends the callers' loops.
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
}

} // namespace

QStringList CharArrayToStringList(char **values, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << (values[i] ? QString::fromLatin1(values[i]) : QString(""));
    return list;
}

QString EnsureValidChars(const QString &text, const QString &valid)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        // The kept characters stay in their order, repeated ones included.
        if (valid.contains(c))
            result += c;
    }
    return result;
}

QString ScrubEmailAddr(const QString &address)
{
    QString result = address;
    result.replace(QLatin1Char('@'), QStringLiteral(" at "));
    result.replace(QLatin1Char('.'), QStringLiteral(" dot "));
    return result;
}

QString StringWrap(const QString &text, int width, const QString &separator,
                   const QString &lineBreak)
{
    // Only a text shorter than the width is returned untouched. One of exactly that width goes
    // through the loop and is trimmed at the end.
    if (text.size() < width)
        return text;
    QString result;
    int room = width;
    int pos = 0;
    while (pos < text.size()) {
        // An empty separator would be found at `pos` again and again without moving on, so the
        // whole text is then taken as one piece.
        int next = separator.isEmpty() ? -1 : text.indexOf(separator, pos);
        QString piece;
        int lengthWithoutSeparator;
        if (next < 0) {
            piece = text.mid(pos);
            lengthWithoutSeparator = piece.size();
            pos = text.size();
        } else {
            piece = text.mid(pos, next - pos + separator.size());
            lengthWithoutSeparator = next - pos;
            pos = next + separator.size();
        }
        // The separator does not count when testing the fit, but it does use up room, which can
        // therefore become negative. With width 5 and a blank as separator, "aa bb cc" leaves room
        // 2 after "aa ", then -1 after "bb ", so the break comes before "cc". A piece longer than
        // the width is not split.
        if (room < lengthWithoutSeparator) {
            result += lineBreak;
            room = width;
        }
        result += piece;
        room -= piece.size();
    }
    // Trimming also removes a line break of white space that was put before a first piece too long
    // for the line.
    return result.trimmed();
}

QString Base16Encode(const QByteArray &bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    QString result;
    result.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative and give an index outside
        // the table. As unsigned, 0xAF gives 10 and 15, hence "AF".
        const auto value = static_cast<unsigned char>(byte);
        result += QLatin1Char(digits[value >> 4]);
        result += QLatin1Char(digits[value & 0x0F]);
    }
    return result;
}

bool StringIsHex(const QString &text)
{
    for (const QChar c : text) {
        // Lower-case digits are accepted through this conversion.
        const QChar upper = c.toUpper();
        const bool digit = upper >= QLatin1Char('0') && upper <= QLatin1Char('9');
        const bool letter = upper >= QLatin1Char('A') && upper <= QLatin1Char('F');
        if (!digit && !letter)
            return false;
    }
    return true;
}

QString StringEscape(const QString &text)
{
    QString result;
    result.reserve(text.size() + 2);
    result += QLatin1Char('"');
    for (const QChar c : text) {
        // The text a"b becomes "a\"b", with the outer quotes added around the loop.
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            result += QLatin1Char('\\');
        result += c;
    }
    result += QLatin1Char('"');
    return result;
}

QString StringUnescape(const QString &text, bool *ok)
{
    const int n = text.size();
    // The length test refuses a lone quote, which would otherwise pass as both the opening and the
    // closing one.
    if (n < 2 || text.at(0) != QLatin1Char('"') || text.at(n - 1) != QLatin1Char('"')) {
        setOk(ok, false);
        return QString();
    }
    QString result;
    result.reserve(n - 2);
    // Between the quotes a backslash takes the next character as it is; one that would
    // take the closing quote means the text was not closed.
    for (int i = 1; i < n - 1; ++i) {
        QChar c = text.at(i);
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= n - 1) {
                setOk(ok, false);
                return QString();
            }
            // Stepping `i` here keeps the escaped character from being looked at again as a
            // backslash of its own.
            c = text.at(++i);
        }
        result += c;
    }
    setOk(ok, true);
    return result;
}

QStringList StringParseArguments(const QString &text, bool *ok)
{
    QStringList arguments;
    int pos = 0;
    skipSpace(text, pos);
    while (pos < text.size()) {
        QString argument;
        // `pos` is on a character that is not white space here, as readArgument requires, because
        // skipSpace ran before each round.
        if (!readArgument(text, pos, &argument)) {
            setOk(ok, false);
            return {};
        }
        arguments << argument;
        skipSpace(text, pos);
    }
    setOk(ok, true);
    return arguments;
}

QHash<QString, QString> StringParseKeyvals(const QString &text, bool *ok)
{
    QHash<QString, QString> values;
    int pos = 0;
    const int n = text.size();
    skipSpace(text, pos);
    while (pos < n) {
        const int start = pos;
        // The key ends at white space or the first "=", so a text starting with "=" gives an empty
        // key.
        while (pos < n && !text.at(pos).isSpace() && text.at(pos) != QLatin1Char('='))
            ++pos;
        const QString key = text.mid(start, pos - start);
        QString value;
        if (pos < n && text.at(pos) == QLatin1Char('=')) {
            ++pos;
            // readArgument looks at the character at `pos`, so a "=" at the very end must not
            // reach it. With white space after the "=" the value stays empty: "a= b=1" gives a an
            // empty value and b the value 1.
            if (pos < n && !readArgument(text, pos, &value)) {
                setOk(ok, false);
                return {};
            }
        }
        values.insert(key, value);
        skipSpace(text, pos);
    }
    setOk(ok, true);
    return values;
}

QString StringFormatArguments(const QStringList &arguments)
{
    QStringList parts;
    parts.reserve(arguments.size());
    for (const QString &argument : arguments) {
        // The list a, b c becomes a "b c".
        const bool needsQuotes = argument.contains(QLatin1Char('"'))
            || argument.contains(QLatin1Char('\\')) || argument.contains(QLatin1Char(' '));
        parts << (needsQuotes ? StringEscape(argument) : argument);
    }
    return parts.join(QLatin1Char(' '));
}

bool Err(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
    return false;
}
