// Atlas maps on the globe: the four document slots and their blending by phase, map-cache
// documents, the segment lists of a map with their package on disk, the segments, and the
// rectangles that tell which maps cover a point.
#include "CG3D_Engine.h"
#include "CG3D_VelmoraMap.h"
#include "CGL_DocumentPatch.h"
#include "CMapContainer.h"
#include "EncodedImage.h"
#include "GlTestContext.h"
#include "GlobalBoxes.h"
#include "GlobalPolygonTest.h"
#include "MapCacheMessage.h"
#include "RavaveViewFlags.h"
#include "TraceRecorder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Weights = std::vector<std::pair<int, float>>;

QByteArray Jpeg(const QColor &colour)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    return EncodedImage(image, "JPEG", 95);
}

// An "MSEG" segment of a box in degrees with a JPEG and neither mask nor relief.
QByteArray Mseg(double north, double south, double east, double west, const QColor &colour = QColor(200, 40, 40))
{
    const QByteArray jpeg = Jpeg(colour);
    // Fields that are not set below stay 0, which is how the segment says that it has no mask and
    // no relief.
    QByteArray bytes(120, '\0');
    std::memcpy(bytes.data(), "MSEG", 4);
    PutInt(bytes, 4, 112);
    PutInt(bytes, 8, 1);
    PutDouble(bytes, 16, north);
    PutDouble(bytes, 24, south);
    PutDouble(bytes, 32, east);
    PutDouble(bytes, 40, west);
    // The JPEG starts directly behind the 120 header bytes, so its offset equals the header size.
    PutInt(bytes, 72, 120);
    PutInt(bytes, 76, jpeg.size());
    PutInt(bytes, 96, 2);
    PutInt(bytes, 100, 5);
    return bytes + jpeg;
}

class DocMapsGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        ASSERT_TRUE(mDir.isValid());
        QDir(mDir.path()).mkpath(QStringLiteral("maps"));
        QDir(mDir.path()).mkpath(QStringLiteral("temp"));
        QDir(mDir.path()).mkpath(QStringLiteral("cache"));
        // The folders are made first because the engine's paths and the cache are pointed at them
        // right afterwards.
        mEngine = std::make_unique<CG3D_Engine>();
        mEngine->mPaths.mVelmoraMapsDir = Path("maps");
        mEngine->mPaths.mTemp = Path("temp");
        ASSERT_TRUE(mEngine->GetDocumentInfo()->InitCache(Path("cache").c_str()));
        // The map rectangles are shared by all engines and would otherwise carry over from one
        // test to the next. TearDown clears them again for the same reason.
        CG3D_Engine::ClearMapInfoVec();
        TraceRecorder::clear();
        // Message boxes are collected as text instead of being shown. The runner holds a pointer
        // to this fixture, so TearDown has to take it out before the fixture goes away.
        GlobalSetBoxRunner([this](const SBoxRequest &request) {
            mBoxes.push_back(request.text.toStdString());
            return 0;
        });
    }
    void TearDown() override
    {
        GlobalSetBoxRunner(nullptr);
        mEngine.reset();
        CG3D_Engine::ClearMapInfoVec();
        GlTestContext::TearDown();
    }
    std::string Path(const char *name) const { return mDir.filePath(QLatin1String(name)).toStdString(); }
    size_t Patches(int slot) const { return mEngine->mVelmoraMap[slot]->mPatches.size(); }
    // The result tells whether the list's date differs from that of the stored one, in which case
    // the stored segments are thrown away. The file names are only handed out when the caller
    // wants them.
    bool ParseList(const std::string &map, const std::string &text, std::deque<std::string> *files = nullptr)
    {
        std::deque<std::string> ignored;
        return mEngine->ParseSeglist(map, text.data(), unsigned(text.size()), files ? files : &ignored);
    }
    void AddInfo(const SMapInfoFile &map, const std::string &text)
    {
        mEngine->AddToSegInfo(map, text.data(), unsigned(text.size()));
    }
    // Without a flight the step count of a fresh engine is negative.
    bool Flying() const { return mEngine->mFly.mSteps >= 0; }

    QTemporaryDir mDir;
    std::unique_ptr<CG3D_Engine> mEngine;
    std::vector<std::string> mBoxes;
};

TEST(DocMaps, PhaseWeightsBlendTheUsedSlots)
{
    struct Case {
        int n;
        float p;
        Weights expected;
    };
    // n is the highest used slot and p runs from 0 to 1 across all of them, so at most two
    // neighbours share the weight. With n = 2 and p = 0.25 half of the way from slot 0 to slot 1
    // is done; p = 0.5 already belongs to the next pair. With n = 3 the bounds are 0.33 and 0.66:
    // p = 0.5 gives slot 2 (0.5 - 0.33) * 3 = 0.51. An n outside 0 to 3 gives no weights.
    const Case cases[] = {
        {0, 0.7f, {{0, 1.0f}}},
        {1, 0.25f, {{0, 0.75f}, {1, 0.25f}}},
        {2, 0.25f, {{0, 0.5f}, {1, 0.5f}}},
        {2, 0.5f, {{1, 1.0f}, {2, 0.0f}}},
        {3, 0.3f, {{0, 1.0f - 0.9f}, {1, 0.9f}}},
        {3, 0.5f, {{1, 1.0f - (0.5f - 0.33f) * 3.0f}, {2, (0.5f - 0.33f) * 3.0f}}},
        {3, 1.0f, {{2, 1.0f - (1.0f - 0.66f) * 3.0f}, {3, (1.0f - 0.66f) * 3.0f}}},
        {4, 0.5f, {}},
        {-1, 0.5f, {}},
    };
    for (const Case &c : cases) {
        const Weights got = CG3D_Engine::DocumentPhaseWeights(c.n, c.p);
        ASSERT_EQ(got.size(), c.expected.size()) << c.n << " " << c.p;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].first, c.expected[i].first) << c.n << " " << c.p;
            EXPECT_NEAR(got[i].second, c.expected[i].second, 1e-6) << c.n << " " << c.p;
        }
    }
    // Single-precision bounds: the last step overshoots.
    const Weights end = CG3D_Engine::DocumentPhaseWeights(3, 1.0f);
    // (1 - 0.66) * 3 is 1.02, which leaves -0.02 for the slot before. The two still add up to 1.
    EXPECT_NEAR(end[0].second, -0.02f, 1e-5);
    EXPECT_NEAR(end[1].second, 1.02f, 1e-5);
}

TEST_F(DocMapsGl, SlotsTransparencyAndDrawing)
{
    mEngine->SetActDocument(3);
    mEngine->SetActDocument(2);
    // The maximum keeps the highest slot that was selected, and going back to slot 2 does not
    // lower it.
    EXPECT_EQ(mEngine->mMaxVelmoraMap, 3);
    EXPECT_EQ(mEngine->ActDocument(), 2);
    for (const int bad : {4, -1}) {
        mEngine->SetActDocument(bad);
        EXPECT_EQ(mEngine->ActDocument(), 2) << bad;
        EXPECT_EQ(mEngine->mMaxVelmoraMap, 3) << bad;
    }
    // Each of the two refused slot numbers leaves one debug line.
    EXPECT_EQ(TraceRecorder::texts(TraceLine::Debug).size(), 2u);

    // The value is limited to 0 to 1 and goes to all four slots, while reading it back below asks
    // only the active one.
    mEngine->SetDocumentTransparency(1.5f);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(mEngine->mVelmoraMap[slot]->mTransparency, 1.0f);
    mEngine->SetDocumentTransparency(-0.2f);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(mEngine->mVelmoraMap[slot]->mTransparency, 0.0f);
    mEngine->mVelmoraMap[2]->SetTransparency(0.4f);
    EXPECT_FLOAT_EQ(mEngine->GetDocumentTransparency(), 0.4f);
    mEngine->ResetActDocument();
    EXPECT_EQ(mEngine->ActDocument(), 0);

    // Drawing sets the slots' weights by the phase and leaves the polygon test clear.
    mEngine->SetDocumentTransparency(1.0f);
    // The weights 0.1 and 0.9 come from 0.3 * 3, so slot 3 still counts as the highest one in use:
    // ResetActDocument changes the active slot but not the maximum.
    mEngine->SetDocumentPhase(0.3f);
    SetGlobalPolygonTest(true);
    mEngine->DrawDocumentMaps();
    EXPECT_FALSE(GlobalPolygonTest());
    EXPECT_NEAR(mEngine->mVelmoraMap[0]->mPhaseFactor, 0.1f, 1e-6);
    EXPECT_NEAR(mEngine->mVelmoraMap[1]->mPhaseFactor, 0.9f, 1e-6);
    // The first argument is the lower slot of the pair; it gets 1 - 0.25 and its neighbour 0.25.
    mEngine->DrawPhases(1, 0.25f);
    EXPECT_FLOAT_EQ(mEngine->mVelmoraMap[1]->mPhaseFactor, 0.75f);
    EXPECT_FLOAT_EQ(mEngine->mVelmoraMap[2]->mPhaseFactor, 0.25f);

    // Clearing empties the used slots and starts again at slot 0.
    for (int slot = 0; slot < 4; ++slot) {
        mEngine->SetActDocument(slot);
        mEngine->mVelmoraMap[slot]->AddPatch(new CGL_DocumentPatch);
    }
    mEngine->mMapSegmentNames[1].push_back("a");
    mEngine->ClearDocumentMaps();
    EXPECT_EQ(mEngine->ActDocument(), 0);
    EXPECT_EQ(mEngine->mMaxVelmoraMap, 0);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(Patches(slot), 0u) << slot;
    // The segment names outlive the clearing of the patches and have a call of their own to drop
    // them; RecreateMapSegments works from these names.
    EXPECT_EQ(mEngine->mMapSegmentNames[1].size(), 1u);
    mEngine->ClearMapSegmentNames();
    EXPECT_TRUE(mEngine->mMapSegmentNames[1].empty());
}

TEST_F(DocMapsGl, MapCacheDocumentsBecomePatches)
{
    const QByteArray jpeg = Jpeg(QColor(20, 160, 60));
    const QByteArray message = DmapMessage(14, jpeg);
    const int index = mEngine->MapcacheSaveMessage("karte1", message.constData(), message.size());
    ASSERT_GE(index, 0);
    EXPECT_EQ(mEngine->MapCacheIndex("karte1"), index);
    int size = 0;
    // GetMapcacheFile hands over an array that the caller must delete.
    std::unique_ptr<char[]> stored(mEngine->GetMapcacheFile(index, &size));
    ASSERT_TRUE(stored);
    // The first 8 bytes are the message head and are not stored.
    EXPECT_EQ(QByteArray(stored.get(), size), message.mid(8));
    mEngine->SetActDocument(1);
    mEngine->CreateDocumentPatch(index);
    ASSERT_EQ(Patches(1), 1u);
    const CGL_DocumentPatch *patch = mEngine->mVelmoraMap[1]->mPatches[0];
    EXPECT_TRUE(patch->mCreated);
    // The box is kept in radians: 55 degrees are about 0.96.
    EXPECT_NEAR(patch->mBox.mNorth, 55.0 / 57.29577951308232, 1e-9);
    EXPECT_TRUE(mBoxes.empty());

    // Another message type: an error box and nothing stored; too short counts as another type.
    const QByteArray other = DmapMessage(7, jpeg);
    EXPECT_EQ(mEngine->MapcacheSaveMessage("karte2", other.constData(), other.size()), -1);
    ASSERT_EQ(mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes[0], "Datei karte2 kann nicht empfangen werden Msg=7");
    EXPECT_EQ(mEngine->MapCacheIndex("karte2"), -1);
    // The byte for type 14 is there, but 6 bytes are less than the 8-byte head.
    EXPECT_EQ(mEngine->MapcacheSaveMessage("karte3", "IMSG\x0e\0", 6), -1);
    EXPECT_EQ(mEngine->MapCacheIndex("karte3"), -1);

    // No patch for a missing index or a document of another kind; undecodable mask and
    // relief leave a patch without them.
    mEngine->CreateDocumentPatch(99);
    // The message type is the accepted 14 here; it is the kind of the document inside that keeps
    // it from becoming a patch.
    const QByteArray notDmap = DmapMessage(14, jpeg, QByteArray(), QByteArray(), "XMAP");
    mEngine->CreateDocumentPatch(mEngine->MapcacheSaveMessage("x", notDmap.constData(), notDmap.size()));
    EXPECT_EQ(Patches(1), 1u);
    const QByteArray broken = DmapMessage(14, jpeg, QByteArray(40, 'm'), QByteArray(30, 'r'));
    mEngine->CreateDocumentPatch(mEngine->MapcacheSaveMessage("b", broken.constData(), broken.size()));
    EXPECT_EQ(Patches(1), 2u);
}

TEST_F(DocMapsGl, SegmentListsAreStoredAndDatedPerMap)
{
    mEngine->ClrFlag(EG3D_FLAG_FLYTOMAP);
    EXPECT_FALSE(ParseList("570210_059_6a", ""));
    EXPECT_FALSE(QDir(QString::fromStdString(Path("maps/570210"))).exists()) << "an empty answer touches nothing";

    // DATE may stand between the FILE lines: seg_c comes after it and is still listed.
    const std::string list = "FILE\tseg_a\nFILE\tseg_b\nDATE\t20240101\nFILE\tseg_c\n";
    std::deque<std::string> files;
    EXPECT_TRUE(ParseList("570210_059_6a", list, &files)) << "first list: old date 0";
    EXPECT_EQ(files, (std::deque<std::string>{"seg_a", "seg_b", "seg_c"}));
    // The part of the map name before the first "_" is the atlas code. It names the outer folder,
    // and the full map name is used for the inner folder and the files in it.
    const std::string listFile = Path("maps/570210/570210_059_6a/570210_059_6a.txt");
    EXPECT_EQ(CG3D_Engine::GetSegmentListDate(listFile), 20240101);
    EXPECT_EQ(mEngine->GetMapFilename(".idx"), Path("maps") + "/570210/570210_059_6a/570210_059_6a.idx");
    EXPECT_EQ(mEngine->GetMapExtraFilename("legende.png"), Path("maps") + "/570210/570210_059_6a/legende.png");
    EXPECT_EQ(mEngine->KmzAtlas(), "570210");

    // Segments arrive and are stored; the same list again keeps them and draws them from disk.
    mEngine->SetActDocument(0);
    // seg_c is left out on purpose, so that the test of the list below has one segment to report
    // as missing.
    for (const char *name : {"seg_a", "seg_b"})
        EXPECT_TRUE(mEngine->ParseMapSegment(Mseg(55, 47, 15, 5).constData(), unsigned(Mseg(55, 47, 15, 5).size()), name));
    EXPECT_EQ(Patches(0), 2u);
    EXPECT_FALSE(ParseList("570210_059_6a", list));
    mEngine->SetActDocument(0);
    std::deque<std::string> missing;
    // The flag is cleared first, so finding it set afterwards shows that TestSeglist asked for the
    // redraw.
    mEngine->ClrFlag(EG3D_FLAG_REDRAW);
    mEngine->TestSeglist({"seg_a", "seg_b", "seg_c"}, &missing);
    EXPECT_EQ(missing, std::deque<std::string>{"seg_c"});
    // Two patches and not four: those made on arrival are gone and both segments were drawn again
    // from the package.
    EXPECT_EQ(Patches(0), 2u);
    EXPECT_TRUE(mEngine->GetFlag(EG3D_FLAG_REDRAW));
    // The slot remembers the whole list, including the segment that is still missing, so that a
    // later rebuild can include it.
    EXPECT_EQ(mEngine->mMapSegmentNames[0], (std::vector<std::string>{"seg_a", "seg_b", "seg_c"}));

    // A new date throws the stored segments away; a list without DATE has date 1.
    EXPECT_TRUE(ParseList("570210_059_6a", "FILE\tseg_a\n"));
    missing.clear();
    mEngine->SetActDocument(0);
    mEngine->TestSeglist({"seg_a"}, &missing);
    EXPECT_EQ(missing, std::deque<std::string>{"seg_a"});
    EXPECT_EQ(CG3D_Engine::GetSegmentListDate(listFile), 0) << "no DATE line";
    // A stored list without DATE reads as date 0, so the list after it always resets.
    EXPECT_TRUE(ParseList("570210_059_6a", "FILE\tseg_a\nDATE\t1\n"));
    EXPECT_FALSE(ParseList("570210_059_6a", "FILE\tseg_a\nDATE\t1\n"));
    EXPECT_EQ(CG3D_Engine::GetSegmentListDate(Path("maps/none.txt")), 0);

    // Names that would leave the map-files folder are refused.
    for (const char *name : {"../x", "/x", "..", "a/b_c"}) {
        EXPECT_FALSE(ParseList(name, list)) << name;
        // A refused name must not become the current map either.
        EXPECT_EQ(mEngine->KmzMap(), "570210_059_6a") << name;
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("x"))));
    // A name without "_" keeps the atlas code.
    ParseList("karte", list);
    EXPECT_EQ(mEngine->KmzAtlas(), "570210");
    std::string code = "?";
    EXPECT_FALSE(CG3D_Engine::GetAtlasCode("karte", &code));
    // Without a "_" there is no code to return, and the caller's string stays as it was.
    EXPECT_EQ(code, "?");
}

TEST_F(DocMapsGl, ANewMapFliesToItsPointOrRegion)
{
    struct Case {
        const char *name;
        std::string list;
        bool flyFlag, reliefFlag, flies;
        double lon, lat;
    };
    // REGION gives east, north, west and south, and the flight goes to the middle: (20 + 10) / 2 =
    // 15 and (50 + 40) / 2 = 45. FLYTO gives longitude, latitude and distance and wins over
    // REGION. A REGION with three values is ignored, and a set relief flag or a cleared fly flag
    // prevents the flight.
    const Case cases[] = {
        {"region", "REGION\t20\t50\t10\t40\n", true, false, true, 15, 45},
        {"both", "REGION\t20\t50\t10\t40\nFLYTO\t8.5\t47.2\t900\n", true, false, true, 8.5, 47.2},
        {"short region", "REGION\t20\t50\t10\n", true, false, false, 0, 0},
        {"relief changed", "FLYTO\t8.5\t47.2\t900\n", true, true, false, 0, 0},
        {"no fly flag", "FLYTO\t8.5\t47.2\t900\n", false, false, false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case keeps the flight and the current map of the case before out
        // of it. The list on disk remains, but without a DATE line it counts as new each time.
        mEngine = std::make_unique<CG3D_Engine>();
        mEngine->mPaths.mVelmoraMapsDir = Path("maps");
        mEngine->SetFlag(EG3D_FLAG_FLYTOMAP, c.flyFlag);
        mEngine->SetFlag(EG3D_FLAG_RELIEFSCALE, c.reliefFlag);
        ParseList("570210_1_1", c.list + "FILE\ts\n");
        EXPECT_EQ(Flying(), c.flies);
        if (c.flies) {
            EXPECT_NEAR(mEngine->mFly.mTargetLong, c.lon, 1e-9);
            EXPECT_NEAR(mEngine->mFly.mTargetLati, c.lat, 1e-9);
        }
        // The cleared flag holds back a single flight: reading the list sets it again for the next
        // map.
        EXPECT_TRUE(mEngine->GetFlag(EG3D_FLAG_FLYTOMAP));
    }
}

TEST_F(DocMapsGl, SegmentsAndTheirRebuild)
{
    mEngine->ClrFlag(EG3D_FLAG_FLYTOMAP);
    ParseList("570310_012_01", "FILE\ta\nFILE\tb\nDATE\t5\n");
    mEngine->SetActDocument(0);
    const QByteArray a = Mseg(55, 47, 15, 5);
    EXPECT_TRUE(mEngine->ParseMapSegment(a.constData(), unsigned(a.size()), "a"));
    EXPECT_FALSE(mEngine->ParseMapSegment("", 0, "b")) << "an aborted request";
    // Bytes that do not start as a segment, such as an error page, are refused. Nothing is stored
    // for b, as the list test below confirms.
    EXPECT_FALSE(mEngine->ParseMapSegment("<html>", 6, "b"));
    EXPECT_EQ(Patches(0), 1u);
    std::deque<std::string> missing;
    mEngine->TestSeglist({"a", "b"}, &missing);
    EXPECT_EQ(missing, std::deque<std::string>{"b"});

    // A second variant in slot 1; the rebuild makes both again and keeps the active slot.
    mEngine->SetActDocument(1);
    const QByteArray b = Mseg(50, 45, 12, 6);
    mEngine->ParseMapSegment(b.constData(), unsigned(b.size()), "b");
    // The names are listed in another order than the segments were stored, so the rebuild has to
    // find each segment by its name.
    mEngine->mMapSegmentNames[1] = {"b", "a"};
    mEngine->SetActDocument(2);
    mEngine->ResetActDocument();
    mEngine->SetActDocument(1);
    // Slot 1 must be empty at this point, so that the two patches counted after the rebuild can
    // only come from the stored package.
    ASSERT_EQ(Patches(1), 0u);
    mEngine->mMapSegmentNames[1] = {"b", "a"};
    mEngine->RecreateMapSegments();
    EXPECT_EQ(Patches(0), 2u) << "slot 0 lists a and b, and b is stored by now";
    EXPECT_EQ(Patches(1), 2u);
    EXPECT_EQ(Patches(2), 0u);
    EXPECT_EQ(mEngine->ActDocument(), 1);

    // A segment is read at its offset in the package's data file.
    EXPECT_TRUE(mEngine->CreateMapSegment(mEngine->GetMapFilename(".dat"), 0));
    // Offset 7 lies inside the first segment, where no segment begins, so nothing can be made from
    // it.
    EXPECT_FALSE(mEngine->CreateMapSegment(mEngine->GetMapFilename(".dat"), 7));
    EXPECT_FALSE(mEngine->CreateMapSegment(Path("none.dat"), 0));
}

TEST_F(DocMapsGl, MapRectanglesAtAPoint)
{
    SMapInfoFile map;
    map.mTheme = "Physische Karten";
    map.mTitle = "Deutschland";
    map.mKmzFile = "570310_012_01.txt";
    // Each REGION line becomes an entry of its own with a copy of the map's title, theme and file;
    // the FILE line between them adds nothing.
    AddInfo(map, "REGION\t20\t50\t10\t40\nFILE\tx\nREGION\t30\t10\t-30\t-10\n");
    ASSERT_EQ(GlobalMapInfoVec().size(), 2u);
    const SMapInfoFile &first = GlobalMapInfoVec()[0];
    EXPECT_EQ(first.mTitle, "Deutschland");
    EXPECT_EQ(first.mTheme, "Physische Karten");
    EXPECT_EQ(first.mKmzFile, "570310_012_01.txt");
    EXPECT_EQ(first.mNorth, 50);
    EXPECT_EQ(first.mSouth, 40);
    EXPECT_EQ(first.mEast, 20);
    EXPECT_EQ(first.mWest, 10);
    SMapInfoFile bad = map;
    // The name check also applies here, so the list stays at two entries.
    bad.mKmzFile = "../evil";
    AddInfo(bad, "REGION\t20\t50\t10\t40\n");
    EXPECT_EQ(GlobalMapInfoVec().size(), 2u);

    SMapInfoFile world = map;
    world.mKmzFile = "welt.txt";
    AddInfo(world, "REGION\t180\t90\t-180\t-90\n");
    struct Case {
        double km, lon, lat;
        std::vector<std::string> files;
    };
    // The distance decides which rectangles are offered: the whole-world map appears at 12000 but
    // not at 5000, and the smaller ones the other way round. A point must lie strictly inside, so
    // longitude 10 on the western edge finds nothing. The point 0, 0 is covered by the second
    // region only.
    const Case cases[] = {
        {5000, 15, 45, {"570310_012_01.txt"}},
        {5000, 10, 45, {}},   // on the border
        {5000, 0, 0, {"570310_012_01.txt"}},
        {12000, 15, 45, {"welt.txt"}},
        {12000, 0, 0, {"welt.txt"}},
    };
    for (const Case &c : cases) {
        mEngine->mAbstandErde = c.km;
        std::vector<SMapInfoFile *> found;
        mEngine->InsideMapinfo(c.lon, c.lat, &found);
        std::vector<std::string> files;
        for (const SMapInfoFile *f : found)
            files.push_back(f->mKmzFile);
        EXPECT_EQ(files, c.files) << c.km << " " << c.lon << " " << c.lat;
    }
    CG3D_Engine::ClearMapInfoVec();
    EXPECT_TRUE(GlobalMapInfoVec().empty());
}

} // namespace
