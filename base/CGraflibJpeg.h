#pragma once

#include "CGraflib.h"
#include "CGraflibJpegT.h"

// The globe program's JPEG codec and its worker.
extern template class CGraphicsJpegT<SGlobeRules>;
extern template class CGraflibJpegT<SGlobeRules>;
using CGraphicsJpeg = CGraphicsJpegT<SGlobeRules>;
using CGraflibJpeg = CGraflibJpegT<SGlobeRules>;
