#pragma once

#include "CGraflib.h"
#include "CGraflibPngT.h"
#include "PngFile.h"

// The globe program's PNG codec.
extern template class CGraflibPngT<SGlobeRules>;
using CGraflibPng = CGraflibPngT<SGlobeRules>;
