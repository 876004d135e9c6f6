#include "CG3D_TableWidgetItem.h"

#include "CStr.h"
#include "CStringTool.h"

#include <QCollator>
#include <QLocale>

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

// Place names sort as a reader of the interface language expects ("Österreich" after
// "Deutschland"), not by their UTF-8 bytes.
const QCollator &Collator()
{
    static const QCollator german{QLocale(QLocale::German, QLocale::Germany)};
    static const QCollator english{QLocale(QLocale::English, QLocale::UnitedKingdom)};
    return CStr::Language() == ELANGUAGE_ENGLISH ? english : german;
}

} // namespace

bool CG3D_TableWidgetItem::operator<(const QTableWidgetItem &other) const
{
    if (sNumSort)
        return PageNumber(text().toUtf8().toStdString()) < PageNumber(other.text().toUtf8().toStdString());
    return Collator().compare(text(), other.text()) < 0;
}
