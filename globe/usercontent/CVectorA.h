#pragma once

#include "CVector3.h"

// A vertex of a drawn polygon with its attribute: 0 for a vertex the user placed, 1 for
// one inserted between clicks.
class CVectorA : public CVector3<double>
{
public:
    CVectorA() = default;
    CVectorA(double px, double py, double pz, int attribute = 0)
        : CVector3<double>(px, py, pz), mAttribute(attribute)
    {
    }

    int mAttribute = 0;
};
