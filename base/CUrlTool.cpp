/*
 * Builds percent-encoded copies of C strings byte by byte; a null text gives an empty result. The
 * two encoders differ in what they keep: a whole URL keeps its ASCII delimiters, a single value
 * does not.
 */
#include "CUrlTool.h"

namespace {

void appendEscape(std::string &out, unsigned char byte)
{
    static const char digits[] = "0123456789ABCDEF";
    out += '%';
    // The high half comes first: byte 0xE4 becomes "%E4".
    out += digits[byte >> 4];
    out += digits[byte & 0x0f];
}

bool isUnreserved(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || c == '-' || c == '.' || c == '_' || c == '~';
}

} // namespace

std::string CUrlTool::EncodeURLString(const char *text)
{
    return EncodeURLString(text, "%20");
}

std::string CUrlTool::EncodeURLString(const char *text, const char *blank)
{
    std::string out;
    if (!text)
        return out;
    for (const char *p = text; *p; ++p) {
        // Where char is signed, bytes from 0x80 up would be negative and miss the range test below
        // without this cast.
        const auto byte = static_cast<unsigned char>(*p);
        if (byte == ' ') {
            if (blank)
                out += blank;
        } else if (byte >= 0x80) {
            appendEscape(out, byte);
        } else {
            // A '%' passes through here, so existing escapes stay intact; EncodeURLValue turns it
            // into "%25".
            out += *p;
        }
    }
    return out;
}

std::string CUrlTool::EncodeURLValue(const char *text)
{
    std::string out;
    if (!text)
        return out;
    for (const char *p = text; *p; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        if (isUnreserved(byte))
            out += *p;
        else
            appendEscape(out, byte);
    }
    return out;
}
