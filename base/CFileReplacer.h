#pragma once

#include <string>

// Replaces the whole content of a file so that readers only ever see the old or the new
// content: the new bytes go to a temporary file in the same folder, which is flushed to disk
// and then renamed over the old file. A failure anywhere leaves the old file untouched and
// no temporary file behind.
class CFileReplacer
{
public:
    // False when the folder cannot be written, the disk is full or the rename fails.
    // A new file gets the usual permissions; a replaced one keeps its own.
    static bool Replace(const std::string &path, const std::string &content);
};
