#pragma once

#include "CG3DColorList.h"
#include "CG3DResource.h"
#include "CRecord.h"

#include <memory>
#include <string>
#include <vector>

class CG3DResourceRoot;
class CG3DResourceTextfield;
class CStringMap;
struct STag;

// A queued placed child with the frame it is drawn in.
struct SBackdrawInfo {
    SG3DDrawParams frame;
    CG3DResChild *child = nullptr;
};

// The draw passes.
enum EG3DPass { G3DPASS_MAIN = 0, G3DPASS_BACK = 32, G3DPASS_FRONT = 1024 };

// The owner of the in-view interface: every node read from the description, the root, the
// colours, the draw queues and the pointer state. One list is current for the whole
// toolkit (gResourceList): the last one made or read through the command interface.
class CG3DResourceList
{
public:
    CG3DResourceList();
    ~CG3DResourceList();
    CG3DResourceList(const CG3DResourceList &) = delete;
    CG3DResourceList &operator=(const CG3DResourceList &) = delete;

    // Reads a description with its includes into a new tree, which replaces the old one
    // once it stands. An error in the description is shown (text, file, line) and ends
    // the program; should the end return (tests), the old tree stays and the answer is false.
    bool Read(const std::string &path);
    bool Reload();

    // Prepares and draws the whole tree: front pass, main pass, back pass.
    void DrawList();
    // Lays the whole tree out for the window size of the globals.
    void Adjust();

    // The first node of that name (and type, unless ANY); raises code 4 when there is none.
    CG3DResource *Find(CG3DResource *from, const std::string &name, EResourceType type);
    SG3DColor *FindColor(const std::string &name) { return mColors.FindColor(name); }
    void Show();

    void ExtractBasePath(const std::string &path);
    // True when the record has at least n fields; raises code 5 otherwise.
    bool CheckParamCount(const CRecord &record, int n);
    void TestDoubleEntry(const std::string &name, const CRecord *record);
    unsigned GetAlignStatus(const std::string &word, const CRecord *record);
    unsigned GetStretchMode(const std::string &word, const CRecord *record);
    static void InitParamSet(CStringMap &map, const STag *table);
    void ResolveChilds();
    void ResolveRefs();

    // The pointer moved: finds the interactive node under it (the back-drawn nodes first).
    // True when the pointer is over such a node or has just left one.
    bool Rollover(CVector2<int> *point);
    void BackdrawRollover(CVector2<int> *point);
    // Once per tick: counts how long the pointer rests on one node; true when the node changed.
    bool Timer();
    void ResetToolTipp();
    // A click on the node under the pointer; reports its name and the placed child showing it.
    bool ClickAction(std::string *name, CG3DResChild **child);
    // The placed child whose node has the name (from the root, or below `node`); null when none.
    CG3DResChild *SearchChild(const std::string &name);
    CG3DResChild *SearchChild2(CG3DResource *node, const std::string &name);
    // The first node of that name, in file order; null when none.
    CG3DResource *SearchResource(const std::string &name);
    // A tableau loaded after reading has its size only now: every image cut from it takes
    // its texture coordinates anew, also those that only a dialog or button refers to,
    // which the layout of the tree does not reach.
    void TableauLoaded(const CG3DResource *tableau);
    CG3DResource *GetInsideObject() const { return mInsideObject; }
    void SetInsideObject(CG3DResource *node) { mInsideObject = node; }
    void ClearInsideObject() { mInsideObject = nullptr; }

    std::vector<std::unique_ptr<CG3DResource>> mNodes;
    CG3DResourceTextfield *mActiveTextfield = nullptr;
    std::vector<SBackdrawInfo> mBackQueue;
    std::vector<SBackdrawInfo> mFrontQueue;
    int mPass = G3DPASS_MAIN;
    CG3DResource *mInsideObject = nullptr;
    CG3DColorList mColors;
    CG3DResourceRoot *mRoot = nullptr;
    int mTooltippCounter = 0;
    std::string mFileName;
    std::string mBasePath;
    // The node the tooltip timer saw at its last call (kept per list, so a new list never
    // mistakes a new node for an old one).
    CG3DResource *mTimerNode = nullptr;
};

// The current resource list (single-threaded state).
extern CG3DResourceList *gResourceList;
