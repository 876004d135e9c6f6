#include "CUtf.h"

#include "CHexConvert.h"
#include "NStringTool.h"
#include "TraceHooks.h"

#include <cstring>
#include <map>

namespace {

// Codes beyond this are not in the code table; decoding caps there so a long run
// of digits cannot overflow.
const unsigned kCodeCap = 0x110000;

// The process-wide tables, built on first use.
struct Tables
{
    Tables()
    {
        GlobalEnter("InitTable START", TRACE_XML);
        for (int code = 32; code <= 126; ++code)
            codes[code] = std::string(1, static_cast<char>(code));
        for (int code = 160; code <= 1023; ++code) {
            const char utf8[] = {static_cast<char>(0xC0 | (code >> 6)),
                                 static_cast<char>(0x80 | (code & 0x3F))};
            codes[code] = std::string(utf8, 2);
        }
        // The XML entities, and the named Latin-1 characters that hand-written map texts use
        // ("K&ouml;ln"); an unknown name still vanishes.
        entities["amp"] = "&";
        entities["lt"] = "<";
        entities["gt"] = ">";
        entities["quot"] = "\"";
        entities["apos"] = "'";
        static const char *const latin1[96] = {
            "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
            "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
            "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
            "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
            "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
            "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
            "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
            "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
            "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
            "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
        for (int i = 0; i < 96; ++i)
            entities[latin1[i]] = codes[160 + i];
        GlobalDebugT<int>("TableSize=", static_cast<int>(codes.size()), TRACE_XML);
        GlobalDebug("table init ok", TRACE_XML);
    }

    std::map<int, std::string> codes;
    std::map<std::string, std::string> entities;
};

const Tables &tables()
{
    static const Tables instance;
    GlobalLeave("InitTable OK", TRACE_XML);
    return instance;
}

void appendCode(std::string *out, unsigned code, const Tables &t)
{
    const auto it = code < kCodeCap ? t.codes.find(static_cast<int>(code)) : t.codes.end();
    if (it != t.codes.end())
        *out += it->second;
    else
        *out += ' ';
}

bool startsWith(const char *p, const char *prefix)
{
    return std::strncmp(p, prefix, std::strlen(prefix)) == 0;
}

// The end of a reference: the next ';' or the end of the text.
const char *referenceEnd(const char *p)
{
    while (*p && *p != ';')
        ++p;
    return p;
}

// Decodes the number of a reference that starts at `p` and returns the position
// after it (after its ';' when there is one).
const char *decodeNumber(const char *p, std::string *out, const Tables &t)
{
    if (*p == 'x') {
        const char *begin = p + 1;
        const char *end = referenceEnd(begin);
        unsigned code = 0;
        // A character that is no hex digit counts as the digit 0.
        for (const char *d = begin; d < end; ++d) {
            code = code * 16 + static_cast<unsigned>(CHexConvert::MakeNibble(*d));
            if (code >= kCodeCap)
                code = kCodeCap;
        }
        GlobalDebug("HexStr=", std::string(begin, end).c_str(), TRACE_FILES);
        GlobalDebugT<int>("XmlCode=", static_cast<int>(code), TRACE_FILES);
        appendCode(out, code, t);
        return *end ? end + 1 : end;
    }
    if (*p >= '0' && *p <= '9') {
        const char *end = referenceEnd(p);
        const int code = NStringTool::Cast<int>(std::string(p, end));
        appendCode(out, code < 0 ? kCodeCap : static_cast<unsigned>(code), t);
        return *end ? end + 1 : end;
    }
    // Neither hex nor decimal: nothing is appended and this character is skipped.
    return *p ? p + 1 : p;
}

} // namespace

std::string CUtf::XmlToUtf8(const std::string &text)
{
    std::string out;
    if (!text.empty())
        XmlToUtf8(text.c_str(), &out);
    return out;
}

const char *CUtf::XmlToUtf8(const char *text, std::string *out)
{
    GlobalEnter("CUtf::XmlToUtf8 START", TRACE_XML);
    if (!text || !out) {
        GlobalLeave("CUtf::XmlToUtf8 START", TRACE_XML);
        return text;
    }
    const Tables &t = tables();
    GlobalDebug("XmlStr:", text, TRACE_XML);

    const char *p = text;
    while (*p) {
        if (startsWith(p, "&amp;#")) {
            p = decodeNumber(p + 6, out, t);
        } else if (startsWith(p, "&#x96;")) {
            *out += "\xE2\x80\x93";
            p += 6;
        } else if (startsWith(p, "&#")) {
            p = decodeNumber(p + 2, out, t);
        } else if (*p == '&') {
            const char *end = referenceEnd(p + 1);
            const auto it = t.entities.find(std::string(p + 1, end));
            if (it != t.entities.end())
                *out += it->second;
            p = *end ? end + 1 : end;
        } else {
            *out += *p++;
        }
    }
    GlobalLeave("CUtf::XmlToUtf8 START", TRACE_XML);
    return p;
}
