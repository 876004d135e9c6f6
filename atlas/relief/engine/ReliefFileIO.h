#pragma once

#include "CFileIO.h"
#include "CFileIOMemT.h"

#include <string>
#include <vector>

namespace NMap3D {

// The relief engine's file object: the base library's file object of the relief set
// (SReliefRules: a line ends at a line feed, carriage returns are dropped, the bounded
// ReadLine(line, max) for record lines) with the engine's own folder and copy helpers.
class CFileIO : public CFileIOT<SReliefRules>
{
public:
    using CFileIOT<SReliefRules>::ListDir;

    // Lists every file of a folder tree (names without folder, in the order the file
    // system gives them; `names` is emptied first and may be null) and with `remove`
    // deletes them and every sub-folder, keeping the outermost folder. Entries are
    // examined without following links: a symbolic link is listed and deleted as a link
    // and never entered. False when the outermost folder cannot be opened.
    static bool ListDir(const std::string &folder, std::vector<std::string> *names, int depth, bool remove);

    // Kept for the interface; they do nothing.
    static void RemoveDir(const char *) {}
    static void RenameAndRemoveDir(const char *) {}

    // Copies `count` bytes from `offset` of the file at `path` to this object's open write
    // stream; true when `path` could be opened.
    bool WriteFromFileBytes(const char *path, int offset, int count);

private:
    static bool ListTree(const std::string &folder, std::vector<std::string> *names, int depth, bool remove);
};

// The same file object that can also read from a block in memory (the block's size is
// kept: no read goes past it).
using CFileIOMem = CFileIOMemT<CFileIO>;

} // namespace NMap3D
