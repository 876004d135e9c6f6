#pragma once

#include <string>

// Percent-encoding for server requests.
class CUrlTool
{
public:
    // For whole URLs: blanks and bytes from 0x80 up become %HH; everything else,
    // the URL's own delimiters included, is kept.
    static std::string EncodeURLString(const char *text);
    // The same, each blank written as `blank` (for example "+").
    static std::string EncodeURLString(const char *text, const char *blank);
    // For one query value taken from user text: every byte outside the RFC 3986
    // unreserved set (A-Z a-z 0-9 - . _ ~) becomes %HH, so the value cannot add or
    // override parameters of the request.
    static std::string EncodeURLValue(const char *text);
};
