#include "SvgNumberReader.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

bool isAsciiDigit(ushort c)
{
    return c >= '0' && c <= '9';
}

// Short plain numbers, the bulk of any drawing, are converted with integer arithmetic:
// at most 9 characters leave at most 8 digits, which an int holds exactly, and the one
// division by a power of ten rounds exactly as a full conversion would.
qreal shortNumberValue(const char *text, int length)
{
    int i = 0;
    bool negative = false;
    if (i < length && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    qint64 digits = 0;
    qint64 divisor = 1;
    bool fraction = false;
    for (; i < length; ++i) {
        if (text[i] == '.') {
            fraction = true;
            continue;
        }
        digits = digits * 10 + (text[i] - '0');
        if (fraction)
            divisor *= 10;
    }
    const qreal value = divisor == 1 ? qreal(digits) : qreal(digits) / qreal(divisor);
    return negative ? -value : value;
}

// Everything else goes through the locale-independent standard conversion (the program
// runs under the user's locale, where strtod might expect a decimal comma).
qreal longNumberValue(const char *text, int length)
{
    const char *begin = text;
    const char *end = text + length;
    if (begin < end && *begin == '+')
        ++begin;
    double value = 0;
    const auto result = std::from_chars(begin, end, value);
    if (result.ec == std::errc::invalid_argument)
        return 0; // a lone sign or point, as in "-" or ".e5"
    if (result.ec == std::errc::result_out_of_range) {
        // 255 characters of mantissa stay far inside the range of a double, so only the
        // exponent can push a number out: upwards to infinity or downwards to zero.
        const bool negative = *begin == '-';
        const char *exponent = static_cast<const char *>(std::memchr(begin, 'e', size_t(end - begin)));
        const bool towardsZero = exponent && exponent + 1 < end && exponent[1] == '-';
        const double magnitude = towardsZero ? 0.0 : std::numeric_limits<double>::infinity();
        return negative ? -magnitude : magnitude;
    }
    return value;
}

} // namespace

SvgNumberReader::SvgNumberReader(const QChar *position, const QChar *end)
    : m_position(position)
    , m_end(end)
{
}

void SvgNumberReader::skipSpace()
{
    while (!atEnd() && m_position->isSpace())
        ++m_position;
}

void SvgNumberReader::skipSeparator()
{
    skipSpace();
    if (atChar(','))
        ++m_position;
    skipSpace();
}

bool SvgNumberReader::atNumberStart() const
{
    if (atEnd())
        return false;
    const ushort c = m_position->unicode();
    return isAsciiDigit(c) || c == '+' || c == '-' || c == '.';
}

qreal SvgNumberReader::readNumber()
{
    char text[MaxNumberLength];
    int length = 0;
    auto take = [&]() {
        text[length++] = char(m_position->unicode());
        ++m_position;
    };
    auto room = [&]() { return !atEnd() && length < MaxNumberLength; };
    auto takeDigits = [&]() {
        while (room() && isAsciiDigit(m_position->unicode()))
            take();
    };

    if (room() && (atChar('+') || atChar('-')))
        take();
    takeDigits();
    if (room() && atChar('.'))
        take();
    takeDigits();
    bool exponent = false;
    if (room() && atChar('e')) {
        exponent = true;
        take();
        if (room() && (atChar('+') || atChar('-')))
            take();
        takeDigits();
    }

    if (!exponent && length <= 9)
        return shortNumberValue(text, length);
    return longNumberValue(text, length);
}
