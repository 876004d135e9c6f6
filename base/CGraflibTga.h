#pragma once

#include "CGraflib.h"
#include "CGraflibTgaT.h"
#include "CTgaKompressor.h"

// The globe program's TGA codec.
extern template class CGraflibTgaT<SGlobeRules>;
using CGraflibTga = CGraflibTgaT<SGlobeRules>;
