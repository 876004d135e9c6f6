#pragma once

#include "CDataRect.h"

#include <QImage>

// The picture of a catalogue symbol (CG3D_Symbol::GetSymbolData) as an image with pixels of
// its own, so the caller may free the picture at once. The kept sheets hold 32-bit pixels in
// the order of ARGB32 in memory, 24-bit ones with red and blue swapped. Null for other depths.
QImage SymbolPictureImage(const CDataRect &picture);
