/*
 * Cuts an RGB picture into a grid of equal tiles, each held in an OpenGL texture of its own.
 * Create makes the textures and Replace overwrites their pixels, so Replace needs names from a
 * Create with the same grid and tile size. Both run through ForEachTile, which numbers the tiles
 * row by row, and both need a current context.
 */
#include "GlSplitTextures.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

// Calls `upload(index, tile, w, h)` for every tile of the picture, the tile's rows packed.
template <class Upload>
void ForEachTile(const CDataRect &picture, int columns, int rows, Upload upload)
{
    if (!picture.mData || picture.mWidth <= 0 || picture.mHeight <= 0 || columns <= 0 || rows <= 0)
        return;
    // Whole pixels only: a width of 1000 in 3 columns gives tiles of 333, and the last pixel
    // column is left out.
    const int w = picture.mWidth / columns, h = picture.mHeight / rows;
    if (w <= 0 || h <= 0)
        return;
    const size_t rowBytes = size_t(picture.mWidth) * 3;
    // One buffer serves all tiles in turn, so upload must be done with it when it returns.
    std::vector<unsigned char> tile(size_t(w) * h * 3);
    // Tiles are packed RGB rows; widths that are no multiple of 4 bytes must not shear.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            for (int y = 0; y < h; ++y)
                std::copy_n(picture.mData + (size_t(r) * h + y) * rowBytes + size_t(c) * w * 3, size_t(w) * 3,
                            tile.data() + size_t(y) * w * 3);
            upload(r * columns + c, tile.data(), w, h);
        }
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace

std::vector<unsigned> GlSplitTextures::Create(const CDataRect &picture, int columns, int rows, int minFilter,
                                              int magFilter)
{
    std::vector<unsigned> names(size_t(std::max(0, columns * rows)), 0);
    if (names.empty())
        return names;
    glGenTextures(GLsizei(names.size()), names.data());
    ForEachTile(picture, columns, rows, [&](int index, const unsigned char *tile, int w, int h) {
        glBindTexture(GL_TEXTURE_2D, names[size_t(index)]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, tile);
    });
    // The names are returned even when the picture was refused; their textures then have no pixels
    // yet.
    return names;
}

void GlSplitTextures::Replace(const CDataRect &picture, int columns, int rows, const unsigned *names)
{
    ForEachTile(picture, columns, rows, [&](int index, const unsigned char *tile, int w, int h) {
        glBindTexture(GL_TEXTURE_2D, names[index]);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, tile);
    });
}
