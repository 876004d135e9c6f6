#pragma once

#include "CBlockOperationsT.h"
#include "CDataRectT.h"
#include "CGraflibJpegT.h"
#include "CGraflibPngT.h"
#include "PngFile.h"
#include "CGraflibT.h"
#include "CPixel24.h"
#include "CPixel32.h"
#include "ImageRules.h"
#include "ZEPH_CFileIO.h"

// The atlas program's picture set of the image classes (map browser pictures, the RGBA
// picture format, its OpenGL textures and fonts).
using ZEPH_CDataRect = CDataRectT<SZephRules>;
using ZEPH_CPixel24 = CPixel24;
using ZEPH_CPixel32 = CPixel32T<unsigned char, SImageRules<SZephRules>::kPixelIntLittleEndian>;
using ZEPH_CBlockOperations = CBlockOperationsT<SZephRules>;
using ZEPH_CGraflib = CGraflibT<SZephRules>;
using ZEPH_SFileReadInfo = SFileReadInfoT<SZephRules>;
using ZEPH_CGraflibException = CGraflibExceptionT<SZephRules>;
using ZEPH_CGraphicsJpeg = CGraphicsJpegT<SZephRules>;
using ZEPH_CGraflibJpeg = CGraflibJpegT<SZephRules>;
// Hands out the file's channels unconverted.
using ZEPH_CGraflibPng = CGraflibPngT<SZephRules>;

extern template class CGraphicsJpegT<SZephRules>;
extern template class CGraflibJpegT<SZephRules>;
extern template class CGraflibPngT<SZephRules>;
