#pragma once

#include "CG3DResRef.h"
#include "CG3DStatus.h"
#include "CVector2.h"
#include "SG3DDrawParams.h"

#include <memory>

// Align bits of a placed child.
enum EG3DAlign : unsigned {
    G3DALIGN_CENTER_X = 1,
    G3DALIGN_RIGHT = 4,
    G3DALIGN_CENTER_Y = 8,
    G3DALIGN_BOTTOM = 16,
    G3DALIGN_RIGHT_OBJECT = 32,
    G3DALIGN_BOTTOM_OBJECT = 64,
    G3DALIGN_BELOW_FRAME = 128
};

// Stretch modes of a placed child.
enum EG3DStretch : unsigned { G3DSTRETCH_NONE = 0, G3DSTRETCH_X = 1, G3DSTRETCH_Y = 2, G3DSTRETCH_XY = 3 };

// A node placed inside another: its offset from the parent's position, its scale, how it
// aligns and stretches in the parent's frame, its status bits, and where the last layout
// put it. It does not own its node (nodes belong to the resource list), except the line
// nodes the LINE tag creates, which only their placed child refers to.
class CG3DResChild : public CG3DResRef
{
public:
    CG3DResChild() = default;
    explicit CG3DResChild(const std::string &name) { mName = name; }

    // Lays the child out in `frame`; with `link` the child laid out before it becomes its
    // align reference.
    void CalcAlignPosition(SG3DDrawParams *frame, bool link);
    // Position and scale of the child in `frame`, without alignment.
    void GetParams(SG3DDrawParams *out, const SG3DDrawParams *frame) const;
    void GetDrawParams(const SG3DDrawParams *frame) { GetParams(&mPlacement, frame); }
    // The node's size at the placement's (or the given) scale.
    float Width() const;
    float Height() const;
    float Width(const SG3DDrawParams *params) const;
    float Height(const SG3DDrawParams *params) const;
    // Raises `maxY` to the bottom of every active node below this child's node, laid out
    // from `params` without alignment (option buttons and what lies below them excepted).
    void GetMaxY(const SG3DDrawParams *params, float *maxY) const;

    // Active: the active bit and the shown bit are both set.
    bool Active() const { return mStatus.Get(G3DSTAT_ACTIVE) && mStatus.Get(G3DSTAT_SHOWN); }
    void SetActive(bool on) { mStatus.Set(G3DSTAT_ACTIVE, on); }

    void PrepareDraw(SG3DDrawParams *frame);
    void Draw(SG3DDrawParams *frame);
    // Places every child of this child's node from `frame` (no alignment), and so on down.
    void Adjust(SG3DDrawParams *frame);

    // Mode 1: only x, mode 2: only y, else both; `p` receives the resulting offset.
    void SetPosition(CVector2<float> *p, unsigned mode);
    void AddPosition(CVector2<float> *d, unsigned mode);

    // The child laid out last in the whole toolkit (single-threaded state).
    static CG3DResChild *LastLaidOut();
    static void ResetLastLaidOut();

    CG3DStatus mStatus = CG3DStatus(G3DSTAT_ACTIVE | G3DSTAT_NODEACTIVATE | G3DSTAT_SHOWN);
    SG3DDrawParams mPlacement;
    SG3DDrawParams mRelative; // x, y: offset from the parent's position; scale: own scale
    unsigned mAlign = 0;
    unsigned mStretch = G3DSTRETCH_NONE;
    CG3DResChild *mAlignRef = nullptr;
    // Set for nodes only this child refers to (lines).
    std::shared_ptr<CG3DResource> mOwnedNode;
};
