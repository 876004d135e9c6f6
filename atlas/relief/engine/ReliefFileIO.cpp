/*
 * Walks a folder tree, gathering file names and, on request, deleting what it passes, and copies a
 * byte range of a file into the object's open write stream. ListDir empties the list once and
 * hands over to ListTree, which calls itself for sub-folders and only appends, so the names of all
 * levels end up in one list.
 */
#include "ReliefFileIO.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>

namespace NMap3D {

bool CFileIO::ListDir(const std::string &folder, std::vector<std::string> *names, int depth, bool remove)
{
    if (names)
        names->clear();
    return ListTree(folder, names, depth, remove);
}

bool CFileIO::ListTree(const std::string &folder, std::vector<std::string> *names, int depth, bool remove)
{
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat st;
        // lstat: a link to a folder outside the tree is a link here, not a folder.
        if (::lstat(path.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            // The result is ignored: a sub-folder that cannot be opened is passed over and the
            // walk goes on.
            ListTree(path, names, depth + 1, remove);
            continue;
        }
        if (names)
            names->push_back(entry->d_name);
        if (remove)
            ::unlink(path.c_str());
    }
    ::closedir(dir);
    // rmdir needs an empty folder, so it comes after the loop. Depth 0 marks the folder to keep; a
    // caller that starts at 1 loses that one too.
    if (remove && depth > 0)
        ::rmdir(folder.c_str());
    return true;
}

bool CFileIO::WriteFromFileBytes(const char *path, int offset, int count)
{
    std::ifstream in(path ? path : "", std::ios::in | std::ios::binary);
    if (!path || !in.is_open())
        return false;
    if (count <= 0 || offset < 0)
        return true;
    in.seekg(offset);
    std::unique_ptr<char[]> data(new char[std::size_t(count)]);
    in.read(data.get(), count);
    // gcount limits the write to what arrived: a count of 100 with 30 bytes left in the file
    // writes 30.
    WriteBytes(data.get(), int(in.gcount()));
    return true;
}

} // namespace NMap3D
