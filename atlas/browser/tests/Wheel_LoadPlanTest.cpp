// Which list entry the cover-flow ring loads into which frame: cyclic and short lists,
// the first filling, jumps, the entries loaded ahead, and loads that are skipped.
#include "WheelLoadPlan.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Frames that only remember what was loaded into them; each load counts as a decode.
class RecordingFrames : public WheelFrameSlots
{
public:
    struct SLoad {
        int slot;
        int index;
        std::string path;
        std::string id;
    };

    // No list entry has index -1, so the first filling of a long list is never mistaken for one
    // already held.
    RecordingFrames() : mIndex(WheelSlots::kFrameCount, -1) {}

    int FileIndex(int slot) const override { return mIndex[size_t(slot)]; }
    void Load(int slot, int index, const std::string &path, const std::string &id) override
    {
        // FileIndex() answers from here, and the plan's check for an entry already held depends on
        // it, so each load has to be noted.
        mIndex[size_t(slot)] = index;
        mLoads.push_back({slot, index, path, id});
    }

    std::vector<int> mIndex;
    // Kept in call order, which the tests read as the loading order. They clear it after the first
    // filling to see only what a later call loads.
    std::vector<SLoad> mLoads;
};

class WheelLoadPlanTest : public ::testing::Test
{
protected:
    // Names and ids carry the entry's number, so a wrong entry shows up in the path and the id as
    // well as in the index.
    void Fill(int n)
    {
        for (int i = 0; i < n; ++i)
            mPlan.AddFile("T_" + std::to_string(i) + ".ialpha", "id" + std::to_string(i));
    }

    WheelSlots mRing;
    std::string mFolder = "theme";
    // Members are initialised in the order they are declared, so the ring and the folder must stay
    // above the plan that is built from them.
    WheelLoadPlan mPlan{mRing, mFolder};
    RecordingFrames mFrames;
};

TEST_F(WheelLoadPlanTest, LongListsAreCyclic)
{
    Fill(40);
    // The indexes reach at most nine past either end, as far as half a ring can. With 40 entries,
    // 48 gives 48 - 40 = 8 and -9 gives 40 - 9 = 31.
    const struct {
        int index, result;
    } cases[] = {{-1, 39}, {40, 0}, {0, 0}, {39, 39}, {-9, 31}, {48, 8}};
    for (const auto &c : cases) {
        std::string path, id;
        EXPECT_EQ(mPlan.GetFilelistName(c.index, &path, &id), c.result) << c.index;
        EXPECT_EQ(path, "T_" + std::to_string(c.result) + ".ialpha");
        EXPECT_EQ(id, "id" + std::to_string(c.result));
    }
}

TEST_F(WheelLoadPlanTest, ShortListsArePaddedWithThePlaceholder)
{
    Fill(5);
    // None of these may wrap: taken cyclically in a list of five, 17 would give entry 2 and -1
    // would give entry 4.
    for (int index : {5, 6, 17, -1, -2}) {
        std::string path;
        // Preset so that the test sees the placeholder leaving the caller's id alone. A caller
        // that wants an empty id must pass in an empty string.
        std::string id = "unchanged";
        EXPECT_EQ(mPlan.GetFilelistName(index, &path, &id), WheelLoadPlan::kPlaceholder) << index;
        EXPECT_EQ(path, "theme/platzhalter_thumbnail.jpg");
        EXPECT_EQ(id, "unchanged");
    }
    std::string path, id;
    EXPECT_EQ(mPlan.GetFilelistName(4, &path, &id), 4);
    EXPECT_EQ(id, "id4");
    // The folder is read when asked, so a later change of it counts.
    mFolder = "other";
    EXPECT_EQ(mPlan.GetFilelistName(7, &path, &id), WheelLoadPlan::kPlaceholder);
    EXPECT_EQ(path, "other/platzhalter_thumbnail.jpg");
}

TEST_F(WheelLoadPlanTest, FirstFillingLoadsOutwardFromTheFront)
{
    Fill(40);
    mPlan.LoadAll(mFrames);
    // Pairs of slot and entry. The front comes first, then one frame on each side by turns: slot
    // 18 - k holds entry 40 - k, so slot 17 gets 39 and the last one, slot 9, gets 31.
    const std::vector<std::pair<int, int>> expected = {{0, 0},   {17, 39}, {1, 1},   {16, 38}, {2, 2},   {15, 37},
                                                       {3, 3},   {14, 36}, {4, 4},   {13, 35}, {5, 5},   {12, 34},
                                                       {6, 6},   {11, 33}, {7, 7},   {10, 32}, {8, 8},   {9, 31}};
    // Stops the test here on a wrong count, because the loop below indexes the recorded loads.
    ASSERT_EQ(mFrames.mLoads.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(mFrames.mLoads[i].slot, expected[i].first) << i;
        EXPECT_EQ(mFrames.mLoads[i].index, expected[i].second) << i;
        EXPECT_EQ(mFrames.mLoads[i].id, "id" + std::to_string(expected[i].second));
    }
}

TEST_F(WheelLoadPlanTest, FirstFillingOfAShortListGivesPlaceholdersWithEmptyIds)
{
    Fill(5);
    mPlan.LoadAll(mFrames);
    // Five real entries and 13 placeholders: a frame without an entry is still loaded.
    ASSERT_EQ(mFrames.mLoads.size(), 18u);
    for (const auto &load : mFrames.mLoads) {
        if (load.slot < 5) {
            EXPECT_EQ(load.index, load.slot);
        } else {
            EXPECT_EQ(load.index, WheelLoadPlan::kPlaceholder) << load.slot;
            EXPECT_EQ(load.path, "theme/platzhalter_thumbnail.jpg");
            // GetFilelistName() does not write the id for a placeholder, so an id left over from
            // the frame loaded before would show here.
            EXPECT_EQ(load.id, "");
        }
    }
}

TEST_F(WheelLoadPlanTest, JumpPutsTheEntryInFrontWithItsNeighboursAround)
{
    Fill(40);
    mPlan.LoadAll(mFrames);
    mFrames.mLoads.clear();
    const int front = 3;
    mPlan.JumpTo(mFrames, front, 25);
    EXPECT_EQ(mFrames.FileIndex(front), 25);
    std::set<int> held;
    // The 18 offsets reach each slot once. With slot 3 in front, k = -9 is slot -6, wrapped to 12,
    // and holds entry 16; k = 8 is slot 11 and holds 33.
    for (int k = -9; k <= 8; ++k) {
        EXPECT_EQ(mFrames.FileIndex(mRing.Wrap(front + k)), 25 + k) << k;
        held.insert(mFrames.FileIndex(mRing.Wrap(front + k)));
    }
    EXPECT_EQ(*held.begin(), 16);
    EXPECT_EQ(*held.rbegin(), 33);
    // The front is loaded before its neighbours. Slot 3 held entry 3 until now, so its load is not
    // skipped.
    EXPECT_EQ(mFrames.mLoads.front().slot, front);
}

TEST_F(WheelLoadPlanTest, FrameHoldingTheIndexIsNotLoadedAgain)
{
    Fill(40);
    // Set directly, not through Load(), so that the record of loads stays empty.
    mFrames.mIndex[4] = 12;
    mPlan.LoadFrame(mFrames, 4, 12);
    mPlan.LoadFrame(mFrames, 22, 52); // slot 4 again, index 12 again after wrapping
    EXPECT_TRUE(mFrames.mLoads.empty());
    mPlan.LoadFrame(mFrames, 4, 13);
    EXPECT_EQ(mFrames.mLoads.size(), 1u);
}

TEST_F(WheelLoadPlanTest, EntriesAheadAreLoadedInTheDirectionOfTravel)
{
    Fill(40);
    mPlan.LoadAll(mFrames);
    // Both directions run on the same frames. Slot 14 is nine steps from slot 5 either way, so the
    // second case must replace the entry 29 left there by the first with entry 11.
    const struct {
        bool towardsHigher;
        int step;
    } cases[] = {{true, +1}, {false, -1}};
    for (const auto &c : cases) {
        mFrames.mLoads.clear();
        // Slot 5 stands in front holding entry 20.
        mPlan.LoadAhead(mFrames, 5, 20, c.towardsHigher);
        EXPECT_EQ(mFrames.mLoads.size(), 9u);
        for (int k = 1; k <= 9; ++k)
            EXPECT_EQ(mFrames.FileIndex(mRing.Wrap(5 + c.step * k)), 20 + c.step * k) << k;
        // Loaded once, nothing more to do.
        mFrames.mLoads.clear();
        mPlan.LoadAhead(mFrames, 5, 20, c.towardsHigher);
        EXPECT_TRUE(mFrames.mLoads.empty());
    }
}

TEST_F(WheelLoadPlanTest, FileListGivesOnePathPerLineWithEmptyIds)
{
    QTemporaryDir dir;
    const std::string list = dir.filePath("files.txt").toStdString();
    // Covers a plain line end, a carriage return that must not stay in the path, and a last line
    // without an end. The unnamed stream closes at the end of this statement, so the file is
    // complete before it is read.
    std::ofstream(list) << "a.jpg\nb.ialpha\r\nc.jpg";
    // Entries with ids are put in first, to show that reading a list replaces both paths and ids
    // instead of appending to them.
    Fill(3);
    ASSERT_TRUE(mPlan.AddFileList(list.c_str()));
    EXPECT_EQ(mPlan.Files(), (std::vector<std::string>{"a.jpg", "b.ialpha", "c.jpg"}));
    EXPECT_EQ(mPlan.Ids(), (std::vector<std::string>{"", "", ""}));

    // A list that cannot be read leaves the one read before in place.
    EXPECT_FALSE(mPlan.AddFileList(dir.filePath("missing.txt").toLocal8Bit().constData()));
    EXPECT_EQ(mPlan.FileCount(), 3);
}

} // namespace
