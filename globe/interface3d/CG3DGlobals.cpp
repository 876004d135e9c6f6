/*
 * Holds the one shared settings pointer, null until it is set.
 */
#include "CG3DGlobals.h"

CG3DGlobals *gGlobals = nullptr;
