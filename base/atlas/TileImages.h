#pragma once

#include "CBlockOperationsT.h"
#include "CDataRectT.h"
#include "CGraflibJpegT.h"
#include "CGraflibPngT.h"
#include "PngFile.h"
#include "CGraflibTgaT.h"
#include "CGraflibT.h"
#include "CPixel24.h"
#include "CPixel32.h"
#include "ImageRules.h"
#include "KRV_CFileIO.h"
#include "PngFileHelpers.h"

// The atlas program's tile set of the image classes (map tiles, texture-segment
// compositing). Its code knows them by the base names; they live in namespace Tile
// because the globe program's classes of the same names are in the same build:
// write Tile::CDataRect, or write the tile code inside namespace Tile.
namespace Tile {
using CFileIO = KRV_CFileIO;
using CDataRect = CDataRectT<SKrvRules>;
using CPixel24 = ::CPixel24;
using CPixel32 = ::CPixel32;
using CBlockOperations = CBlockOperationsT<SKrvRules>;
using CGraflib = CGraflibT<SKrvRules>;
using SFileReadInfo = SFileReadInfoT<SKrvRules>;
using CGraphicsJpeg = CGraphicsJpegT<SKrvRules>;
using CGraflibJpeg = CGraflibJpegT<SKrvRules>;
// Reads and writes through mv_graphics_png_read and mv_graphics_png_write.
using CGraflibPng = CGraflibPngT<SKrvRules>;
// Also 32-bit pictures: the "TG32" map tiles.
using CGraflibTga = CGraflibTgaT<SKrvRules>;
} // namespace Tile

template <>
bool CGraflibPngT<SKrvRules>::Read(const char *path, SFileReadInfoT<SKrvRules> *info);
template <>
int CGraflibPngT<SKrvRules>::WriteImage(const char *path, CFileIOT<SKrvRules> *file);

extern template class CGraphicsJpegT<SKrvRules>;
extern template class CGraflibJpegT<SKrvRules>;
extern template class CGraflibPngT<SKrvRules>;
extern template class CGraflibTgaT<SKrvRules>;
