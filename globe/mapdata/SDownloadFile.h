#pragma once

#include <string>

// One file of an atlas map to download: its path on the map server and its path below the
// map-files folder.
struct SDownloadFile
{
    std::string mServerFile;
    std::string mLocalFile;
};
