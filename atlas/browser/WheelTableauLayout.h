#pragma once

#include "ZEPH_CRectT.h"

// Where the cover flow's picture strip and its two arrow buttons lie in the 2D
// projection of a viewport (origin at the lower left, y upward), and which cell of the
// texture atlas "tableau.png" each shows. Atlas cells are pixels of the picture counted
// from its top row.
//
// Everything scales with c = viewport height / 500 x ring scale: the strip is 1023 c wide
// and 114 c high, centred across and 1.6 strip heights below the middle; the arrows stand
// over its two ends.
class WheelTableauLayout
{
public:
    static constexpr int kAtlasWidth = 1024;
    static constexpr int kAtlasHeight = 230;
    static const ZEPH_CRectT<int> kStripCell;
    static const ZEPH_CRectT<int> kLeftArrowCell;
    static const ZEPH_CRectT<int> kLeftArrowPressedCell;
    static const ZEPH_CRectT<int> kRightArrowCell;
    static const ZEPH_CRectT<int> kRightArrowPressedCell;

    // Lays the strip and arrows out for a viewport; a pressed arrow shows its pressed
    // picture, which is a little wider on the left arrow.
    WheelTableauLayout(int viewportWidth, int viewportHeight, float scale, bool leftPressed, bool rightPressed);

    // Rectangles (x0, y0, x1, y1), y0 the lower edge.
    ZEPH_CRectT<float> mStrip;
    ZEPH_CRectT<float> mLeftArrow;
    ZEPH_CRectT<float> mRightArrow;
    const ZEPH_CRectT<int> *mLeftCell;
    const ZEPH_CRectT<int> *mRightCell;
};
