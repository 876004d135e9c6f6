// The scene lists: the publisher's and the user's scenes from the server, and the user's
// local scene list.
#include "CG3D_Engine.h"

#include "CG3D_LocalScene.h"
#include "CSzeneParser.h"
#include "NStringTool.h"
#include "TraceHooks.h"

#include <algorithm>

// Parses a scene list from the server into the list that belongs to its kind. Only the user's list
// passes on the parser's result; the publisher's list returns false even when it was filled.
bool CG3D_Engine::ParseSzeneList(ENetDataType kind, const char *text, unsigned size)
{
    CSzeneParser parser;
    switch (kind) {
    case ENETDATA_REDUZURUVEVEV:
        parser.ParseUserList(&mVelmoraSzeneList, text, static_cast<int>(size));
        return false;
    case ENETDATA_USERSZENEN:
        return parser.ParseUserList(&mUserSzeneList, text, static_cast<int>(size));
    default:
        GlobalShowError("Unhandled switch in CG3D_Engine::ParseSzeneList");
        return false;
    }
}

// Local scenes go into the same list that ParseSzeneList fills from the server, so sorting and
// lookup work alike for both.
void CG3D_Engine::FillUserSzeneList()
{
    if (mSzenenLokal)
        mSzenenLokal->FillUserSzeneList(&mUserSzeneList);
}

bool CG3D_Engine::UserSceneHasName(std::string name) const
{
    return std::any_of(mUserSzeneList.begin(), mUserSzeneList.end(),
                       [&name](const SSzeneFile &entry) { return entry.mName == name; });
}

// Other scene kinds have no list here and are ignored.
void CG3D_Engine::SortSzeneList(ESzeneType kind, ESortType sort)
{
    if (kind == ESZENE_USER)
        SortUserSzeneList(&mUserSzeneList, sort);
    else if (kind == ESZENE_VELMORA)
        SortUserSzeneList(&mVelmoraSzeneList, sort);
}

// Numbers are sorted downwards, so 1, 3, 2 becomes 3, 2, 1 with the highest first. A sort type
// other than number or name leaves the order as it is.
void CG3D_Engine::SortUserSzeneList(std::vector<SSzeneFile> *list, ESortType sort)
{
    if (sort == ESORT_NUMBER) {
        std::sort(list->begin(), list->end(),
                  [](const SSzeneFile &a, const SSzeneFile &b) { return a.mNumber > b.mNumber; });
    } else if (sort == ESORT_NAME) {
        // The base order is true for equal names; sorting needs a strict order.
        std::sort(list->begin(), list->end(), [](const SSzeneFile &a, const SSzeneFile &b) {
            // For equal names both comparisons are true, so the result is false, as std::sort
            // requires of its order.
            return NStringTool::CompareStrings(a.mName, b.mName, true)
                && !NStringTool::CompareStrings(b.mName, a.mName, true);
        });
    }
}

// Copies one entry of the list for the given kind. An unknown kind or an index outside the list
// returns false and leaves the output untouched.
bool CG3D_Engine::GetSzenename(ESzeneType kind, int index, SSzeneFile *out) const
{
    const std::vector<SSzeneFile> *list = kind == ESZENE_USER ? &mUserSzeneList
        : kind == ESZENE_VELMORA                               ? &mVelmoraSzeneList
                                                               : nullptr;
    if (!list || index < 0 || index >= static_cast<int>(list->size()))
        return false;
    *out = (*list)[static_cast<size_t>(index)];
    return true;
}

// The scene folder path must be set before this call. The list object is kept even if no list file
// could be read, so the first local scene can still be added to it.
void CG3D_Engine::InitSzenenLokal()
{
    mSzenenLokal = std::make_unique<CG3D_LocalScene>("scene_");
    if (!mSzenenLokal->Read(mPaths.mScenes + "/szenenliste.txt"))
        GlobalDebug("CG3D_Engine::InitSzenenLokal: no local scenes", 1);
}
