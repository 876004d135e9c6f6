// Reads arbitrary bytes as the two kinds of scene and fly-path lists: the list the globe
// server sends ("USERDIR", "FILE" lines), and the user's own list file, whose file names
// become paths the program reads and removes. The own list is written again and read back.
#include "CG3D_LocalScene.h"
#include "CSzeneParser.h"
#include "FuzzFolder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzFolder folder("fuzz-scenelists");
    const char *bytes = reinterpret_cast<const char *>(data);

    std::vector<SSzeneFile> list;
    CSzeneParser parser;
    parser.ParseUserList(&list, bytes, int(size));
    for (size_t i = 1; i < list.size(); ++i)
        if (!(list[i - 1] < list[i]))
            std::abort(); // ascending, each pair once

    folder.Write("szenen.txt", data, size);
    CG3D_LocalScene scenes("szene_");
    scenes.Read(folder.Path("szenen.txt"));
    for (const SLocalSceneDesc &entry : scenes.Entries()) {
        if (!scenes.IsOwnFileName(entry.mFileName) || entry.mFileName.find('/') != std::string::npos)
            std::abort(); // only names of the list's own making become paths
        if (entry.mName.find_first_of("\t\r\n") != std::string::npos)
            std::abort();
    }
    std::vector<SSzeneFile> shown;
    scenes.FillUserSzeneList(&shown);
    if (!scenes.Write())
        return 0;
    CG3D_LocalScene reread("szene_");
    reread.Read(folder.Path("szenen.txt"));
    std::vector<SSzeneFile> shownAgain;
    reread.FillUserSzeneList(&shownAgain);
    if (shownAgain.size() != shown.size())
        std::abort();
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i].mName != shownAgain[i].mName)
            std::abort();
    return 0;
}
