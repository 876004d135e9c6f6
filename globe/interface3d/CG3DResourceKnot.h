#pragma once

#include "CG3DGroup.h"
#include "CG3DResource.h"

// A grouping node (a menu page, a panel). It has the size of its parent node, so its
// children align in the parent's frame; knots of one group show one page at a time.
class CG3DResourceKnot : public CG3DResource, public CG3DGroup
{
public:
    CG3DResourceKnot() { mType = ERES_KNOT; }
    int UnscaledWidth() override { return mParent ? mParent->UnscaledWidth() : 0; }
    int UnscaledHeight() override { return mParent ? mParent->UnscaledHeight() : 0; }

    // Shows this page of its group and hides the group's other pages: the pages are found
    // below the group parent, or below the node that places the knot when none was named.
    void DisableRadioGroup()
    {
        CG3DResource *parent = mGroupParent ? mGroupParent : mParent;
        if (mGroup >= 0 && parent)
            parent->DeactivateKnotGroup(this);
    }
};
