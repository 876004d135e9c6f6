/*
 * Passes the engine's symbol operations on to one symbol table, which exists only after
 * LoadSymbolsTrafficSigns has run. Before that, drawing and editing do nothing and queries return
 * null, zero, false or an empty string. The table holds the selected and the clicked symbol, and
 * the editing calls act on the selection instead of taking a symbol as argument. New symbols are
 * placed at the current view centre.
 */
#include "CG3D_Engine.h"

#include "CG3D_SymbolTable.h"
#include "CG3D_TownEngine.h"

namespace {
// One step of a held dialog button: 4.5 degrees, or a tenth larger or smaller.
constexpr float kRotateStep = 0.0785398f;
// The two factors are reciprocal, so enlarging once and shrinking once returns to the old size
// apart from rounding.
constexpr float kBigger = 1.1f;
constexpr float kSmaller = float(1.0 / 1.1);
// The globe's radius in its own units, so a symbol with this height component stands on the
// surface.
constexpr double kSeaLevel = 25.0;
} // namespace

void CG3D_Engine::LoadSymbolsTrafficSigns()
{
    // A second call keeps the existing table and with it the symbols already placed.
    if (mSymbolTable)
        return;
    mSymbolTable = std::make_unique<CG3D_SymbolTable>();
    mSymbolTable->InitTrafficSigns("daten/symbols/signs1.png", "daten/symbols/signs2.png", "daten/symbols/signs.txt");
}

bool CG3D_Engine::LoadSymbolTable(std::string path)
{
    return mSymbolTable && mSymbolTable->ReadSymbolSet(path.c_str());
}

bool CG3D_Engine::AddSymbol(unsigned id, ESymbolType type)
{
    if (!mSymbolTable)
        return false;
    // The box is ordered west, south, east, north, with its edges included. The view centre is
    // tested because the symbol is placed there.
    const bool inDetailRegion = mFrontLong >= mHighResBox[0] && mFrontLong <= mHighResBox[2]
        && mFrontLati >= mHighResBox[1] && mFrontLati <= mHighResBox[3];
    return mSymbolTable->AddSymbolEntry(id, type, CVector3<double>(mFrontLong, mFrontLati, kSeaLevel), mAbstandErde,
                                        inDetailRegion);
}

void CG3D_Engine::DeleteSzeneSymbols()
{
    if (mSymbolTable)
        mSymbolTable->DeleteSzeneSymbols();
}

void CG3D_Engine::DrawSymbols2D(bool showSelection)
{
    if (mSymbolTable)
        mSymbolTable->DrawSymbols2D(this, mTownEngine ? &mTownEngine->mFontTableau2 : nullptr, showSelection);
}

void CG3D_Engine::DrawSymbols3D(bool showSelection)
{
    if (mSymbolTable)
        mSymbolTable->DrawSymbols3D(showSelection);
}

void CG3D_Engine::UnselectSymbol()
{
    if (mSymbolTable)
        mSymbolTable->UnselectSymbol();
}

bool CG3D_Engine::SymbolClicked(int x, int y, bool select)
{
    return mSymbolTable && mSymbolTable->SymbolClicked(this, x, y, select);
}

bool CG3D_Engine::DeleteSelectedSymbol()
{
    return mSymbolTable && mSymbolTable->DeleteSelectedSymbol();
}

// Returns true even when there is no table, so the result does not tell whether a symbol was
// turned.
bool CG3D_Engine::RotateSelectedSymbol(float angle)
{
    if (mSymbolTable)
        mSymbolTable->RotateSelectedSymbol(angle);
    return true;
}

bool CG3D_Engine::MoveSelectedSymbol(double dLon, double dLat)
{
    if (mSymbolTable)
        mSymbolTable->MoveSelectedSymbol(dLon, dLat, 0.0);
    return true;
}

CG3D_Symbol *CG3D_Engine::GetSelectedSymbol() const
{
    return mSymbolTable && mSymbolTable->mSelectedSymbol ? mSymbolTable->mSelectedSymbol->mSymbol : nullptr;
}

CG3D_SymbolEntry *CG3D_Engine::GetClickedSymbol() const
{
    return mSymbolTable ? mSymbolTable->mClickedSymbol : nullptr;
}

int CG3D_Engine::GetClickedSymbolType() const
{
    const CG3D_SymbolEntry *clicked = GetClickedSymbol();
    // Zero means nothing was clicked. A flat symbol gives 2, and a 3D one gives 2 plus the value
    // of its flag bit.
    return clicked ? 2 + int(clicked->mFlags & CG3D_SymbolEntry::FLAG_3D) : 0;
}

CG3D_SymbolEntry *CG3D_Engine::GetSelectedSymbolEntry() const
{
    return mSymbolTable ? mSymbolTable->mSelectedSymbol : nullptr;
}

std::string CG3D_Engine::GetSelectedSymbolName()
{
    return mSymbolTable ? mSymbolTable->GetSelectedSymbolName() : std::string();
}

void CG3D_Engine::ModifySymbol(EModifyMode mode)
{
    if (!mSymbolTable)
        return;
    // Twenty rotation steps make a quarter turn. Modes not listed leave the symbol as it is.
    switch (mode) {
    case EMODIFY_ROTATE_LEFT:
        mSymbolTable->RotateSelectedSymbol(-kRotateStep);
        break;
    case EMODIFY_ROTATE_RIGHT:
        mSymbolTable->RotateSelectedSymbol(kRotateStep);
        break;
    case EMODIFY_ENLARGE:
        mSymbolTable->ScaleSelectedSymbol(kBigger);
        break;
    case EMODIFY_SHRINK:
        mSymbolTable->ScaleSelectedSymbol(kSmaller);
        break;
    default:
        break;
    }
}

void CG3D_Engine::SetSelectedSymbolHeight(double metres)
{
    if (mSymbolTable)
        mSymbolTable->SetSelectedSymbolHeight(metres);
}

CG3D_Symbol *CG3D_Engine::FindSymbol(unsigned id)
{
    return mSymbolTable ? mSymbolTable->FindSymbol(id) : nullptr;
}
