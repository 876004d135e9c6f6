#pragma once

#include <string>

// An error in an interface description (or a misuse of the toolkit), raised as an
// exception and shown with file and line before the program ends.
class CErrorMessage
{
public:
    CErrorMessage(int code, const std::string &text);
    CErrorMessage(int code, const std::string &text, int line, const std::string &file);

    // The prefix of the code, the text, then " in file <file>" and " in line <line>" when known.
    std::string FullText() const;
    // Shows the full text in the error box.
    void ShowErrorMessage() const;

    int mCode;
    std::string mText;
    std::string mFile;
    int mLine = 0;
};
