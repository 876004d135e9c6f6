/*
 * Fills one static array with three copied colour values and an alpha.
 */
#include "NColors.h"

namespace NColors {

float *Blend(const float *rgb, float alpha)
{
    static float blended[4];
    blended[0] = rgb[0];
    blended[1] = rgb[1];
    blended[2] = rgb[2];
    blended[3] = alpha;
    return blended;
}

} // namespace NColors
