#pragma once

#include "CDataRectT.h"
#include "CPixel24.h"
#include "CPixel32.h"
#include "ImageRules.h"

// The globe program's raster image. The atlas program's sets are in base/atlas
// (TileImages.h under these names in namespace Tile, PictureImages.h with ZEPH_).
using CDataRect = CDataRectT<SGlobeRules>;

