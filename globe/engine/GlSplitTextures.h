#pragma once

#include "CDataRect.h"

#include <vector>

// A picture cut into columns x rows textures, row 0 at the top of the picture and texture
// r * columns + c holding tile (c, r). Tiles are width / columns by height / rows pixels;
// pixels beyond the last full tile are not used. The picture is 24-bit RGB, rows from the
// top.
namespace GlSplitTextures {

// New texture names for the tiles, filtered as given and clamped at the edges. A picture
// without pixels gets the names without contents.
std::vector<unsigned> Create(const CDataRect &picture, int columns, int rows, int minFilter, int magFilter);

// Loads the tiles of `picture` into existing textures of the same tile size.
void Replace(const CDataRect &picture, int columns, int rows, const unsigned *names);

} // namespace GlSplitTextures
