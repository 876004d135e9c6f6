#pragma once

#include "CGL_Ellipsoid.h"

// A part of an ellipsoid in one material colour: the longitude steps from mFirstLong up to
// (not including) mEndLong and the latitude steps mFirstLat to mLastLat (both included),
// in units of the ellipsoid's slices and stacks. The globe's polar caps are made of it.
class CGL_EllipsoidSegment : public CGL_Ellipsoid
{
public:
    CGL_EllipsoidSegment(int firstLong, int endLong, int firstLat, int lastLat)
        : mFirstLong(firstLong), mEndLong(endLong), mFirstLat(firstLat), mLastLat(lastLat)
    {
    }
    ~CGL_EllipsoidSegment() override = default;

    // The display-list body: the steps as triangle strips, turned by 180 degrees about x
    // (so latitude step 0 ends at the south pole).
    void MakeObject() override;

    int mFirstLong;
    int mEndLong;
    int mFirstLat;
    int mLastLat;
};
