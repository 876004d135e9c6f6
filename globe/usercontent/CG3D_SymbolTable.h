#pragma once

#include "CG3D_Symbol.h"
#include "CG3D_SymbolEntry.h"
#include "CRectT.h"
#include "CVector3.h"
#include "ESymbolType.h"
#include "SSymbolTexture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CGL_FontTableau;
struct SRavaveParams;

// The catalogue of stock symbols (traffic signs and the symbol sets, filled once at start-up)
// and the list of placed symbols with their selection and the entry hit by the last click.
class CG3D_SymbolTable
{
public:
    CG3D_SymbolTable() = default;
    CG3D_SymbolTable(const CG3D_SymbolTable &) = delete;
    CG3D_SymbolTable &operator=(const CG3D_SymbolTable &) = delete;

    // --- Catalogue ---------------------------------------------------------------------

    // Reads a symbol-set file (tab-separated keyword lines); false only when it cannot be
    // opened. Ids already in the catalogue keep their first symbol.
    bool ReadSymbolSet(const char *path);
    // The signs 1000 to 1142 from the two sheets; their German names are the lines of
    // `names` in sign order. Without both sheets no sign is added.
    void InitTrafficSigns(const char *png1, const char *png2, const char *names);
    // The rectangles of the signs from 1117 on, in id order (index 0: sheet 1, else sheet
    // 2), ended by a row with a negative left value.
    static const CRectIndex *ExtraSignRects();
    // Releases the kept sign pictures of the program (the icons of the dialogs come from
    // them); an icon asked for later decodes its sheet again.
    void DeleteTrafficSignData() const;
    // Sets the symbol's rectangles from "left,top,right,bottom" and answers its texture
    // record; null, the symbol unchanged, unless the text holds exactly four fields.
    SSymbolTexture *CreateTexRect(CG3D_Symbol &symbol, const std::string &rect);

    // Enumeration of one type by rising id. The position is one for the whole program: one
    // enumeration must end before another starts. `out` is left as it was when none is left.
    bool GetFirstStockSymbol(ESymbolType type, CG3D_Symbol *out) const;
    bool GetNextStockSymbol(ESymbolType type, CG3D_Symbol *out) const;
    unsigned GetStockSymbolCount(ESymbolType type) const;
    CG3D_Symbol *FindSymbol(unsigned id);
    SSymbolTexture *FindTexture(unsigned index);

    // --- Placed symbols ----------------------------------------------------------------

    // Places catalogue symbol `id` at `pos` as the new selection; false, nothing changed,
    // when the id is not in the catalogue.
    bool AddSymbolEntry(unsigned id, ESymbolType type, const CVector3<double> &pos, double cameraDistance,
                        bool inDetailRegion);
    CG3D_SymbolEntry *GetLastEntry();
    // Resolves the entry's catalogue symbol once; whether it has one.
    bool TestSymbol(CG3D_SymbolEntry &entry);

    // Removes the entries that came from scenes.
    void DeleteSzeneSymbols();
    // Removes the selected entry; the last remaining entry becomes the selection. False
    // without a selection or when nothing is left.
    bool DeleteSelectedSymbol();
    // Removes all entries; the entry counter keeps its value.
    void ClearEntryList();
    // Clears the selection; answers the entry that was selected.
    CG3D_SymbolEntry *UnselectSymbol();
    // Radians; the angle stays within 0 to 2 pi. Always true.
    bool RotateSelectedSymbol(float angle);
    // A 2D entry stays within 0.2 to 5.0. Always true.
    bool ScaleSelectedSymbol(float factor);
    // Degrees, no wrapping; `dz` is not used. Whether there was a selection.
    bool MoveSelectedSymbol(double dLon, double dLat, double dz);
    void SetSelectedSymbolHeight(double metres);
    // The German name of the selected entry's symbol.
    std::string GetSelectedSymbolName() const;

    // --- Drawing and picking -----------------------------------------------------------

    // Upright symbols within their distance limits and 6000 km of the view centre, far
    // before near, each with its title; the caller has set window pixels, y upwards.
    void DrawSymbols2D(const SRavaveParams *params, const CGL_FontTableau *font, bool showSelection);
    // The 3D symbols at every distance, inside the globe's lit 3D view.
    void DrawSymbols3D(bool showSelection);
    // The latest-placed entry under window point (x, y) becomes selected and clicked; y
    // counts from the top for 2D entries and from the bottom for 3D ones.
    bool SymbolClicked(const SRavaveParams *params, int x, int y, bool select);
    // Whether (x, y), y upwards, lies in the window box of the four projected corners.
    bool RectClicked(const SRavaveParams *params, const CVector3<double> *corners, int x, int y) const;
    // The selection's window box as left, bottom, right, top.
    bool GetSelectedRect(const SRavaveParams *params, CRectT<int> *rect) const;
    // Whether window point (x, y), y upwards, lies in that box, its edges included; false
    // without a selection or when the selection has no box.
    bool InsideSelectedRect(const SRavaveParams *params, int x, int y) const;

    CG3D_SymbolEntry *mClickedSymbol = nullptr;
    CG3D_SymbolEntry *mSelectedSymbol = nullptr;
    std::vector<std::unique_ptr<CG3D_SymbolEntry>> mSymbolList;
    int mLastEntryNr = 0;
    std::map<unsigned, CG3D_Symbol> mSymbolMap;
    std::map<unsigned, std::unique_ptr<SSymbolTexture>> mTextureMap;

private:
    // Forgets references to entries about to go, then erases them.
    template <class Pred>
    void RemoveEntries(Pred removed);
    bool InsertSymbol(const CG3D_Symbol &symbol);

    // The sign sheets of the program, held here too so this table's signs stay valid.
    std::vector<std::shared_ptr<SSymbolTexture>> mSignTextures;
};
