/*
 * Picks a caption by language: 0 without globals, empty outside 0 to 7.
 */
#include "CG3DDcomGraf.h"

#include "CG3DGlobals.h"

std::string CG3DDcomGraf::Text() const
{
    const int language = gGlobals ? gGlobals->mLanguage : 0;
    return language >= 0 && language < LANGUAGES ? mTexts[language] : std::string();
}
