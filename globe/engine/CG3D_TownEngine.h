#pragma once

#include "CGL_FontTableau.h"
#include "CSegment.h"
#include "CSegmentRequests.h"
#include "CTown2D.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CTown;
struct SOsmTile;
struct SRavaveParams;

// The town layer of the globe. Towns arrive per segment (or web-map tile); every town is
// kept once by its id and listed in each segment that names it. Each frame draws one label
// per town of the segments on screen: the class symbol and, with names on, the name.
// Labels of smaller towns give way where labels overlap, and on strongly tilted views
// labels of towns behind terrain are left out. Points are window pixels, origin bottom left.
class CG3D_TownEngine
{
public:
    CG3D_TownEngine();
    ~CG3D_TownEngine();

    // The label fonts: tableau 1 (PNG + ".rects") draws every label, tableau 2 (PNG + ".bin")
    // is kept beside it. Both get the class symbols and widened glyphs.
    bool InitFontTableau1(const char *picture, const char *rects);
    bool InitFontTableau2(const char *picture, const char *bin);
    bool InitTgaTableau(const char *colour, const char *alpha, const char *rects);

    // Receiving: InsertSegment makes `segment` the one being filled (true when it is new),
    // also for an answer without towns, so it is not asked for again; AddTown lists a town in it. A town whose id is known already is listed through the
    // stored record and false is returned: the caller keeps (and frees) its record. On true
    // the engine owns `town`, and the caller may still fill it in.
    bool InsertSegment(const CSegment &segment);
    bool AddTown(CTown *town);
    // A request for `segment` brought no answer: it is asked again after a growing pause.
    void SegmentFailed(const CSegment &segment);
    bool HasSegment(const CSegment &segment) const;
    bool HasSegmentOsm(const SOsmTile &tile) const;
    // The most towns kept. A new town makes room first: the segments received longest ago go
    // with the towns no other segment lists; the one being filled and those of the view last
    // drawn stay. A segment that went is asked for again when it is seen again.
    void SetMaxTowns(size_t count) { mMaxTowns = count; }
    size_t MaxTowns() const { return mMaxTowns; }
    static constexpr size_t kDefaultMaxTowns = 100000;
    // Frees all towns and segments, with the label list and the highlight that point to them.
    void ResetTowns();

    // The unknown segments (tiles) of `level`, in order, become the queue of requests; those
    // under way or pausing after a failed request wait.
    void NewVisibleSegments(const std::set<CSegment> &segments, int level);
    void NewVisibleSegmentsOsm(const std::deque<SOsmTile> &tiles, int level);
    bool GetFirstLoadSeg(CSegment *segment);

    void CreateDrawingVector(const std::set<CSegment> &segments, int level);
    // From the tile manager's visible tiles.
    void CreateDrawingVectorOsm();

    // 3D pass: occlusion queries for the labels of the last frame.
    void DrawTownPoints(const SRavaveParams &params);
    // 2D pass: builds the label list and draws it.
    void DrawTowns(const SRavaveParams &params);

    bool TestTown(const SRavaveParams &params, const CTown &town) const;
    // False when the town's point cannot be projected (the label is then skipped).
    bool CreateTown2DRect(const CTown &town, const SRavaveParams &params, CRectT<float> *rect, double *depth,
                          bool withName) const;
    static void CalcSupersession(std::vector<CTown2D> &labels);
    void DrawTownElem(const CTown2D &label, bool withName) const;
    void UnderLineCapitals(const CTown &town, const CRectT<float> &rect, float length) const;

    CTown *InTown(int x, int y) const;
    bool TestTownRollover(int x, int y);
    bool ResetTownRollover();

    static float SwitchTownScale();
    void SetTownColor(float r, float g, float b, float a);
    // "Towns:" and the count, then "id name" per town in id order.
    void DumpTowns(const char *path) const;

    // The labels of the last frame (empty before the first).
    const std::vector<CTown2D> &Labels() const { return mTown2DList; }
    // How often the label list was built: a frame of an unchanged view with no new towns
    // draws the last list again.
    int LabelLayouts() const { return mLabelLayouts; }
    const std::deque<CSegment> &LoadQueue() const { return mLoadQueue; }
    const std::vector<CSegment> &DrawSegments() const { return mDrawSegments; }
    size_t TownCount() const { return mTownSet.size(); }
    size_t SegmentCount() const { return mSegmentTowns.size(); }
    CSegmentRequests &Requests() { return mRequests; }
    const CTown *RolloverTown() const { return mRolloverTown; }

    // Name offset of a class's label above its symbol, in unscaled pixels.
    static int NameOffset(int townClass);

    CGL_FontTableau mFontTableau1;
    CGL_FontTableau mFontTableau2;
    float mTownColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    bool mOcclusionTested = false;

private:
    // What the label list depends on besides the stored towns: the view, the label flags,
    // the window and the label scale.
    struct SLabelView {
        double modelview[16] = {};
        double projection[16] = {};
        int viewport[4] = {};
        double distance = 0.0, frontLong = 0.0, frontLati = 0.0;
        float profileScale = 0.0f, townScale = 0.0f, retina = 0.0f, panelHeight = 0.0f;
        int windowWidth = 0, windowHeight = 0;
        uint64_t flags = 0;
        bool operator==(const SLabelView &o) const;
    };
    static SLabelView LabelViewOf(const SRavaveParams &params);
    void BuildLabels(const SRavaveParams &params, bool withName);
    void SetDrawSegments(std::vector<CSegment> segments);
    // The stored towns or the drawn segments changed: the next frame builds its labels anew.
    void TownsChanged() { mLabelsValid = false; }

    void SetSymbols(CGL_FontTableau &tableau, int column);
    // Drops the oldest segments outside the drawn view until at most `count` towns are kept.
    void DropOldestSegments(size_t count);
    const CTown2D *FirstLabelAt(int x, int y) const;

    std::map<unsigned, std::unique_ptr<CTown>> mTownSet;
    std::map<CSegment, std::vector<CTown *>> mSegmentTowns;
    // The stored segments, the first received first; and in how many segments each town is listed.
    std::deque<CSegment> mSegmentAge;
    std::map<unsigned, int> mListings;
    size_t mMaxTowns = kDefaultMaxTowns;
    std::vector<CTown *> *mCurrentTowns = nullptr;
    CSegment mCurrentSegment;
    std::deque<CSegment> mLoadQueue;
    CSegmentRequests mRequests;
    std::vector<CSegment> mDrawSegments;
    std::vector<CTown2D> mTown2DList;
    CTown *mRolloverTown = nullptr;
    SLabelView mLabelView;
    bool mLabelsValid = false;
    int mLabelLayouts = 0;
};

// The label scale, 1 at start; SwitchTownScale cycles it.
extern float gTownScale;
