#pragma once

namespace NMap3D {

// The relief view's built-in status font, compiled in (drawn by tools/reliefont at build
// time): a run-length TGA of 256 x 256 x 32 bits and its 256 glyph rectangles (left, top,
// right, bottom in pixels, y from the top; zeros for codes without glyph).
extern const unsigned int Verdana10_graf_size;
extern const unsigned char Verdana10_graf[];
extern const int Verdana10_rect[1024];

} // namespace NMap3D
