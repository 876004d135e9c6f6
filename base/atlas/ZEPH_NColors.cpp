#include "ZEPH_NColors.h"

namespace ZEPH_NColors {

const ZEPH_SColor *Blend(const float *rgb, float alpha)
{
    // The atlas program's colour record, filled from the one shared blend.
    static ZEPH_SColor blended;
    const float *colour = NColors::Blend(rgb, alpha);
    blended = ZEPH_SColor{colour[0], colour[1], colour[2], colour[3]};
    return &blended;
}

} // namespace ZEPH_NColors
