#pragma once

#include "CDataRect.h"
#include "CGraflibT.h"
#include "ImageRules.h"

// The globe program's codec base, its read-position record and its exception.
using CGraflib = CGraflibT<SGlobeRules>;
using SFileReadInfo = SFileReadInfoT<SGlobeRules>;
using CGraflibException = CGraflibExceptionT<SGlobeRules>;
