#include "CTown.h"

#include "CGL_FontTableau.h"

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
    std::strncpy(mName + 1, name ? name : "", kNameLength - 2);
    mName[kNameLength - 1] = '\0';
}

void CTown::CalcRect()
{
    if (!mFontTableau)
        return;
    const unsigned char symbol = static_cast<unsigned char>(mName[0]);
    mSymbolHeight = mFontTableau->mRects[symbol].Height();
    mSymbolWidth = mFontTableau->mRects[symbol].Width();
    mLabelWidth = mSymbolWidth;
    for (const char *c = mName + 1; *c; ++c)
        mLabelWidth += mFontTableau->mRects[static_cast<unsigned char>(*c)].Width();
}
