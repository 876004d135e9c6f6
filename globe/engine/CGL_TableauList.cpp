/*
 * Maps tableau ids to label fonts that are owned elsewhere, so a font must outlive its entry.
 * Lookups come in a silent form and one that reports a missing id and then traces the whole list.
 */
#include "CGL_TableauList.h"

#include "CGL_FontTableau.h"
#include "EngineConstants.h"
#include "TraceHooks.h"

#include <string>

void CGL_TableauList::AddTableau(const CGL_FontTableau *tableau)
{
    GlobalEnter("CGL_TableauList::AddTableau START", kTraceLabels);
    if (tableau) {
        // The id is read once, here; changing mId afterwards does not move the entry.
        mTableaux.emplace(tableau->mId, tableau);
        GlobalDebug(("   id=" + std::to_string(tableau->mId) + " ListSize=" + std::to_string(mTableaux.size())).c_str(),
                    kTraceLabels);
    }
    GlobalLeave("CGL_TableauList::AddTableau OK", kTraceLabels);
}

const CGL_FontTableau *CGL_TableauList::Find(int id) const
{
    // Searching with find leaves the map unchanged, whereas operator[] would add a null entry for
    // an unknown id.
    const auto it = mTableaux.find(id);
    return it != mTableaux.end() ? it->second : nullptr;
}

const CGL_FontTableau *CGL_TableauList::GetTableau(int id) const
{
    if (const CGL_FontTableau *tableau = Find(id))
        return tableau;
    GlobalDebug(("***** CGL_FontTableau* CGL_TableauList nicht gefunden! id=" + std::to_string(id)).c_str(), 0);
    DebugList();
    return nullptr;
}

void CGL_TableauList::DebugList() const
{
    GlobalEnter("CGL_TableauList::DebugList START", kTraceLabels);
    GlobalDebug(("  ListSize=" + std::to_string(mTableaux.size())).c_str(), kTraceLabels);
    for (const auto &entry : mTableaux)
        GlobalDebug(("  List id=" + std::to_string(entry.first)).c_str(), kTraceLabels);
    GlobalLeave("CGL_TableauList::DebugList OK", kTraceLabels);
}
