#pragma once

#include <functional>
#include <string>
#include <vector>

// "cacheversions.txt" in the per-user cache folder: the server's versions of the tile
// imagery, the line data and the atlas-map files the caches on disk were filled with. When
// the server reports other versions at start, the outdated caches are thrown away.
class CCacheVersions
{
public:
    static constexpr const char *kFileName = "cacheversions.txt";

    struct SVersions
    {
        unsigned mTextures = 0;
        unsigned mLines = 0;
        unsigned mMaps = 0;
    };

    // Compares the file in `cacheFolder` with the server's versions. Changed tile imagery:
    // `resetTileCache` (delete the tile cache files, open an empty cache). Changed atlas maps:
    // `mapFilesFolder` is appended to `folders` for the caller to remove. Nothing changed:
    // false, the file untouched; else the file is rewritten with the server's versions and
    // the answer is true. "LINES" is read but not compared; lines that are not exactly two
    // tab-separated fields are ignored; a value that is not a number counts as 0.
    static bool CacheVersionTest(const std::string &cacheFolder, const SVersions &server,
                                 const std::string &mapFilesFolder, std::vector<std::string> &folders,
                                 const std::function<void()> &resetTileCache);
};
