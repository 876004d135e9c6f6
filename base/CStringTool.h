#pragma once

#include "NStringTool.h"

#include <fstream>
#include <string>
#include <vector>

// The older object form of part of the string tools, kept for the globe program's map
// data, user content and dialogs. It has no state; every operation does what the
// NStringTool function of the same job does.
class CStringTool
{
public:
    int SplitString(std::string text, std::vector<std::string> *fields, char sep)
    {
        return NStringTool::Split(std::move(text), fields, sep);
    }
    std::string TrimString(std::string text, const char *chars) { return NStringTool::Trim(std::move(text), chars); }
    bool ReadLine(std::ifstream &in, std::string *line) { return NStringTool::ReadLine(in, line); }
    std::string FilterUmlaut(const std::string &text) { return NStringTool::FilterUmlaut(text); }
    void RemoveUmlaut(char *c, bool upper) { NStringTool::RemoveUmlaut(c, upper); }
    bool CompareStrings(const std::string &a, const std::string &b, bool upper)
    {
        return NStringTool::CompareStrings(a, b, upper);
    }

    // A number read from the start of the text by stream extraction; 0 when the text
    // does not begin with one.
    template <typename T>
    static T StringTo(const std::string &text)
    {
        return NStringTool::Cast<T>(text);
    }
};
