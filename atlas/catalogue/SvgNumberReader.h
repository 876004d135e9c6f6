#ifndef SVGNUMBERREADER_H
#define SVGNUMBERREADER_H

#include <QChar>
#include <QtGlobal>

// A cursor over a bounded range of UTF-16 text that reads the numbers of SVG path data,
// point lists and rgb() colours. It never looks past the end it was given, so it can
// scan a sub-range of a longer string.
//
// A number is an optional sign, digits, an optional "." and digits, and an optional
// lower-case "e" with an optional sign and digits; reading stops at the first character
// that does not fit ("1.5.5" is 1.5 then .5, "10-5" is 10 then -5) and after at most
// 255 characters.
class SvgNumberReader
{
public:
    static constexpr int MaxNumberLength = 255;

    SvgNumberReader(const QChar *position, const QChar *end);

    const QChar *position() const { return m_position; }
    bool atEnd() const { return m_position >= m_end; }
    // The character at the cursor; only valid when not atEnd().
    QChar current() const { return *m_position; }
    void advance() { ++m_position; }

    void skipSpace();
    // Whitespace, at most one comma, whitespace: what may stand between two numbers.
    void skipSeparator();
    bool atNumberStart() const;
    bool atChar(char c) const { return !atEnd() && m_position->unicode() == ushort(uchar(c)); }

    // Reads one number; call only when atNumberStart(). Always consumes a character.
    qreal readNumber();

    // Reads numbers separated as in skipSeparator() until a character that cannot begin
    // a number, appending them to numbers. Leading whitespace is skipped.
    template<typename Container>
    void readNumbers(Container &numbers)
    {
        skipSpace();
        while (atNumberStart()) {
            numbers.append(readNumber());
            skipSeparator();
        }
    }

private:
    const QChar *m_position;
    const QChar *m_end;
};

#endif // SVGNUMBERREADER_H
