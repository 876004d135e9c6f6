/*
 * Owns the places of one search answer and a byte copy of its message. A new answer starts with
 * SetMessageData, which empties everything; places are then appended, sorted and walked with
 * GetFirst and GetNext. The pointers handed out stay owned here and end with the next Clear or
 * SetMessageData.
 */
#include "COrtSuchErgebnis.h"

#include "TraceHooks.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr int kTraceArea = 1;

} // namespace

const char *COrtSuchErgebnis::SetMessageData(const char *data, int length)
{
    // Clears before copying, so data must not point into the message held here.
    Clear();
    if (data && length > 0)
        mMessage.assign(data, data + length);
    return mMessage.data();
}

void COrtSuchErgebnis::Clear()
{
    mPlaces.clear();
    mMessage.clear();
    mCursor = 0;
}

void COrtSuchErgebnis::Append(std::unique_ptr<SOrt> place)
{
    if (place)
        mPlaces.push_back(std::move(place));
}

// Leaves the cursor alone; start again with GetFirst after sorting.
void COrtSuchErgebnis::Sort()
{
    std::sort(mPlaces.begin(), mPlaces.end(),
              [](const std::unique_ptr<SOrt> &a, const std::unique_ptr<SOrt> &b) { return a->mPopulation > b->mPopulation; });
    std::stringstream count;
    count << "Anzahl Orte=" << mPlaces.size();
    GlobalDebug(count, kTraceArea);
    // One line per place only when someone reads them.
    if (!GdbLevelValid(kTraceArea))
        return;
    for (const auto &place : mPlaces) {
        std::stringstream line;
        line << "  " << place->mName << " " << place->mPopulation;
        GlobalDebug(line, kTraceArea);
    }
}

SOrt *COrtSuchErgebnis::GetFirst()
{
    mCursor = 0;
    return GetNext();
}

SOrt *COrtSuchErgebnis::GetNext()
{
    if (mCursor >= mPlaces.size())
        return nullptr;
    return mPlaces[mCursor++].get();
}

SOrt *COrtSuchErgebnis::GetTown(int i) const
{
    if (i < 0 || size_t(i) >= mPlaces.size())
        return nullptr;
    return mPlaces[size_t(i)].get();
}
