#pragma once

#include "CVector3.h"

#include <vector>

// One distance measurement: its points (longitude, latitude, height).
struct SMessKreis {
    std::vector<CVector3<double>> mPoints;
};

// The distance measurements the user has made on the globe.
class CMessKreisList
{
public:
    std::vector<SMessKreis> mList;
};
