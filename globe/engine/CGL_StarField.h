#pragma once

#include "CGL_Object.h"

// The background stars: 32 groups of points of one size and grey each, spread evenly over
// the directions on a sphere of radius 1000. The C library's rand() chooses them; unseeded
// it gives the same sky on every start.
class CGL_StarField : public CGL_Object
{
public:
    static constexpr int kGroups = 32;
    static constexpr float kDistance = 1000.0f;

    // Candidate stars; about pi/6 of them become stars.
    int mStarCount = 0;

protected:
    void MakeObject() override;
};
