#pragma once

#include "CStringMap.h"
#include "SFlagValue.h"

#include <set>

// The layer names of scene files and their view flags ("graticule" 9 … "infolayer" 46).
class CLayerMap : public CStringMap
{
public:
    void Init();
    // Inserts every layer flag switched off, unless the set holds its number already.
    void GetFlags(std::set<SFlagValue> &flags) const;
};
