// The configuration "config3.txt" (read only) and the settings "settings3.txt" (the last
// view, rewritten at close) in the per-user settings folder.
#include "CQGL_VelmoraRavave.h"

#include "CConfig.h"
#include "CFileIO.h"
#include "CG3D_Engine.h"
#include "CG3D_TownEngine.h"
#include "EngineConstants.h"
#include "COsmTileApi.h"
#include "CVelmoraMaps.h"
#include "CQGL_HRZ_Interface.h"
#include "CQtTabDialog.h"
#include "CG3D_Vars.h"
#include "GlobalIdentity.h"
#include "GlobalStartState.h"
#include "GlobalBoxes.h"
#include "GlobalErrorLog.h"
#include "SNetworkSettings.h"
#include "TraceHooks.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include <GL/gl.h>

#include <string>

namespace {

// Read once at start-up; the file is rewritten at close, the table never.
CConfig sSettings;
// ReadSettings sets this. While it is false, the view, the cache bounds and the legend buttons
// keep their defaults.
bool sConfigReadok = false;

} // namespace

// The name travels as the owner in the header of files on the globe server, next to folder and
// file, so the pattern leaves out slashes, spaces and umlauts. An empty name and one of 32
// characters fail as well.
bool CQGL_VelmoraRavave::ValidUserName(const std::string &name)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_.-]{1,31}$"));
    return allowed.match(QString::fromStdString(name)).hasMatch();
}

// Seeds the settings folder from "daten/", a path relative to the working directory. A target that
// exists is never overwritten, so the user's own values survive later starts. A failed copy is
// only logged; for config3.txt the read in ReadConfig then decides whether the start goes on.
void CQGL_VelmoraRavave::CopyConfigFile(const char *source, const char *target)
{
    const std::string targetPath = mG3DEngine->GetSettingsDir() + "/" + target;
    if (CFileIO::FileExists(targetPath.c_str()))
        return;
    const std::string sourcePath = std::string("daten/") + source;
    CFileIO::CreateFullPath(targetPath, '/');
    if (!CFileIO::FileCopy(sourcePath, targetPath))
        GlobalDebug(("***** CopyConfigFile failed: " + sourcePath).c_str(), 0);
}

void CQGL_VelmoraRavave::ReadConfig()
{
    // Must come first: both copies and the read below build their paths from the settings folder.
    if (!mG3DEngine->InitUserPath()) {
        GlobalShowError("Kein Benutzerordner gefunden: die Umgebungsvariable HOME ist nicht gesetzt");
        // From here on the engine pointer is null, also after this method has returned;
        // WriteSettings tests for that and writes nothing.
        mG3DEngine.reset();
        GlobalEndProgram(1, "***** Start refused: no home folder for the per-user folders");
        return;
    }
    CopyConfigFile("config3.txt", "config3.txt");
    // glGetString gives null without a current GL context, and the general settings are then
    // taken. The choice matters only while the user has no settings3.txt, since the target name is
    // the same for both sources.
    const char *vendor = reinterpret_cast<const char *>(glGetString(GL_VENDOR));
    CopyConfigFile(vendor && std::string(vendor) == "Intel" ? "settings3_intel.txt" : "settings3.txt",
                   "settings3.txt");

    CConfig config;
    if (!config.ReadConfig((mG3DEngine->GetSettingsDir() + "/config3.txt").c_str())) {
        GlobalShowError("config.txt nicht gefunden");
        mG3DEngine.reset();
        GlobalEndProgram(1, "***** config3.txt cannot be read");
        return;
    }
    // A key that is missing from the file leaves its member as it was; the same holds for
    // LOCALMAPS, LANGUAGE and USERNAME.
    int atlasCode = 0;
    if (config.Get("ATLASCODE", &atlasCode))
        mUserAtlascode = atlasCode;
    // Fills the global network settings, which the next lines read; the hosts and the certificate
    // file must therefore be taken after it.
    ReadNetworkSettings(config);
    mGlobeServerHost = GlobalNetworkSettings().mGlobeServer;
    mSecondHost = mGlobeServerHost;
    mG3DEngine->mMapXmlHost = GlobalNetworkSettings().mMapXmlServer;
    AddCaCertificates(GlobalNetworkSettings().mCaFile);
    int localMaps = 0;
    if (config.Get("LOCALMAPS", &localMaps))
        mLocalMaps = localMaps;
    // The comparison is exact: "eng" or an unknown code keeps the present language.
    std::string language;
    if (config.Get("LANGUAGE", &language)) {
        if (language == "GER")
            mLanguage = 0;
        else if (language == "ENG")
            mLanguage = 1;
    }
    std::string user;
    if (config.Get("USERNAME", &user)) {
        if (ValidUserName(user)) {
            mUserName = user;
        } else {
            mUserName = "anonym";
            GlobalError("***** USERNAME of config3.txt refused: 1 to 31 of A-Z a-z 0-9 _ . -");
        }
    }
}

void CQGL_VelmoraRavave::ReadSettings()
{
    mG3DEngine->InitUserPath();
    // Starts from an empty table, so that no value of an earlier read remains.
    sSettings = CConfig();
    sConfigReadok = sSettings.ReadConfig((mG3DEngine->GetSettingsDir() + "/settings3.txt").c_str());
    if (!sConfigReadok)
        GlobalDebug("***** settings3.txt not read: defaults", 0);
}

void CQGL_VelmoraRavave::InitConfigEngine()
{
    if (!sConfigReadok)
        return;
    CG3D_Engine &engine = *mG3DEngine;
    // A value no view can have (a damaged or hand-edited file) must not cost the globe: an
    // unknown base texture drew it without one, a longitude of 1e400 drew none at all, a
    // latitude past the pole upside down.
    int landscape = 1;
    // A missing key, a number below the first landscape and one above the last all end at 1.
    if (!sSettings.Get("Landscape", &landscape) || landscape < ELANDSCAPE_PHYSICAL ||
        landscape > ELANDSCAPE_PHYSICAL_OVERLAY) {
        landscape = 1;
    }
    engine.SetRavaveTextur(landscape);
    double angle = 0.0;
    if (sSettings.Get("Longitude", &angle) && std::isfinite(angle))
        engine.mRotLong = WrapAngle(angle, 180.0);
    // Latitude stops at the limit on either side, while longitude goes round: past the pole there
    // is no further view to turn to.
    if (sSettings.Get("Latitude", &angle) && std::isfinite(angle))
        engine.mRotLati = std::clamp(angle, -kMaxViewLatitude, kMaxViewLatitude);
    engine.GetFrontSegment(nullptr);
}

// Each bound starts at its default, may be replaced by the file, and is then handed to the caches
// that exist. The members are set even where a cache is missing, because WriteSettings saves them.
void CQGL_VelmoraRavave::InitCacheBounds()
{
    mTownCacheSize = int(CG3D_TownEngine::kDefaultMaxTowns);
    // The default is in bytes, the setting in whole megabytes: 67108864 bytes would give 64.
    mTileCacheMegabytes = int(CSegmentCache::kDefaultMaxBytes / (1024 * 1024));
    int value = 0;
    // A bound of 0 or less would mean none: such a value keeps the default.
    if (sConfigReadok && sSettings.Get("TownCacheSize", &value) && value > 0)
        mTownCacheSize = value;
    if (sConfigReadok && sSettings.Get("TileCacheMegabytes", &value) && value > 0)
        mTileCacheMegabytes = value;
    mMapCacheMegabytes = int(CFileCache::kDefaultMaxBytes / (1024 * 1024));
    if (sConfigReadok && sSettings.Get("MapCacheMegabytes", &value) && value > 0)
        mMapCacheMegabytes = value;
    mTilePoolSize = COsmApi::kDefaultPoolSize;
    if (sConfigReadok && sSettings.Get("TilePoolSize", &value) && value > 0)
        mTilePoolSize = value;
    CG3D_Engine &engine = *mG3DEngine;
    if (engine.mTownEngine)
        engine.mTownEngine->SetMaxTowns(size_t(mTownCacheSize));
    if (engine.OsmTiles()) {
        // Widened before multiplying: 2048 megabytes are 2147483648 bytes, one more than a 32-bit
        // int holds.
        engine.OsmTiles()->SetTileCacheMaxBytes(int64_t(mTileCacheMegabytes) * 1024 * 1024);
        engine.OsmTiles()->SetPoolSize(mTilePoolSize);
        // The pool has an upper bound of its own: the settings keep what it took.
        mTilePoolSize = engine.OsmTiles()->PoolSize();
    }
    if (CVelmoraMaps *maps = engine.GetDocumentInfo())
        maps->Cache().SetMaxBytes(int64_t(mMapCacheMegabytes) * 1024 * 1024);
}

void CQGL_VelmoraRavave::InitConfigInterface()
{
    // Comes before the link mode, which is set on top of whatever the interface takes here.
    if (sConfigReadok)
        mGuiInterface->SetConfig(sSettings);
    else
        mGuiInterface->SetInitConfig();
    int linkMode = 0;
    // A number no link has (0, a damaged file) keeps the overlay's own mode.
    if (sSettings.Get("LinkMode", &linkMode) && linkMode >= ELINKMODE_LEXICON && linkMode <= ELINKMODE_CHANGETOWN)
        mGuiInterface->SetLinkMode(ELinkMode(linkMode));
    InitLegende();
    mGuiInterface->SetString("VersionStr", GLOBAL_APP_VERSION);
    // The whiteboard's pointer as the menu's option shows it, from the same variable.
    GlobalShowCursorWhiteboard = CG3D_Vars::GetBoolVar("SHOWMOUSE", false);
}

void CQGL_VelmoraRavave::InitLegende()
{
    if (!sConfigReadok || !mTabDialog)
        return;
    std::vector<int> numbers;
    mGuiInterface->GetActiveFlags(sSettings, numbers);
    mTabDialog->InitLegendeButtons(numbers);
    // Taken from the engine and not from the table, since InitConfigEngine may have replaced the
    // file's number.
    mTabDialog->SetLandscape(mG3DEngine->mLandscape);
}

// Builds the table anew, so a key that neither the interface nor this method sets disappears from
// the file. SaveAtEnd calls it only after a completed start and does not look at the result.
bool CQGL_VelmoraRavave::WriteSettings()
{
    if (!mG3DEngine)
        return false;
    const CG3D_Engine &engine = *mG3DEngine;
    CConfig settings;
    if (mGuiInterface) {
        mGuiInterface->GetConfig(settings);
        settings.Set("LinkMode", int(mGuiInterface->GetLinkMode()));
    }
    settings.Set("Longitude", engine.mRotLong);
    settings.Set("Latitude", engine.mRotLati);
    settings.Set("Altitude", engine.mAbstandErde);
    settings.Set("Landscape", int(engine.mLandscape));
    // These are the bounds in use, not the file's text: a 0 in the file comes back as the default
    // after the next close.
    settings.Set("TownCacheSize", mTownCacheSize);
    settings.Set("TileCacheMegabytes", mTileCacheMegabytes);
    settings.Set("MapCacheMegabytes", mMapCacheMegabytes);
    settings.Set("TilePoolSize", mTilePoolSize);
    return settings.WriteConfig((engine.GetSettingsDir() + "/settings3.txt").c_str());
}
