#pragma once

#include <string>

// The globe program's per-user folder tree: settings, caches, downloaded map files, scenes
// and temporary files, under a hidden folder of the user's home or, in a portable
// installation, under "LocalCache" in the working folder. Only the first initialisation in
// the process creates folders; later objects only compute the names.
class CPaths
{
public:
    // "./LocalCache/<name>" when portable, else "<home>/.<name>"; the home folder is "HOME"
    // or, when that is unset, the user database's entry. "" when there is no home folder.
    static std::string GetBaseDir(const char *name);

    // Fills the eight folders and, on the first call in the process, creates them. False
    // (and nothing created) when no base folder can be found.
    bool InitUserPath(const char *name);
    // Fills the eight folders; with `create` makes the missing ones.
    void InitDirNames(const char *name, bool create);
    // out = base + separator + name; with `create` the folder is made when missing (one level).
    void CreateDir(const char *name, std::string &out, bool create);
    // Deletes the files of the tile-cache folder; the folder stays.
    void ClearOsmCache();

    std::string mBaseDir;
    std::string mSettingsDir;
    std::string mCacheDir;
    std::string mFilesDir;
    std::string mVelmoraMapsDir;
    std::string mScenes;
    std::string mTemp;
    std::string mOsmCacheDir;

private:
    static bool sInitialised;
};
