// The codecs of the atlas program's picture set, compiled from the shared implementation.
#include "PictureImages.h"

#include "JpegCodecImpl.h"

template class CGraphicsJpegT<SZephRules>;
template class CGraflibJpegT<SZephRules>;
