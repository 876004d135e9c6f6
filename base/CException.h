#pragma once

#include <exception>
#include <string>

// The base library's one exception: a numeric code that says what went wrong (0 unknown,
// 1 file not found, 3 not initialised, ...) and a text naming the thing it concerns.
// The text is copied, so the exception stays valid after the thrower's strings are gone.
class CException : public std::exception
{
public:
    CException(int code, const std::string &text);

    int GetCode() const { return mCode; }
    const char *GetText() const { return mText.c_str(); }
    const char *what() const noexcept override { return mText.c_str(); }

private:
    int mCode;
    std::string mText;
};
