#pragma once

#include "CBlockOperationsT.h"
#include "ImageRules.h"

using CBlockOperations = CBlockOperationsT<SGlobeRules>;

