#pragma once

#include "CG3DStatus.h"

class CG3DResource;

// Group membership of knots and buttons: the number of their group, the node below which
// the group's members are found, and property bits (16: find that node at layout).
class CG3DGroup
{
public:
    enum { PROP_AUTOGROUPPARENT = 16 };

    int Group() const { return mGroup; }
    void SetGroup(int group) { mGroup = group; }
    CG3DResource *GroupParent() const { return mGroupParent; }
    void SetGroupParent(CG3DResource *parent) { mGroupParent = parent; }
    void SetProperty(int bits, bool on) { mProperties.Set(uint32_t(bits), on); }
    bool Property(int bits) const { return mProperties.Get(uint32_t(bits)); }

    int mGroup = -1;
    CG3DResource *mGroupParent = nullptr;
    CG3DStatus mProperties = CG3DStatus(PROP_AUTOGROUPPARENT);
};
