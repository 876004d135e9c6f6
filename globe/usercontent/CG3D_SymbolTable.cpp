#include "CG3D_SymbolTable.h"

#include <algorithm>

bool CG3D_SymbolTable::DeleteSelectedSymbol()
{
    if (!mSelectedSymbol)
        return false;
    const unsigned nr = mSelectedSymbol->mNr;
    const auto removed = [nr](const std::unique_ptr<CG3D_SymbolEntry> &e) { return e->mNr == nr; };
    if (mClickedSymbol && mClickedSymbol->mNr == nr)
        mClickedSymbol = nullptr;
    mSymbolList.erase(std::remove_if(mSymbolList.begin(), mSymbolList.end(), removed), mSymbolList.end());
    if (mSymbolList.empty()) {
        mSelectedSymbol = nullptr;
        return false;
    }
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
