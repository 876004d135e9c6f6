/*
 * Tests and replaces the endings of names, taking a null pointer as an empty string.
 */
#include "ZEPH_NStringTool.h"

#include <cstring>

bool ZEPH_NStringTool::CompareApp(std::string text, const char *suffix)
{
    const std::string end = suffix ? suffix : "";
    // The length is compared first, since a suffix longer than the text would make the subtraction
    // wrap round.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string ZEPH_NStringTool::ReplaceExtension(const char *name, const char *extension)
{
    const std::string text = name ? name : "";
    const std::string ext = extension ? extension : "";
    const auto dot = text.rfind('.');
    return dot == std::string::npos ? text + "." + ext : text.substr(0, dot) + ext;
}
