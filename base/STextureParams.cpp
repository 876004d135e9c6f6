/*
 * Hands out one shared read-only record by reference; a caller that needs other values builds its
 * own.
 */
#include "STextureParams.h"

#include <GL/gl.h>

const STextureParams &STextureParams::Default()
{
    static const STextureParams params{GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, 0, 0};
    return params;
}
