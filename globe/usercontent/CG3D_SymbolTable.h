#pragma once

#include "CG3D_SymbolEntry.h"

#include <memory>
#include <vector>

// The placed symbols with their selection and the entry hit by the last click.
class CG3D_SymbolTable
{
public:
    // Removes every entry with the selected entry's number (an added entry alone, or every
    // entry from scenes); the last remaining entry becomes the selection. False without a
    // selection or when nothing is left.
    bool DeleteSelectedSymbol();
    // Removes all entries; the entry counter keeps its value.
    void ClearEntryList();

    CG3D_SymbolEntry *mClickedSymbol = nullptr;
    CG3D_SymbolEntry *mSelectedSymbol = nullptr;
    std::vector<std::unique_ptr<CG3D_SymbolEntry>> mSymbolList;
    int mLastEntryNr = 0;
};
