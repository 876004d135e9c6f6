/*
 * Lists tile offsets around a centre in order of distance, so a prefix of the list is the
 * innermost part.
 */
#include "CKoorField.h"

#include <algorithm>
#include <cmath>

void CKoorField::CalcKoorField(int w, int h)
{
    for (int dy = -h; dy <= h; ++dy)
        for (int dx = -w; dx <= w; ++dx)
            mOffsets.push_back({dx, dy});
    const auto distance = [](const SOffset &o) {
        return float(std::sqrt(double(o.dx) * o.dx + double(o.dy) * o.dy));
    };
    // Offsets at equal distance keep their row-by-row order.
    std::stable_sort(mOffsets.begin(), mOffsets.end(),
                     [&](const SOffset &a, const SOffset &b) { return distance(a) < distance(b); });
}
