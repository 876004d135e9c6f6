// The codecs of the atlas program's tile set, compiled from the shared implementation.
#include "TileImages.h"

#include "JpegCodecImpl.h"

template class CGraphicsJpegT<SKrvRules>;
template class CGraflibJpegT<SKrvRules>;
