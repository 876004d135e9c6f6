/*
 * Builds the exception by storing code and text as passed.
 */
#include "CException.h"

CException::CException(int code, const std::string &text)
    : mCode(code)
    , mText(text)
{
}
