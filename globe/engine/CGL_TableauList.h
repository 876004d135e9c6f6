#pragma once

#include <map>

class CGL_FontTableau;

// The label fonts of the string lists, by tableau id, each id at most once. The list does
// not own the tableaux; the string-list interface keeps them.
class CGL_TableauList
{
public:
    // Keeps a present tableau of the same id.
    void AddTableau(const CGL_FontTableau *tableau);
    // Null, with a trace of the list, for an id that is not there.
    const CGL_FontTableau *GetTableau(int id) const;
    // The same without a trace, for callers that only ask whether a font is there.
    const CGL_FontTableau *Find(int id) const;
    void DebugList() const;
    int Size() const { return int(mTableaux.size()); }

private:
    std::map<int, const CGL_FontTableau *> mTableaux;
};
