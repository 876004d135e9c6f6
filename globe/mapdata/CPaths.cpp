/*
 * Works out the user's folder tree and creates it on the first successful InitUserPath of the run.
 * GetBaseDir picks the root, InitDirNames derives the paths below it, and CreateDir fills in one
 * path and makes its folder if asked. ClearOsmCache then works on a path set there.
 */
#include "CPaths.h"

#include "CFileIO.h"
#include "GlobalStartState.h"
#include "NStringTool.h"
#include "TraceHooks.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

bool CPaths::sInitialised = false;

namespace {

// The user's home folder: "HOME", else the user database; "" when neither names one.
std::string HomeDir()
{
    const char *home = std::getenv("HOME");
    if (home && *home)
        return home;
    // sysconf gives -1 when there is no fixed limit; the buffer then gets 16384 bytes.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    // An unknown user also returns 0 but leaves found null, so both are tested. pw_dir points into
    // buffer, and the returned string copies it before buffer is freed.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir
        && *found->pw_dir)
        return found->pw_dir;
    return {};
}

} // namespace

std::string CPaths::GetBaseDir(const char *name)
{
    const std::string sep(1, GlobalPathDif());
    if (GlobalStickVersion)
        return "." + sep + "LocalCache" + sep + name;
    const std::string home = HomeDir();
    if (home.empty())
        return {};
    return home + "/." + name;
}

bool CPaths::InitUserPath(const char *name)
{
    // Without this test an empty base would yield paths at the file-system root, such as
    // "/settings".
    if (GetBaseDir(name).empty())
        return false;
    InitDirNames(name, !sInitialised);
    sInitialised = true;
    return true;
}

void CPaths::InitDirNames(const char *name, bool create)
{
    mBaseDir = GetBaseDir(name);
    if (create && !CFileIO::FileExists(mBaseDir.c_str())) {
        GlobalDebug("Creating Basedir: ", mBaseDir.c_str(), 1);
        CFileIO::CreateDir(mBaseDir);
    }
    CreateDir("settings", mSettingsDir, create);
    CreateDir("cache", mCacheDir, create);
    CreateDir("files", mFilesDir, create);
    CreateDir("velmoramaps", mVelmoraMapsDir, create);
    CreateDir("scenes", mScenes, create);
    CreateDir("temp", mTemp, create);
    // After "cache", which holds it.
    CreateDir((std::string("cache") + GlobalPathDif() + "OsmCache").c_str(), mOsmCacheDir, create);
}

void CPaths::CreateDir(const char *name, std::string &out, bool create)
{
    // Set even when create is false, so later calls still refresh the paths without touching the
    // disk.
    out = mBaseDir + GlobalPathDif() + name;
    if (!create)
        return;
    if (CFileIO::FileExists(out.c_str())) {
        GlobalDebug("File exists:", out.c_str(), 1);
        return;
    }
    GlobalDebug("Creating file:", out.c_str(), 1);
    CFileIO::CreateDir(out);
    if (!CFileIO::FileExists(out.c_str()))
        GlobalDebug("Creating failed:", out.c_str(), 1);
}

void CPaths::ClearOsmCache()
{
    CFileIO::ClearDir(mOsmCacheDir);
}
