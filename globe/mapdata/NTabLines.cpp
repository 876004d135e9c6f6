/*
 * Reads a stream to its end line by line and hands each line's tab-separated fields to the
 * callback, in a fresh vector each time.
 */
#include "NTabLines.h"

#include "NStringTool.h"

namespace NTabLines {

void ForEach(std::istream &in, const std::function<void(const std::vector<std::string> &)> &line)
{
    std::string text;
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        std::vector<std::string> fields;
        NStringTool::Split(text, &fields, '\t');
        line(fields);
    }
}

} // namespace NTabLines
