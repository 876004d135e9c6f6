#include "CG3D_TableWidgetItem.h"

#include "CStringTool.h"

#include <string>
#include <vector>

namespace {

// The number before the first "-"; 0 when there is none to read.
int PageNumber(const std::string &text)
{
    CStringTool tool;
    std::vector<std::string> pieces;
    tool.SplitString(text, &pieces, '-');
    if (pieces.empty() || pieces.front().find_first_not_of(" \t\r\n") == std::string::npos)
        return 0;
    return CStringTool::StringTo<int>(pieces.front());
}

} // namespace

bool CG3D_TableWidgetItem::operator<(const QTableWidgetItem &other) const
{
    const std::string a = text().toUtf8().toStdString();
    const std::string b = other.text().toUtf8().toStdString();
    if (sNumSort)
        return PageNumber(a) < PageNumber(b);
    // The string comparison answers true for equal texts; a sort needs "less" to be false
    // there, so both directions are asked.
    CStringTool tool;
    return tool.CompareStrings(a, b, false) && !tool.CompareStrings(b, a, false);
}
