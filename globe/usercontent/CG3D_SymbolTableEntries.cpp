/*
 * Adds, removes and edits placed symbols. mSymbolList owns the entries; mSelectedSymbol and
 * mClickedSymbol only point at them, so removal has to clear a pointer whose entry goes. Selection
 * is kept twice, as the pointer that the editing methods use and as FLAG_SELECTED that the drawing
 * uses. Edits that move, turn or resize an entry clear FLAG_VERTS, and the next Draw3D then
 * computes its corners again.
 */
#include "CG3D_SymbolTable.h"

#include "NRavaveTools.h"

#include <algorithm>

namespace {
// 2 pi as the program has always compared it, in single precision.
constexpr double kFullTurn = double(6.2831855f);
constexpr double kSeaLevel = 25.0;
} // namespace

template <class Pred>
void CG3D_SymbolTable::RemoveEntries(Pred removed)
{
    // Both pointers are tested before the erase, because the predicate reads the entry, which is
    // destroyed afterwards.
    if (mSelectedSymbol && removed(*mSelectedSymbol))
        mSelectedSymbol = nullptr;
    if (mClickedSymbol && removed(*mClickedSymbol))
        mClickedSymbol = nullptr;
    mSymbolList.erase(std::remove_if(mSymbolList.begin(), mSymbolList.end(),
                                     [&removed](const std::unique_ptr<CG3D_SymbolEntry> &e) { return removed(*e); }),
                      mSymbolList.end());
}

bool CG3D_SymbolTable::AddSymbolEntry(unsigned id, ESymbolType type, const CVector3<double> &pos,
                                      double cameraDistance, bool inDetailRegion)
{
    CG3D_Symbol *symbol = FindSymbol(id);
    if (!symbol)
        return false;
    auto entry = std::make_unique<CG3D_SymbolEntry>();
    entry->mSymbol = symbol;
    entry->mId = id;
    // Counting up first makes the first number 1 and leaves 0 to scene entries.
    entry->mNr = unsigned(++mLastEntryNr);
    entry->mPos = pos;
    switch (type) {
    case ESYMBOLTYPE_TRAFFIC_SIGN:
        entry->mFlags |= CG3D_SymbolEntry::FLAG_3D;
        entry->mScale = (inDetailRegion ? 0.1f : 3.0f) * symbol->mBaseScale;
        break;
    case ESYMBOLTYPE_MATERIAL:
        entry->mScale = 0.75;
        break;
    case ESYMBOLTYPE_3D:
        entry->mFlags |= CG3D_SymbolEntry::FLAG_3D;
        // Grows with the camera's distance at placement: base scale 1 at distance 100 gives 6.
        entry->mScale = symbol->mBaseScale * 0.06 * cameraDistance;
        break;
    default:
        break;
    }
    mSymbolList.push_back(std::move(entry));
    // Without this the old selection would keep its flag and two entries could be drawn with a
    // frame.
    if (mSelectedSymbol)
        mSelectedSymbol->mFlags &= ~unsigned(CG3D_SymbolEntry::FLAG_SELECTED);
    // The entry lives behind a unique_ptr, so this address holds when the vector grows.
    mSelectedSymbol = mSymbolList.back().get();
    mSelectedSymbol->mFlags |= CG3D_SymbolEntry::FLAG_SELECTED;
    return true;
}

CG3D_SymbolEntry *CG3D_SymbolTable::GetLastEntry()
{
    return mSymbolList.empty() ? nullptr : mSymbolList.back().get();
}

bool CG3D_SymbolTable::TestSymbol(CG3D_SymbolEntry &entry)
{
    // Scene entries arrive with an id only; an id not found is looked up again on the next call.
    if (!entry.mSymbol)
        entry.mSymbol = FindSymbol(entry.mId);
    return entry.mSymbol != nullptr;
}

void CG3D_SymbolTable::DeleteSzeneSymbols()
{
    RemoveEntries([](const CG3D_SymbolEntry &e) { return (e.mFlags & CG3D_SymbolEntry::FLAG_SZENE) != 0; });
}

bool CG3D_SymbolTable::DeleteSelectedSymbol()
{
    if (!mSelectedSymbol)
        return false;
    // By identity: scene entries all carry number 0, and deleting one must not take the others.
    const CG3D_SymbolEntry *selected = mSelectedSymbol;
    // A copy of the pointer is compared, since RemoveEntries sets mSelectedSymbol to null before
    // it erases.
    RemoveEntries([selected](const CG3D_SymbolEntry &e) { return &e == selected; });
    if (mSymbolList.empty())
        return false;
    mSelectedSymbol = mSymbolList.back().get();
    mSelectedSymbol->mFlags |= CG3D_SymbolEntry::FLAG_SELECTED;
    return true;
}

void CG3D_SymbolTable::ClearEntryList()
{
    mSymbolList.clear();
    mSelectedSymbol = nullptr;
    mClickedSymbol = nullptr;
}

CG3D_SymbolEntry *CG3D_SymbolTable::UnselectSymbol()
{
    CG3D_SymbolEntry *was = mSelectedSymbol;
    if (was)
        was->mFlags &= ~unsigned(CG3D_SymbolEntry::FLAG_SELECTED);
    mSelectedSymbol = nullptr;
    return was;
}

bool CG3D_SymbolTable::RotateSelectedSymbol(float angle)
{
    if (!mSelectedSymbol)
        return true;
    double r = double(angle) + mSelectedSymbol->mRotation;
    // One correction is enough for angles up to a full turn either way: 6.0 + 0.5 = 6.5 becomes
    // about 0.217, and -0.1 becomes about 6.183.
    if (r > kFullTurn)
        r -= kFullTurn;
    else if (r < 0.0)
        r += kFullTurn;
    mSelectedSymbol->mRotation = r;
    mSelectedSymbol->mFlags &= ~unsigned(CG3D_SymbolEntry::FLAG_VERTS);
    return true;
}

bool CG3D_SymbolTable::ScaleSelectedSymbol(float factor)
{
    if (!mSelectedSymbol)
        return true;
    CG3D_SymbolEntry &e = *mSelectedSymbol;
    e.mScale *= factor;
    e.mFlags &= ~unsigned(CG3D_SymbolEntry::FLAG_VERTS);
    // Only upright entries are limited: 4.0 * 1.5 = 6.0 is cut to 5.0.
    if (!(e.mFlags & CG3D_SymbolEntry::FLAG_3D))
        e.mScale = std::clamp(e.mScale, 0.2, 5.0);
    return true;
}

bool CG3D_SymbolTable::MoveSelectedSymbol(double dLon, double dLat, double /*dz*/)
{
    if (!mSelectedSymbol)
        return false;
    mSelectedSymbol->mPos.x += dLon;
    mSelectedSymbol->mPos.y += dLat;
    mSelectedSymbol->mFlags &= ~unsigned(CG3D_SymbolEntry::FLAG_VERTS);
    return true;
}

void CG3D_SymbolTable::SetSelectedSymbolHeight(double metres)
{
    if (!mSelectedSymbol)
        return;
    // The cast drops the fraction, so 12.9 metres counts as 12. The result replaces the distance
    // from the globe's centre; longitude and latitude stay.
    mSelectedSymbol->mPos.z = NRavaveTools::HeightToModelspace(double(int(metres))) + kSeaLevel;
    mSelectedSymbol->mFlags &= ~unsigned(CG3D_SymbolEntry::FLAG_VERTS);
}

std::string CG3D_SymbolTable::GetSelectedSymbolName() const
{
    // An entry whose symbol TestSymbol has not yet found gives an empty name.
    if (!mSelectedSymbol || !mSelectedSymbol->mSymbol)
        return std::string();
    return mSelectedSymbol->mSymbol->mNames[0];
}
