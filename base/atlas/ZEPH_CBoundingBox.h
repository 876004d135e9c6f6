#pragma once

#include "CBoundingBox3D.h"
#include "ZEPH_CRectT.h"

// The atlas program's bounding box is the library's one over single precision.
using ZEPH_CBoundingBox = CBoundingBox3D<float>;
