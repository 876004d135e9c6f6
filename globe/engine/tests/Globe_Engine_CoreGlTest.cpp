// The engine object: construction defaults, view centre, minimum distance, the server's
// version reply and atlas list, the per-user folders, the clipping plane and the matrix
// snapshot. The engine makes a texture when it is built, so every case has a GL context.
#include "CG3D_Engine.h"
#include "CSegmentTool.h"
#include "GlTestContext.h"
#include "GlobalStartState.h"
#include "SGlobalVars.h"
#include "TraceRecorder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <GL/gl.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fixture in which each case gets its own GL context, temporary folder and freshly built engine.
// Replies passed to Parse are stored by the engine in that folder, so a case can compare the file
// on disk with the state the engine took over. GlobalVars and the last terrain height are not
// rebuilt between cases; they belong to the process and keep what a case leaves in them.
class EngineGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        // The context must exist before the engine, whose constructor already makes a texture. If
        // the folder check fails, the engine pointer stays null, and TearDown copes with that
        // because resetting an empty pointer does nothing.
        GlTestContext::SetUp();
        ASSERT_TRUE(mDir.isValid());
        mEngine = std::make_unique<CG3D_Engine>();
        mEngine->mPaths.mTemp = mDir.path().toStdString();
    }
    void TearDown() override
    {
        // The engine goes first, so that any GL call made during its destruction still finds a
        // current context.
        mEngine.reset();
        GlTestContext::TearDown();
    }

    // The length is passed explicitly, so a reply may contain zero bytes and still reaches the
    // parser whole.
    bool Parse(const std::string &reply) { return mEngine->ParseVersionInfo(reply.data(), int(reply.size())); }

    QTemporaryDir mDir;
    std::unique_ptr<CG3D_Engine> mEngine;
};

// Adds one atlas edition through the version reply: kind, sort number, code, host, ISBN, info, name.
std::string Atinf(int sortNr, unsigned code, const std::string &name = "Atlas")
{
    // Eight tab-separated fields with the kind fixed at 1. Atinf(7, 50, "Fuenfzig") gives sort
    // number 7, code 50 and the name in the last field.
    return "ATINF\t1\t" + std::to_string(sortNr) + "\t" + std::to_string(code) + "\thost.example\t978-3\tinfo\t" + name
        + "\n";
}

} // namespace

TEST_F(EngineGl, FreshEngineHoldsTheConstructionDefaults)
{
    CG3D_Engine &e = *mEngine;
    // Comparing raw addresses proves that the parameter base lies at offset 0 of the engine. A
    // cast to a base placed further back would shift the pointer and the two would differ.
    EXPECT_EQ(static_cast<void *>(&e), static_cast<void *>(static_cast<SRavaveParams *>(&e)));
    EXPECT_EQ(e.mAbstandErde, 12800.0);
    EXPECT_EQ(e.mLevel, 0);
    EXPECT_EQ(e.mLandscape, ELANDSCAPE_SATELLITE);
    EXPECT_EQ(e.mFrontLong, -90.0);
    EXPECT_EQ(e.mFrontLati, 0.0);
    ASSERT_EQ(e.mFlags, e.mFlagWords);
    EXPECT_TRUE(e.GetFlag(45));
    EXPECT_FALSE(e.GetFlag(51));
    // Flags are packed 32 to a word. Flag 45 is bit 13 of word 1, since 45 = 32 + 13, and it is
    // the sole bit set after construction; flag 51 would be bit 19 of the same word.
    for (int w = 0; w < SRavaveParams::kFlagWords; ++w)
        EXPECT_EQ(e.mFlagWords[w], w == 1 ? (1u << 13) : 0u) << w;
    EXPECT_EQ(e.mProfileScale, 1.0f);
    EXPECT_EQ(e.mLabelSizeFactor, 1.0f);
    EXPECT_EQ(e.mOnline, 1);
    EXPECT_TRUE(e.mCenterCrossOn);
    EXPECT_EQ(e.mFlypathSaveMode, 1);
    EXPECT_EQ(e.mFlypathSpeedFactor, 0.5);
    // With -1 steps there is no flight under way, so a tick of the flight has nothing to do.
    EXPECT_EQ(e.mFly.mSteps, -1);
    const CSegment &selected = e.mSelectedSegment.mSegment;
    EXPECT_EQ(selected.mX, 0);
    EXPECT_EQ(selected.mY, 0);
    // Level -1 lies below the levels 0 to kLevels - 1 for which the engine keeps segment angles,
    // so the default cannot be mistaken for a segment of the globe.
    EXPECT_EQ(selected.mLevel, -1);
    EXPECT_EQ(selected.mType, 8);
    EXPECT_FALSE(e.mSegmentSelected);
    EXPECT_EQ(e.mCamera.mEye, CVector3<double>(0, 0, -60));
    // The user content above the engine hands its tools in; a fresh engine holds none.
    EXPECT_EQ(e.mDrawTool, nullptr);
    EXPECT_EQ(e.mAktDrawTool, nullptr);
    EXPECT_EQ(e.mFlyTool, nullptr);
    EXPECT_EQ(e.mMessKreisList, nullptr);
    EXPECT_NE(e.mMapXmlHost.find(".example"), std::string::npos);
    // A segment's width in degrees is the full circle divided by the number of columns of its
    // level.
    for (int level = 0; level < CG3D_Engine::kLevels; ++level)
        EXPECT_DOUBLE_EQ(e.mSegmentAngle[level], 360.0 / CSegmentTool::GetMaxSegmentX(level));

    // The picking texture: texel in row i, column j is (i, j, 0).
    ASSERT_NE(e.mKalibTexture.mTexId, 0u);
    std::vector<unsigned char> texels(256 * 256 * 3);
    glBindTexture(GL_TEXTURE_2D, e.mKalibTexture.mTexId);
    // The index i * 256 + j counts on rows that follow one another without padding, and an
    // alignment of 1 gives that for any row length.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    // Rows and columns are sampled at different values, so swapped axes show up: texel (7, 100)
    // would then read (100, 7).
    for (int i : {0, 7, 255})
        for (int j : {0, 100, 255}) {
            // Three bytes per texel: row 7, column 100 is texel 1892 and starts at byte 5676.
            const unsigned char *t = &texels[size_t(i * 256 + j) * 3];
            EXPECT_EQ(int(t[0]), i);
            EXPECT_EQ(int(t[1]), j);
            EXPECT_EQ(int(t[2]), 0);
        }
    // The colour is a coordinate, so it must come back unblended. Linear filtering would mix
    // neighbouring texels and yield a position that was never drawn.
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
    EXPECT_EQ(filter, GL_NEAREST);

    // Nothing is attached yet: the flag test only clears its flags.
    e.SetFlag(6, true);
    e.SetFlag(8, true);
    // Both flags are requests that go away even with nothing there to serve them, while flag 45
    // has to survive the same call.
    e.TestFlags();
    EXPECT_FALSE(e.GetFlag(6));
    EXPECT_FALSE(e.GetFlag(8));
    EXPECT_TRUE(e.GetFlag(45));
    CSegment town(1, 2, 3, 4);
    // Without attached content the search fails for either second argument and leaves the caller's
    // segment as it was.
    EXPECT_FALSE(e.GetFirstLoadSeg(&town, 9));
    EXPECT_FALSE(e.GetFirstLoadSeg(&town, 0));
    EXPECT_EQ(town.mX, 1);
    EXPECT_EQ(town.mType, 4);
}

TEST_F(EngineGl, FrontSegmentFollowsTheTwoTurns)
{
    struct Case {
        double rotLong, rotLati;
        double longitude, latitude;
    };
    // The centre is -90 - rotLong and -rotLati, brought back into range by whole periods: 360
    // degrees for longitude, 180 for latitude. A turn of 100 gives -190 and so 170, while -270
    // gives 180, which is kept and not changed to -180. A latitude turn of -95 gives 95 and so
    // -85; it is not mirrored at the pole, and the longitude stays.
    const Case cases[] = {
        {100, 0, 170, 0}, {-270, 0, 180, 0}, {0, -95, -90, -85}, {0, 95, -90, 85},
        {-100, -50, 10, 50}, {-90, 0, 0, 0}, {270, 10, 0, -10},
    };
    for (const Case &c : cases) {
        mEngine->mRotLong = c.rotLong;
        mEngine->mRotLati = c.rotLati;
        // A null segment is allowed: the call then just refreshes mFrontLong and mFrontLati.
        mEngine->GetFrontSegment(nullptr);
        EXPECT_DOUBLE_EQ(mEngine->mFrontLong, c.longitude) << c.rotLong;
        EXPECT_DOUBLE_EQ(mEngine->mFrontLati, c.latitude) << c.rotLati;
    }
    // Centre (10, 50) at level 2: column int(50 * 190 / 360), row int(25 * 40 / 180).
    mEngine->mRotLong = -100;
    // In the column formula 190 is longitude 10 counted from -180, over 50 columns: 26.4 becomes
    // 26. In the row formula 40 is latitude 50 counted down from the north pole, over 25 rows: 5.6
    // becomes 5.
    mEngine->mRotLati = -50;
    mEngine->mLevel = 2;
    // Level 7 and type 3 are markers. The column and row are computed for the engine's level 2,
    // yet the segment's own level and type must stay as the caller set them.
    CSegment segment(-1, -1, 7, 3);
    mEngine->GetFrontSegment(&segment);
    EXPECT_EQ(segment.mX, 26);
    EXPECT_EQ(segment.mY, 5);
    EXPECT_EQ(segment.mLevel, 7);
    EXPECT_EQ(segment.mType, 3);
}

TEST_F(EngineGl, MinimumDistanceDependsOnNightGlobeBaseTextureAndHighResolutionBox)
{
    // The margin is what mMinAbstand receives, and the result adds the last terrain height of 0.3
    // km to it: 0.5 + 0.3 = 0.8, 5 + 0.3 = 5.3 and 5000 + 0.3 = 5000.3.
    struct Case {
        const char *name;
        int landscape;
        double longitude, latitude;
        std::vector<int> flags;
        double result;
        float margin;
        bool inBox;
    };
    // The two corner cases lie exactly on the limits of the box, which therefore belong to it,
    // while longitude 2.4371 falls just short of 2.437195. Outside the box flags 49 and 50 set the
    // mark too, but not for landscape 2. For landscape 1 the margin is 0.5 inside and outside
    // alike.
    const Case cases[] = {
        {"night globe", 1, 0, 0, {47}, 5000.3, 5000, false},
        {"south-west corner", 1, 2.437195, 46.526382, {}, 0.8, 0.5f, true},
        {"north-east corner", 1, 18.955444, 56.61356, {}, 0.8, 0.5f, true},
        {"just west of the box", 1, 2.4371, 50, {}, 0.8, 0.5f, false},
        {"outside with the tile layer", 1, 2.4371, 50, {49}, 0.8, 0.5f, true},
        {"outside with an atlas map", 1, 2.4371, 50, {50}, 0.8, 0.5f, true},
        {"physical map", 0, 10, 50, {}, 5.3, 5.0f, false},
        {"third kind", 2, 10, 50, {49}, 5.3, 5.0f, false},
    };
    // The height is static and thus shared by all engines of the process, which is why it is set
    // back to 0 after the loop.
    CG3D_Engine::SetLastHeightKm(0.3);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mEngine->mLandscape = ELandscape(c.landscape);
        mEngine->mFrontLong = c.longitude;
        mEngine->mFrontLati = c.latitude;
        // One engine serves all rows, so the flags of the previous row, and flag 45 from
        // construction, have to be cleared first.
        for (int w = 0; w < SRavaveParams::kFlagWords; ++w)
            mEngine->mFlagWords[w] = 0;
        for (int flag : c.flags)
            mEngine->SetFlag(flag, true);
        // The preset is a value that no row expects, so a margin that was not written would be
        // noticed.
        mEngine->mMinAbstand = 12345;
        // The mark starts as the opposite of the expected value, so a match means that the call
        // wrote it. For the night globe it starts false and has to stay false.
        mEngine->mInHighResBox = !c.inBox && c.result < 5000; // the night globe leaves the mark alone
        EXPECT_NEAR(mEngine->GetAbstandMin(), c.result, 1e-12);
        // The margins 0.5, 5 and 5000 are exact in single precision, so they can be compared
        // without a tolerance.
        EXPECT_EQ(mEngine->mMinAbstand, c.margin);
        EXPECT_EQ(mEngine->mInHighResBox, c.inBox);
    }
    CG3D_Engine::SetLastHeightKm(0.0);
}

TEST_F(EngineGl, VersionReplyFillsVersionLinksStateAtlasesCachesAndTileSettings)
{
    // A reply without a VERSION line is no valid reply, yet its other lines count.
    EXPECT_FALSE(Parse("ATINF\t1\t5\t100\th\ti\tx\tErster\r\nCACHE\tMAPS\t3\r\nOSM_SERVER\ttiles.example\n"));
    // The replies of this case build on one another. Code 100, stored here under the name
    // "Erster", is looked up again further down.
    EXPECT_EQ(mEngine->mServerAtlasSet.size(), 1u);
    EXPECT_EQ(mEngine->mCacheVersionMaps, 3u);
    // These settings live in the process-wide GlobalVars, not in the engine.
    EXPECT_EQ(GlobalVars.mOsmServer, "tiles.example");

    struct Case {
        const char *name;
        std::string reply;
        bool valid;
        unsigned version;
    };
    // The order of the rows matters: "VERSION" without a second field is refused and the 3005 of
    // the row before it stays. A second field that is no number still makes the reply valid and
    // gives version 0.
    const Case versions[] = {
        {"version", "VERSION\t3004\n", true, 3004},
        {"version without line end", "LINK\ta\nVERSION\t3005", true, 3005},
        {"version alone", "VERSION\n", false, 3005},
        {"version not a number", "VERSION\tabc\r\n", true, 0},
    };
    for (const Case &c : versions) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parse(c.reply), c.valid);
        EXPECT_EQ(mEngine->mServerVersion, c.version);
    }

    // The result is ignored here because a reply without a VERSION line returns false even though
    // its LINK line is taken over.
    Parse("LINK\thttps://example.org/neu\n");
    EXPECT_EQ(mEngine->mLinkText, "https://example.org/neu");
    EXPECT_EQ(mEngine->mLinkText2, "");
    Parse("LINK\teins\tzwei\n");
    EXPECT_EQ(mEngine->mLinkText2, "zwei");

    Parse("ONLINE\t0\tWartung\n");
    EXPECT_EQ(mEngine->mOnline, 0);
    EXPECT_EQ(mEngine->mOnlineText, "Wartung");
    // An ONLINE line counts with exactly three fields. The first line here has two and the second
    // four, so the state and text of the earlier reply remain.
    Parse("ONLINE\t1\nONLINE\t1\tneu\textra\n");
    EXPECT_EQ(mEngine->mOnline, 0);
    EXPECT_EQ(mEngine->mOnlineText, "Wartung");

    // The first line has seven fields instead of eight and is skipped. Code 100 is known already,
    // so the edition named "Anderer" does not replace the stored one, and code 50 is the sole
    // addition.
    Parse("ATINF\t1\t2\t300\th\ti\tx\n" + Atinf(7, 50, "Fuenfzig") + Atinf(9, 100, "Anderer"));
    ASSERT_EQ(mEngine->mServerAtlasSet.size(), 2u); // 100 and 50; the short line is skipped
    SServerAtlasInfo info;
    ASSERT_TRUE(mEngine->GetAtlasInfo(100, info));
    EXPECT_EQ(info.mName, "Erster");
    EXPECT_EQ(info.mSortNr, 5);
    EXPECT_EQ(info.mKind, 1);
    EXPECT_EQ(info.mMapHost, "h");
    EXPECT_EQ(info.mIsbn, "i");
    EXPECT_EQ(info.mInfo, "x");

    Parse("CACHE\tTEXTURES\t7\nCACHE\tMAPS\t3\nCACHE\tLINES\t2\n");
    // An unknown cache name is ignored, and a line without a number leaves the stored version at
    // 3.
    Parse("CACHE\tOTHER\t9\nCACHE\tMAPS\n");
    EXPECT_EQ(mEngine->mCacheVersionTextures, 7u);
    EXPECT_EQ(mEngine->mCacheVersionMaps, 3u);
    EXPECT_EQ(mEngine->mCacheVersionLines, 2u);

    // The carriage returns must not end up in the values, and the last line counts although it has
    // no line end.
    Parse("OSM_SERVER\tsrv\r\nOSM_PATH\t/tiles\r\nOSM_PARAM_PHYS\tp=1\r\nOSM_PARAM_SAT\ts=2\r\nHEREMAP\t1");
    EXPECT_EQ(GlobalVars.mOsmServer, "srv");
    EXPECT_EQ(GlobalVars.mOsmPath, "/tiles");
    EXPECT_EQ(GlobalVars.mOsmParamPhys, "p=1");
    EXPECT_EQ(GlobalVars.mOsmParamSat, "s=2");
    EXPECT_EQ(GlobalVars.mUseHereMapCache, 1u);

    // The reply lies unchanged in the temporary folder.
    const std::string bytes = std::string("VERSION\t3100\r\nLINK\t\xe4\r\n", 22);
    // The 22 bytes are 14 for the first line and 8 for the second. The single byte \xe4 is not
    // valid UTF-8, so storing the reply by way of a text conversion would change it; the file must
    // hold the raw bytes.
    EXPECT_TRUE(Parse(bytes));
    QFile stored(mDir.filePath("version41.pl"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll().toStdString(), bytes);
    stored.close();

    // An answer that is no version reply (a page of some proxy, random bytes) does not take
    // the reply's place.
    for (const std::string &garbage : {std::string("<html><body>502 Bad Gateway</body></html>\n"),
                                       std::string("\x89\0VERSION\x01\xff\t\t\n\r", 13), std::string()}) {
        // Refused replies must leave the stored file as it is. The explicit length of the second
        // sample carries its zero byte along, where a plain C string would end.
        EXPECT_FALSE(Parse(garbage));
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        EXPECT_EQ(stored.readAll().toStdString(), bytes);
        stored.close();
    }
    EXPECT_EQ(QDir(mDir.path()).entryList(QDir::Files), QStringList{QStringLiteral("version41.pl")});

    // An unwritable temporary folder fails the reply and changes nothing.
    mEngine->mPaths.mTemp = mDir.filePath("missing/deeper").toStdString();
    // False has a stronger meaning here than for a reply without a VERSION line: the reply cannot
    // be stored, and none of its lines take effect, so version 3100 and the old link stay.
    EXPECT_FALSE(Parse("VERSION\t9999\nLINK\tanders\n"));
    EXPECT_EQ(mEngine->mServerVersion, 3100u);
    EXPECT_EQ(mEngine->mLinkText, "\xe4");
}

TEST_F(EngineGl, AtlasListSortsKnownCodesBySortNumber)
{
    // The vector starts filled to show that it is emptied even when no atlas is known.
    std::vector<unsigned> sorted = {1, 2, 3};
    mEngine->GetSortedServerAtlasVec(sorted);
    EXPECT_TRUE(sorted.empty());
    SServerAtlasInfo info;
    info.mName = "unberuehrt";
    // A failed lookup must not touch the caller's record.
    EXPECT_FALSE(mEngine->GetAtlasInfo(100, info));
    EXPECT_EQ(info.mName, "unberuehrt");

    // The reply counts as invalid for want of a VERSION line, but its editions are stored. Codes
    // 10 and 40 share sort number 3, and code 20 has -1.
    ASSERT_FALSE(Parse(Atinf(3, 10) + Atinf(-1, 20) + Atinf(1, 30) + Atinf(3, 40) + Atinf(0, 50)));
    struct Case {
        const char *name;
        std::vector<unsigned> codes;
        std::vector<unsigned> sorted;
    };
    // In the first row the sort numbers are -1, 1, 3 and 0, which gives 50, 30, 10 and then 20,
    // since -1 goes behind all others. In the third row 40 and 10 both have 3, so 40, which comes
    // first in the input, is kept and 10 is dropped.
    const Case cases[] = {
        {"by sort number, -1 last", {20, 30, 10, 50}, {50, 30, 10, 20}},
        {"unknown codes dropped", {99, 30, 77}, {30}},
        {"first code of a sort number stays", {40, 10}, {40}},
        {"no known code", {1, 2}, {}},
        {"empty", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned> out = {123};
        mEngine->SortAtlasVec(c.codes, out);
        EXPECT_EQ(out, c.sorted);
        // Input and output may be the same vector. This breaks if the output is cleared before the
        // codes have been read.
        std::vector<unsigned> same = c.codes;
        mEngine->SortAtlasVec(same, same);
        EXPECT_EQ(same, c.sorted);
    }
    // With all five codes 10 wins over 40 for sort number 3, being both the earlier one in the
    // reply and the smaller code.
    mEngine->GetSortedServerAtlasVec(sorted);
    EXPECT_EQ(sorted, (std::vector<unsigned>{50, 30, 10, 20}));
}

namespace {

// Runs in a child process: the first InitUserPath of the process creates the folders.
[[noreturn]] void CheckFirstCreation(const std::string &home)
{
    QDir().mkpath(QString::fromStdString(home));
    // The mask turns the full mode 0777 into 0750, the mode checked on each folder below. It is
    // set after the home folder has been made and so does not affect that one.
    umask(027);
    setenv("HOME", home.c_str(), 1);
    // Drops earlier trace lines, so that the creation lines counted below come from this call.
    TraceRecorder::clear();
    CG3D_Engine *engine = new CG3D_Engine;
    const bool ok = engine->InitUserPath();
    const std::string base = home + "/.Velmora Ravave Online 4";
    // The names stand in the order of creation, which the trace check relies on. The nested folder
    // comes last because its parent must exist before it.
    const std::vector<std::string> names = {"settings", "cache", "files", "velmoramaps", "scenes", "temp",
                                            "cache/OsmCache"};
    // Each failed check adds 1 instead of ending the run, so the number printed at the end covers
    // them all.
    int failures = ok ? 0 : 1;
    failures += engine->mPaths.mBaseDir != base;
    failures += engine->mPaths.mSettingsDir != base + "/settings";
    failures += engine->GetSettingsDir() != base + "/settings";
    failures += engine->GetMapDir() != base + "/velmoramaps";
    failures += engine->mPaths.mOsmCacheDir != base + "/cache/OsmCache";
    // The keyword struct is needed because stat is also the name of a function.
    struct stat info {};
    for (const std::string &name : names) {
        const std::string folder = base + "/" + name;
        if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || (info.st_mode & 0777) != 0750) {
            fprintf(stderr, "folder %s wrong\n", folder.c_str());
            ++failures;
        }
    }
    // Creation order: the base folder first, then the others as listed.
    std::vector<std::string> created;
    for (const std::string &line : TraceRecorder::texts(TraceLine::Debug))
        if (line.rfind("Creating", 0) == 0)
            created.push_back(line);
    // Eight lines are the base folder and the seven names. The size is tested first, so created[0]
    // is read only when it exists.
    failures += created.size() != 8 || created[0] != "Creating Basedir: " + base;
    for (size_t i = 1; i < created.size() && i <= names.size(); ++i)
        failures += created[i] != "Creating file:" + base + "/" + names[i - 1];
    // A second call with another home only names the folders.
    const std::string other = home + "/other";
    // The paths follow HOME at each call, but folders are made just once per process: the new base
    // path must be named while its home folder must not appear on disk.
    setenv("HOME", other.c_str(), 1);
    engine->InitUserPath();
    failures += engine->mPaths.mBaseDir != other + "/.Velmora Ravave Online 4";
    failures += QFileInfo::exists(QString::fromStdString(other));
    // The parent matches this text against the child's error output, so its wording and the
    // expected string belong together.
    fprintf(stderr, "failures=%d\n", failures);
    std::exit(failures == 0 ? 0 : 1);
}

[[noreturn]] void CheckPortable(const std::string &work)
{
    QDir().mkpath(QString::fromStdString(work + "/daten"));
    QDir().mkpath(QString::fromStdString(work + "/LocalCache")); // shipped with a portable installation
    QFile marker(QString::fromStdString(work + "/daten/stickversion.txt"));
    marker.open(QIODevice::WriteOnly);
    marker.close();
    // The portable paths are relative, so the working directory has to be the installation folder.
    // Exit code 2 tells a failed preparation from a failed check.
    if (chdir(work.c_str()) != 0)
        std::exit(2);
    // Has to be set before InitUserPath, which then picks ./LocalCache, without the leading dot in
    // the folder name that the home variant has.
    GlobalStickVersion = QFileInfo::exists(QStringLiteral("daten/stickversion.txt")); // as the program's start does
    CG3D_Engine engine;
    engine.InitUserPath();
    const bool named = engine.mPaths.mBaseDir == "./LocalCache/Velmora Ravave Online 4";
    // Looking at the deepest folder also proves its parents.
    const bool made = QFileInfo(QStringLiteral("LocalCache/Velmora Ravave Online 4/cache/OsmCache")).isDir();
    fprintf(stderr, "named=%d made=%d\n", named, made);
    std::exit(named && made ? 0 : 1);
}

[[noreturn]] void CheckBlockedFolder(const std::string &home)
{
    setenv("HOME", home.c_str(), 1);
    const std::string base = home + "/.Velmora Ravave Online 4";
    QDir().mkpath(QString::fromStdString(base));
    QFile blocker(QString::fromStdString(base + "/cache")); // a file where a folder belongs
    blocker.open(QIODevice::WriteOnly);
    blocker.close();
    TraceRecorder::clear();
    CG3D_Engine engine;
    engine.InitUserPath();
    bool traced = false;
    // A file named "cache" makes its subfolder impossible, and that failure must show up in the
    // trace with the full path.
    for (const std::string &line : TraceRecorder::texts(TraceLine::Debug))
        traced = traced || line == "Creating failed:" + base + "/cache/OsmCache";
    // Both folders come after "cache" in the order of creation, so their existence shows that one
    // failure does not stop the rest.
    const bool rest = QFileInfo(QString::fromStdString(base + "/temp")).isDir()
        && QFileInfo(QString::fromStdString(base + "/scenes")).isDir();
    fprintf(stderr, "traced=%d rest=%d\n", traced, rest);
    std::exit(traced && rest ? 0 : 1);
}

} // namespace

TEST_F(EngineGl, UserFoldersAreCreatedOnTheFirstCallOfTheProcess)
{
    // The checks need a process in which InitUserPath has not run yet, and they change HOME, the
    // umask or the working directory, so each runs in a child of its own. The "threadsafe" style
    // starts the test program anew instead of merely forking it, which avoids inheriting a process
    // with running threads in an unknown state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string root = mDir.path().toStdString();
    EXPECT_EXIT(CheckFirstCreation(root + "/home"), testing::ExitedWithCode(0), "failures=0");
    EXPECT_EXIT(CheckPortable(root + "/portable"), testing::ExitedWithCode(0), "named=1 made=1");
    EXPECT_EXIT(CheckBlockedFolder(root + "/blocked"), testing::ExitedWithCode(0), "traced=1 rest=1");
}

namespace {

// The inverse of a rigid motion given in OpenGL's column order.
void InvertRigid(const double *m, double *inv)
{
    // The inverse of a rotation is its transpose. This holds just for rigid motions; a matrix with
    // scaling would give a wrong result.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            inv[c * 4 + r] = m[r * 4 + c];
    // The new translation is the negative of the inverted rotation applied to the old one, so the
    // rotation part has to be filled in first.
    for (int r = 0; r < 3; ++r)
        inv[12 + r] = -(inv[r] * m[12] + inv[4 + r] * m[13] + inv[8 + r] * m[14]);
    inv[3] = inv[7] = inv[11] = 0;
    inv[15] = 1;
}

// The clip plane (0, 0, -1, 0) given in the frame `m` (column order), in eye coordinates.
std::vector<double> EyePlane(const double *m)
{
    // OpenGL carries a plane into eye space by multiplying it as a row with the inverse matrix.
    // For a frame that is merely moved by -60 along z, inv[14] is 60 and the result is (0, 0, -1,
    // -60), which points with z up to -60 satisfy.
    double inv[16];
    InvertRigid(m, inv);
    const double p[4] = {0, 0, -1, 0};
    std::vector<double> eye(4);
    for (int j = 0; j < 4; ++j)
        eye[size_t(j)] = p[0] * inv[j * 4] + p[1] * inv[j * 4 + 1] + p[2] * inv[j * 4 + 2] + p[3] * inv[j * 4 + 3];
    return eye;
}

} // namespace

TEST_F(EngineGl, ClippingPlaneLiesInTheCameraFrameAndKeepsTheMatrix)
{
    // The camera frame: turned by 30 degrees about y, pulled back by 60.
    const double a = 30 * M_PI / 180;
    const double frame[16] = {std::cos(a), 0, -std::sin(a), 0, 0, 1, 0, 0, std::sin(a), 0, std::cos(a), 0, 0, 0, -60, 1};
    std::copy(frame, frame + 16, mEngine->mCameraFrame);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The current matrix is deliberately unlike the camera frame, so a plane placed with the wrong
    // one would fail, and so would a matrix left changed.
    glRotated(12, 1, 0, 0);
    double before[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, before);

    struct Case {
        int level;
        bool shifted;
        double shift;
    };
    // With the shift the plane moves by -12 at level 0 and by -15 at the higher levels tried here;
    // without it the level makes no difference.
    for (const Case &c : {Case{0, true, -12}, Case{1, true, -15}, Case{5, true, -15}, Case{0, false, 0}, Case{3, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " shifted " << c.shifted);
        mEngine->mLevel = c.level;
        glDisable(GL_CLIP_PLANE0);
        mEngine->ActivateClippingPlane(true, c.shifted);
        EXPECT_TRUE(glIsEnabled(GL_CLIP_PLANE0));
        double moved[16];
        std::copy(frame, frame + 16, moved);
        // The shift runs along the frame's own z axis, its third column, and not along the eye's.
        // At 30 degrees, -12 moves the origin by -6 in x and by about -10.39 in z.
        for (int r = 0; r < 3; ++r)
            moved[12 + r] += frame[8 + r] * c.shift;
        // The fourth value is about -51.96 without a shift, which is -60 times cos 30, and about
        // -63.96 with the shift of level 0.
        const std::vector<double> expected = EyePlane(moved);
        double plane[4];
        glGetClipPlane(GL_CLIP_PLANE0, plane);
        for (int i = 0; i < 4; ++i) // OpenGL keeps the plane in single precision
            EXPECT_NEAR(plane[i], expected[size_t(i)], 1e-6 * std::max(1.0, std::fabs(expected[size_t(i)]))) << i;
        double after[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, after);
        // Exact equality asks for a restored matrix; undoing the steps by calculation could leave
        // rounding errors.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(after[i], before[i]);
        // The matrix mode is global GL state too, and later matrix calls would go to the wrong
        // stack if it changed.
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
    }
    mEngine->ActivateClippingPlane(false, true);
    EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE0));
}

TEST_F(EngineGl, MatrixSnapshotCopiesModelviewProjectionAndViewport)
{
    // Four different numbers make a swapped origin or size visible.
    glViewport(3, 4, 50, 60);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 2, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(1, 2, -30);
    // Nothing changes the GL state between the snapshot and the queries below, so the copies must
    // agree exactly.
    mEngine->GetMatrices();
    double m[16], p[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(mEngine->mModelview[i], m[i]);
        EXPECT_EQ(mEngine->mProjection[i], p[i]);
    }
    EXPECT_EQ(mEngine->mViewport[0], 3);
    EXPECT_EQ(mEngine->mViewport[1], 4);
    EXPECT_EQ(mEngine->mViewport[2], 50);
    EXPECT_EQ(mEngine->mViewport[3], 60);
}
