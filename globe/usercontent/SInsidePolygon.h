#pragma once

#include "CTessPolygon.h"
#include "CVectorA.h"

// The segments of one polygon hit by a cut.
struct SInsidePolygon {
    CTessPolygon<CVectorA, double> *mPolygon = nullptr;
    int mFirst = 1000000000;
    int mLast = -1;
};
