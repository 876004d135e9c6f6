#pragma once

#include "CFileIO.h"

// The atlas program's file object of its pictures (map browser frames, RGBA pictures): a
// carriage return is skipped rather than ending a line, ReadSplitLine keeps its fields at
// the end of the file, GetChar gives 0 there, file types are numbered from 1
// (ZEPH_EFileType), and it neither resolves wildcards nor creates folders.
using ZEPH_CFileIO = CFileIOT<SZephRules>;
