#pragma once

#include <string>

// File removal for the caches of the globe program.
namespace NQTools {

// Deletes one file (or one symbolic link); true on success.
bool RemoveFile(const std::string &path);

// Removes everything inside a folder, hidden entries included, sub-folders first. At depth
// 0 the folder itself stays (emptied); deeper folders are removed once empty. The first
// entry that cannot be removed ends the walk with false and the rest stays. A symbolic
// link is removed as a link and never entered, so nothing outside the folder is touched.
// A missing folder answers true.
bool RemoveDir(const std::string &path, int depth);

} // namespace NQTools
