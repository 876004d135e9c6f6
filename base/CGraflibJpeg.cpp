/*
 * Compiles the globe set's JPEG templates once, satisfying the header's extern declarations.
 */
#include "CGraflibJpeg.h"

#include "JpegCodecImpl.h"

template class CGraphicsJpegT<SGlobeRules>;
template class CGraflibJpegT<SGlobeRules>;
