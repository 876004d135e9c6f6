/*
 * Holds the one PNG codec instantiation that users of the header link against.
 */
#include "CGraflibPng.h"

#include "PngCodecImpl.h"

template class CGraflibPngT<SGlobeRules>;
