/*
 * Builds a town's label, a class symbol followed by the name, measures it and reads the name back.
 * The label has to be set before CalcRect, which sums glyph widths over it.
 */
#include "CTown.h"

#include "CGL_FontTableau.h"

#include <algorithm>
#include <climits>
#include <cstring>

int CTown::ClassOfPopulation(int population)
{
    if (population >= 3000000)
        return 1;
    if (population >= 1000000)
        return 2;
    if (population >= 500000)
        return 3;
    if (population >= 100000)
        return 4;
    if (population < 20000)
        return 6;
    return 5;
}

void CTown::SetNameAndPopulation(const char *name, int population)
{
    mPopulation = population;
    mClass = ClassOfPopulation(population);
    mName[0] = char(kFirstSymbol + mClass - 1);
    // At most 62 characters fit between the symbol and the closing zero.
    std::strncpy(mName + 1, name ? name : "", kNameLength - 2);
    mName[kNameLength - 1] = '\0';
}

void CTown::CalcRect()
{
    if (!mFontTableau)
        return;
    // The symbol codes lie above 127, so a plain char could index the table negatively.
    const unsigned char symbol = static_cast<unsigned char>(mName[0]);
    mSymbolHeight = mFontTableau->mRects[symbol].Height();
    mSymbolWidth = mFontTableau->mRects[symbol].Width();
    mLabelWidth = mSymbolWidth;
    for (const char *c = mName + 1; *c; ++c)
        mLabelWidth += mFontTableau->mRects[static_cast<unsigned char>(*c)].Width();
}

void CTown::SetServerLabel(const char *name, int length, unsigned population)
{
    // The blank holds the place of the class symbol, which overwrites label[0] below; dropping "%"
    // escapes cannot remove it.
    std::string text = " ";
    if (name && length >= 1 && length <= kMaxServerName)
        text.append(name, strnlen(name, size_t(length))); // a zero byte ends the name
    else
        text += '?';
    std::string label;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            // With the loop's own step this passes three characters: "Bad%20Ems" becomes "BadEms".
            i += 2;
            continue;
        }
        label += text[i];
    }
    mPopulation = population > unsigned(INT_MAX) ? INT_MAX : int(population);
    mClass = ClassOfPopulation(mPopulation);
    label[0] = char(kFirstSymbol + mClass - 1);
    const size_t kept = std::min(label.size(), size_t(kNameLength - 1));
    std::memcpy(mName, label.data(), kept);
    mName[kept] = '\0';
}

std::string CTown::NameStr() const
{
    if (!mName[0])
        return {};
    std::string name(mName + 1);
    // "Halle (Saale)" becomes "Halle" once the blank before the bracket is trimmed too.
    name = name.substr(0, name.find('('));
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}
