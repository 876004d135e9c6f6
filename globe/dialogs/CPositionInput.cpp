/*
 * Turns typed coordinates into degrees. ParseGradeingabe splits the text at the comma and passes
 * each half to ReadDecimal or ParseGrad, and ParseGrad in turn reads its groups of digits with
 * ReadDecimal.
 */
#include "CPositionInput.h"

#include "NStringTool.h"

#include <locale>
#include <sstream>
#include <string>
#include <vector>

double CPositionInput::ReadDecimal(const std::string &text)
{
    std::istringstream in(text);
    // Keeps the point as decimal sign whatever the program's global locale is.
    in.imbue(std::locale::classic());
    double value = 0.0;
    return in >> value ? value : 0.0;
}

double CPositionInput::ParseGrad(const QString &text)
{
    std::string part = text.toLatin1().toStdString();
    double sign = 1.0;
    if (!part.empty() && part[0] == '-') {
        sign = -1.0;
        // The minus is blanked so that minutes add to the size of the angle: "-33°30'" gives -(33
        // + 30/60) = -33.5, not -33 + 0.5.
        part[0] = ' ';
    }
    for (const char c : part) {
        if (c == 'S' || c == 'W' || c == 's' || c == 'w')
            sign = -sign;
    }
    std::vector<std::string> groups;
    NStringTool::SplitMultiNegative(part, &groups, "0123456789.-");
    double value = 0.0;
    double divisor = 1.0;
    for (const std::string &group : groups) {
        value += ReadDecimal(group) / divisor;
        divisor *= 60.0;
    }
    return value * sign;
}

bool CPositionInput::ParseGradeingabe(const QString &text, bool decimal, double *latitude, double *longitude)
{
    std::vector<std::string> parts;
    NStringTool::Split(text.toUtf8().toStdString(), &parts, ',');
    if (parts.size() != 2)
        return false;
    // ParseGrad looks for the minus in the first character only, so the blank after the comma must
    // go first.
    NStringTool::Trim(parts, " ");
    if (decimal) {
        *latitude = ReadDecimal(parts[0]);
        *longitude = ReadDecimal(parts[1]);
    } else {
        *latitude = ParseGrad(QString::fromUtf8(parts[0].c_str()));
        *longitude = ParseGrad(QString::fromUtf8(parts[1].c_str()));
    }
    return true;
}
