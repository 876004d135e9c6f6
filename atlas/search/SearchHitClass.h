#pragma once

#include <QString>

// The classes of one search's hits, the keys of the result map. 0-3 come from the place
// register, 4-7 from the catalogue (only when the catalogue was searched too).
enum SearchHitClass {
    HitExact = 0,      // the entry's search text equals the query
    HitBeginsWith = 1, // it begins with the query
    HitContains = 2,   // it holds the query elsewhere
    HitSimilar = 3,    // any other register hit (same metaphone key)
    HitMapTitle = 4,
    HitPageTitle = 5,
    HitThemes = 6,
    HitKeyword = 7
};

namespace SearchHitClasses {
// The group label of a class with "%1" for the number of hits, translated; empty for an
// unknown class.
QString label(int hitClass);
} // namespace SearchHitClasses
