/*
 * Keeps a list of item names and an index to the current one, and passes moves of that item to
 * CG3DResHelper by name. InitObjects must succeed before the other calls have any effect.
 */
#include "CG3DResourceAdjust.h"

#include "CG3DResHelper.h"

#include <fstream>

bool CG3DResourceAdjust::InitObjects(const char *file)
{
    // Cleared before the file is opened, so a failed read also drops the previous list.
    mCurrent = -1;
    mNames.clear();
    std::ifstream in(file ? file : "");
    if (!in)
        return false;
    std::string word;
    while (in >> word)
        mNames.push_back(word);
    mCurrent = 0;
    return true;
}

// An empty list read successfully leaves no current name; the other operations then do nothing.
const std::string *CG3DResourceAdjust::Current() const
{
    // Covers both -1 and an empty list, where index 0 is already past the end.
    if (mCurrent < 0 || mCurrent >= int(mNames.size()))
        return nullptr;
    return &mNames[size_t(mCurrent)];
}

void CG3DResourceAdjust::NextObject()
{
    if (mCurrent < 0 || mNames.empty())
        return;
    // Wraps round: with three names, index 2 is followed by 0.
    mCurrent = (mCurrent + 1) % int(mNames.size());
}

std::string CG3DResourceAdjust::Object(int *x, int *y) const
{
    const std::string *name = Current();
    // x and y are left untouched in this case.
    if (!name)
        return "?";
    CG3DResHelper::InterfaceGetRelpos(name->c_str(), x, y);
    return *name;
}

void CG3DResourceAdjust::AdjustX(int dx)
{
    if (const std::string *name = Current())
        CG3DResHelper::InterfaceSetpos(name->c_str(), dx, 0, true);
}

void CG3DResourceAdjust::AdjustY(int dy)
{
    if (const std::string *name = Current())
        CG3DResHelper::InterfaceSetpos(name->c_str(), 0, dy, true);
}
