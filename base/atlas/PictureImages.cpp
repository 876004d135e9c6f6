// The codecs of the atlas program's picture set, compiled from the shared implementation.
#include "PictureImages.h"

#include "JpegCodecImpl.h"
#include "PngCodecImpl.h"

template class CGraphicsJpegT<SZephRules>;
template class CGraflibJpegT<SZephRules>;
template class CGraflibPngT<SZephRules>;
