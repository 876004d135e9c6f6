/*
 * Works out the strip and arrow rectangles from one factor c, so that an atlas pixel covers c
 * viewport units and the pictures keep their proportions.
 */
#include "WheelTableauLayout.h"

const ZEPH_CRectT<int> WheelTableauLayout::kStripCell(0, 115, 1023, 229);
const ZEPH_CRectT<int> WheelTableauLayout::kLeftArrowCell(0, 0, 25, 91);
const ZEPH_CRectT<int> WheelTableauLayout::kLeftArrowPressedCell(28, 0, 55, 91);
const ZEPH_CRectT<int> WheelTableauLayout::kRightArrowCell(998, 0, 1024, 91);
const ZEPH_CRectT<int> WheelTableauLayout::kRightArrowPressedCell(969, 0, 995, 91);

WheelTableauLayout::WheelTableauLayout(int viewportWidth, int viewportHeight, float scale, bool leftPressed,
                                       bool rightPressed)
{
    // A 1000 x 500 viewport at scale 1 gives c = 1, e = 500 - 511.5 = -11.5 and f = 250 - 182.4 =
    // 67.6, so the strip runs past both sides.
    const double c = double(viewportHeight) / 500.0 * double(scale);
    const double w = 1023.0 * c;
    const double s = 114.0 * c;
    const double e = double(viewportWidth / 2) - w / 2.0;
    const double f = double(viewportHeight / 2) - 1.6 * s;
    const double arrowLow = f + 150.0 * c;
    const double arrowHigh = f + 241.0 * c;

    mStrip = ZEPH_CRectT<float>(float(e), float(f), float(e + w), float(f + s));
    // The width follows the cell shown: 25 pixels, or 55 - 28 = 27 when pressed. The right arrow's
    // two cells are both 26 wide.
    mLeftArrow = ZEPH_CRectT<float>(float(e), float(arrowLow), float(e + (leftPressed ? 27.0 : 25.0) * c),
                                    float(arrowHigh));
    mRightArrow = ZEPH_CRectT<float>(float(e + w - 26.0 * c), float(arrowLow), float(e + w), float(arrowHigh));
    mLeftCell = leftPressed ? &kLeftArrowPressedCell : &kLeftArrowCell;
    mRightCell = rightPressed ? &kRightArrowPressedCell : &kRightArrowCell;
}
