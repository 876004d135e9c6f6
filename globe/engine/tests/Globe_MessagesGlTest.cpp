// The engine's part in the server's data messages: town segments reach the town layer, a
// place search the result list, the cache-version test throws away the tile cache through
// the tile client, and country codes get their German names.
#include "CG3D_Engine.h"
#include "CG3D_TownEngine.h"
#include "COsmApi.h"
#include "CServerMessages.h"
#include "CTown.h"
#include "GlTestContext.h"
#include "SOsmTile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Feeds hand-built server messages and version numbers into the engine and checks where their
// contents end up. Town builds the records that CServerMessages packs into a message;
// ProcessCacheData takes the bytes, answers with the message type and passes the towns on, with a
// segment to the town layer and without one to the search result. The version test works on a real
// tile cache on disk, which has to be initialised and filled before the engine compares versions.
// The fixture gives each test its own folders and engine.
SOrt Town(const char *name, unsigned population, int id)
{
    SOrt town;
    town.mLongitude = 10.0f;
    town.mLatitude = 53.5f;
    town.mPopulation = population;
    town.mId = id;
    std::memcpy(town.mCountry, "GM", 2);
    town.mName = name;
    return town;
}

class MessagesGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        ASSERT_TRUE(mDir.isValid());
        mEngine = std::make_unique<CG3D_Engine>();
        for (const char *folder : {"temp", "cache", "cache/OsmCache", "velmoramaps"})
            ASSERT_TRUE(QDir(mDir.path()).mkpath(folder));
        mEngine->mPaths.mTemp = mDir.filePath("temp").toStdString();
        mEngine->mPaths.mCacheDir = mDir.filePath("cache").toStdString();
        mEngine->mPaths.mOsmCacheDir = mDir.filePath("cache/OsmCache").toStdString();
        mEngine->mPaths.mVelmoraMapsDir = mDir.filePath("velmoramaps").toStdString();
    }
    void TearDown() override
    {
        // The engine is destroyed before the base class ends the GL test context.
        mEngine.reset();
        GlTestContext::TearDown();
    }

    QTemporaryDir mDir;
    std::unique_ptr<CG3D_Engine> mEngine;
};

TEST_F(MessagesGl, TownsAndSearchesReachTheirLists)
{
    // The 8 given here is the message type, and ProcessCacheData returns the same number; 13 and 5
    // below work the same way.
    const QByteArray towns =
        CServerMessages::TownMessage(8, {Town("Hamburg", 1841179, 1), Town("Lübeck", 217198, 2)});
    CSegment segment(135, 82, 8, CSegment::kTypeTowns);
    EXPECT_EQ(mEngine->ProcessCacheData(towns.constData(), towns.size(), &segment), 8);
    EXPECT_EQ(mEngine->mTownEngine->TownCount(), 2u);
    EXPECT_TRUE(mEngine->mTownEngine->HasSegment(segment));
    // The same towns again in a neighbour: listed there, no new labels.
    CSegment neighbour(136, 82, 8, CSegment::kTypeTowns);
    mEngine->ProcessCacheData(towns.constData(), towns.size(), &neighbour);
    EXPECT_EQ(mEngine->mTownEngine->TownCount(), 2u);
    EXPECT_TRUE(mEngine->mTownEngine->HasSegment(neighbour));

    const QByteArray search = CServerMessages::TownMessage(13, {Town("Kiel", 246601, 3), Town("Köln", 1085664, 4)});
    // No segment goes with a search answer, since its towns belong to the result list and not to a
    // place in the town layer.
    EXPECT_EQ(mEngine->ProcessCacheData(search.constData(), search.size(), nullptr), 13);
    ASSERT_EQ(mEngine->mOrtSuchErgebnis.Count(), 2);
    // Kiel was sent first and also comes first by alphabet, yet Köln leads the result: it has the
    // larger population, 1085664 against 246601.
    EXPECT_EQ(mEngine->mOrtSuchErgebnis.GetFirst()->mName, "Köln");
    EXPECT_STREQ(mEngine->GetCountryName(mEngine->mOrtSuchErgebnis.GetTown(0)->mCountry), "Deutschland");

    // An unknown type lands in the user's temporary folder.
    const QByteArray odd = CServerMessages::TownMessage(5, {});
    EXPECT_EQ(mEngine->ProcessCacheData(odd.constData(), odd.size(), nullptr), 5);
    EXPECT_TRUE(QFile::exists(mDir.filePath("temp/malmsg.txt")));
    // The legend test answers -1 for a message that holds no legend.
    EXPECT_EQ(mEngine->TestLegendData(odd.constData(), odd.size()), -1);
    EXPECT_TRUE(CG3D_Engine::TestJpegData("\xFF\xD8\xFF", 3));

    mEngine->ResetTowns();
    EXPECT_EQ(mEngine->mTownEngine->TownCount(), 0u);
}

TEST_F(MessagesGl, ChangedServerVersionsEmptyTheTileCacheAndListTheMapFolder)
{
    COsmApi tiles;
    // The engine gets a plain pointer to an object on this test's stack. It has to be set back to
    // null at the end, because the engine lives on until TearDown while tiles does not.
    mEngine->mOsmApi = &tiles;
    const std::string osmCache = mEngine->mPaths.mOsmCacheDir;
    tiles.mTileCache.Init(osmCache);
    const SOsmTile tile{EOSM_SATELLITE, 5, 17, 10, 0};
    // The tile must really be stored here, or the count of 0 after the version test would prove
    // nothing.
    ASSERT_GE(int64_t(tiles.mTileCache.AddToCacheOsm(&tile, "tile", 4)), 0);
    // The fresh folder has no cacheversions.txt yet, so these three numbers count as changed. The
    // call writes them to that file, which is what makes the second call find no difference.
    mEngine->mCacheVersionTextures = 7;
    mEngine->mCacheVersionLines = 2;
    mEngine->mCacheVersionMaps = 4;

    std::vector<std::string> folders;
    std::vector<std::string> files;
    EXPECT_TRUE(mEngine->CacheVersionTest(folders, files));
    EXPECT_EQ(tiles.mTileCache.Count(), 0u);
    EXPECT_TRUE(tiles.mTileCache.IsInitialised());
    EXPECT_EQ(folders, std::vector<std::string>{mEngine->mPaths.mVelmoraMapsDir});
    EXPECT_TRUE(files.empty());
    QFile versions(mDir.filePath("cache/cacheversions.txt"));
    ASSERT_TRUE(versions.open(QIODevice::ReadOnly));
    EXPECT_EQ(versions.readAll(), "TEXTURES\t7\nLINES\t2\nMAPS\t4\n");

    // Unchanged the second time: the cache stays.
    ASSERT_GE(int64_t(tiles.mTileCache.AddToCacheOsm(&tile, "tile", 4)), 0);
    // Emptied so that the check below speaks for the second call alone.
    folders.clear();
    EXPECT_FALSE(mEngine->CacheVersionTest(folders, files));
    EXPECT_EQ(tiles.mTileCache.Count(), 1u);
    EXPECT_TRUE(folders.empty());
    mEngine->mOsmApi = nullptr;
}

} // namespace
