/*
 * Wraps the shared file helpers so that callers get plain strings, small type codes and name lists
 * without buffers to free.
 */
#include "KRV_CFileIO.h"

#include <sys/stat.h>

std::string KRV_CFileIO::ReplaceAppStr(const char *name, const char *extension)
{
    char *replaced = ReplaceApp(name, extension);
    std::string result(replaced);
    delete[] replaced;
    return result;
}

int KRV_CFileIO::IsDir(const char *path)
{
    struct stat st;
    if (!path || ::stat(path, &st) != 0)
        return 3;
    if (S_ISREG(st.st_mode))
        return 0;
    return S_ISDIR(st.st_mode) ? 1 : 2;
}

bool KRV_CFileIO::ListFiles(const char *folder, std::vector<std::string> *names)
{
    if (names)
        names->clear();
    // Names are gathered locally first, so a failed listing leaves the caller's vector empty.
    std::vector<std::string> found;
    if (!ListDir(folder, &found))
        return false;
    if (names)
        *names = std::move(found);
    return true;
}
