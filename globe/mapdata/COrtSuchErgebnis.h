#pragma once

#include "SOrt.h"

#include <memory>
#include <vector>

// The answer of a place search: its places, sorted by population, handed out one by one
// to the result window, and a copy of the answer message they were read from.
class COrtSuchErgebnis
{
public:
    // Drops the places and keeps a copy of the new answer; the copy, for the decoder.
    const char *SetMessageData(const char *data, int length);
    void Clear();
    void Append(std::unique_ptr<SOrt> place);
    // Largest population first; places of equal population in no particular order.
    void Sort();

    // The first place (the cursor then stands at the second); null when there is none.
    SOrt *GetFirst();
    // The place at the cursor, which moves on; null after the last.
    SOrt *GetNext();
    // Place i of the sorted list; null for an index outside it.
    SOrt *GetTown(int i) const;
    int Count() const { return static_cast<int>(mPlaces.size()); }

private:
    std::vector<std::unique_ptr<SOrt>> mPlaces;
    std::vector<char> mMessage;
    size_t mCursor = 0;
};
