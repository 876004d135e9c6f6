#pragma once

#include "CFileIOMemT.h"
#include "ZEPH_CFileIO.h"

// The picture set's file object that can also read from a block in memory.
using ZEPH_CFileIOMem = CFileIOMemT<ZEPH_CFileIO>;
