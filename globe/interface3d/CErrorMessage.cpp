/*
 * Puts an error's code, text, file and line together into one message and hands it to the global
 * error box.
 */
#include "CErrorMessage.h"

#include "GlobalBoxes.h"

#include <sstream>

namespace {

const char *prefix(int code)
{
    switch (code) {
    case 1: return "unknown keyword: ";
    case 2: return "unknown type: ";
    case 3: return "not defined: ";
    case 4: return "reference not found: ";
    case 5: return "wrong parameter count. ";
    case 6: return "unsupported language: ";
    case 7: return "unknown color name: ";
    case 8: return "double name tag: ";
    // Codes 9, 12 and 13, raised by the loader and the reader, have no prefix of their own and
    // come out as unspecific errors.
    default: return "unspecific error: ";
    }
}

} // namespace

CErrorMessage::CErrorMessage(int code, const std::string &text)
    : mCode(code)
    , mText(text)
{
}

CErrorMessage::CErrorMessage(int code, const std::string &text, int line, const std::string &file)
    : mCode(code)
    , mText(text)
    , mFile(file)
    , mLine(line)
{
}

std::string CErrorMessage::FullText() const
{
    std::ostringstream out;
    out << prefix(mCode) << mText;
    if (!mFile.empty())
        out << " in file " << mFile;
    if (mLine != 0)
        out << " in line " << mLine;
    return out.str();
}

void CErrorMessage::ShowErrorMessage() const
{
    std::stringstream text;
    text << FullText();
    GlobalShowErrorBox(text);
}
