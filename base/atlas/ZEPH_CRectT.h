#pragma once

#include "CRectT.h"
#include "CVector3.h"

// The atlas program's rectangles and 3D vectors are the library's own.
template <class T>
using ZEPH_CRectT = CRectT<T>;
template <class T>
using ZEPH_CVector3 = CVector3<T>;
