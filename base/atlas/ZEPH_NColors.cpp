#include "ZEPH_NColors.h"

namespace ZEPH_NColors {

const ZEPH_SColor *Blend(const float *rgb, float alpha)
{
    static ZEPH_SColor blended;
    blended = ZEPH_SColor{rgb[0], rgb[1], rgb[2], alpha};
    return &blended;
}

} // namespace ZEPH_NColors
