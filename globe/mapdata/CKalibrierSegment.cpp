/*
 * Fills a texture whose colours encode their own row and column.
 */
#include "CKalibrierSegment.h"

#include <GL/gl.h>

#include <vector>

void CKalibrierSegment::InitTexture(CGL_Texture *texture)
{
    std::vector<unsigned char> texels(256 * 256 * 3);
    for (int i = 0; i < 256; ++i)
        for (int j = 0; j < 256; ++j) {
            unsigned char *t = &texels[size_t(i * 256 + j) * 3];
            t[0] = static_cast<unsigned char>(i);
            t[1] = static_cast<unsigned char>(j);
            t[2] = 0;
        }
    // Nearest filtering returns stored texels unchanged; blending neighbours would give positions
    // that belong to no single texel.
    const STextureParams nearest{GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, 0, 0};
    texture->SetTexture(texels.data(), 256, 256, &nearest);
}
