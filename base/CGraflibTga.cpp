/*
 * Generates the globe codec's code here, so including units need only link.
 */
#include "CGraflibTga.h"

#include "TgaCodecImpl.h"

template class CGraflibTgaT<SGlobeRules>;
