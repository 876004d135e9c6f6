#pragma once

#include "CGraflibJpegT.h"
#include "CGraflibPngT.h"
#include "CGraflibT.h"
#include "CGraflibTgaT.h"
#include "CPixel24.h"
#include "CPixel32.h"
#include "CTgaKompressor.h"
#include "ImageRules.h"
#include "ReliefDataRect.h"
#include "ReliefFileIO.h"

// The relief engine's set of the image codecs: the base library's codecs under the relief
// rules (SReliefRules): JPEG reads at the read position, keeps grey at 8 bits, needs no
// JFIF marker and says what failed in mErrorText; PNG goes through
// map3d_graphics_png_read and map3d_graphics_png_write and logs to the engine's log; TGA
// also has 32 bits. Every codec writes with Write(path).
namespace NMap3D {
using CPixel8 = unsigned char;
using CPixel24 = CPixel24T<unsigned char>;
using CPixel32 = CPixel32T<unsigned char>;
using SFileReadInfo = SFileReadInfoT<SReliefRules>;
using CGraflib = CGraflibT<SReliefRules>;
using CGraphicsJpeg = CGraphicsJpegT<SReliefRules>;
using CGraflibJpeg = CGraflibJpegT<SReliefRules>;
using CGraflibPng = CGraflibPngT<SReliefRules>;
using ::CTgaKompbase;
using ::CTgaKompressor;
} // namespace NMap3D

template <>
bool CGraflibPngT<SReliefRules>::Read(const char *path, SFileReadInfoT<SReliefRules> *info);
template <>
int CGraflibPngT<SReliefRules>::WriteImage(const char *path, CFileIOT<SReliefRules> *file);

extern template class CGraphicsJpegT<SReliefRules>;
extern template class CGraflibJpegT<SReliefRules>;
extern template class CGraflibPngT<SReliefRules>;
extern template class CGraflibTgaT<SReliefRules>;
