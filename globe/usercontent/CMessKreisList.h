#pragma once

#include "CMessKreis.h"

#include <memory>
#include <vector>

struct SRavaveParams;

// The distance measurements the user has made on the globe: one leg per click, each from
// the previous click to the next, the newest holding only its start point.
class CMessKreisList
{
public:
    // Ends the current leg at this point and starts the next one there.
    void AddPoint(double longitude, double latitude, double heightInMetres);
    // A new, empty current leg with the list's radii.
    CMessKreis *NewListElem();
    // Removes every leg; the totals become 0, the last length keeps its value.
    void Clear();
    // Draws every leg and recomputes the lengths.
    void DrawAll(const SRavaveParams *params);
    void GetMeasureLengths(double *total, double *rhumbTotal, double *last) const;
    void InitCircle(double a, double b);
    int Count() const { return static_cast<int>(mList.size()); }

    double mA = 25.0;
    double mB = 25.0;
    CMessKreis *mCurrent = nullptr;
    std::vector<std::unique_ptr<CMessKreis>> mList;
    double mTotal = 0.0;
    double mLoxoTotal = 0.0;
    double mLast = 0.0;
};
