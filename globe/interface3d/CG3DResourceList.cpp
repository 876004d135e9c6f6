/*
 * Owns the nodes of the interface and drives them from loading through layout and drawing to
 * pointer and click handling. Loading reads the records into nodes, links children and references
 * by name, then lays out the tree, and a failure puts the old tree back. Rollover records the node
 * under the pointer in mInsideObject, on which Timer and ClickAction then work, so it has to run
 * before them. Hits and child searches come back from the tree as exceptions that are caught here.
 */
#include "CG3DResourceList.h"

#include "CDatabase4.h"
#include "CErrorMessage.h"
#include "CG3DDescriptionLoader.h"
#include "CG3DGlobals.h"
#include "CG3DResourceButton.h"
#include "CG3DResourceImage.h"
#include "CG3DResourceRoot.h"
#include "CG3DResourceScrollList.h"
#include "CG3DResourceTextfield.h"
#include "CInsideObject.h"
#include "CSearchChild.h"
#include "CG3DTags.h"
#include "CStringMap.h"
#include "GlobalErrorLog.h"

#include <iostream>

CG3DResourceList *gResourceList = nullptr;

CG3DResourceList::CG3DResourceList()
{
    gResourceList = this;
}

CG3DResourceList::~CG3DResourceList()
{
    // A list created later may have taken over the global pointer, which must then stay.
    if (gResourceList == this)
        gResourceList = nullptr;
}

void CG3DResourceList::ExtractBasePath(const std::string &path)
{
    // "ui/main.txt" splits into "ui/" and "main.txt". A bare file name leaves mBasePath as it was,
    // so the folder of the last path still applies.
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        mFileName = path;
        return;
    }
    mFileName = path.substr(slash + 1);
    mBasePath = path.substr(0, slash + 1);
}

bool CG3DResourceList::Read(const std::string &path)
{
    ExtractBasePath(path);
    // The old tree stays until the new one stands.
    std::vector<std::unique_ptr<CG3DResource>> oldNodes = std::move(mNodes);
    CG3DResourceRoot *oldRoot = mRoot;
    mNodes.clear();
    mRoot = nullptr;
    // This record is static and so outlasts a tree; it is cleared for the new one and again when
    // the old one returns.
    CG3DResChild::ResetLastLaidOut();
    try {
        CDatabase4 records;
        records.Read(nullptr, mBasePath, mFileName, '\t');
        CG3DDescriptionLoader(*this).HandleRecords(records);
        if (!mRoot)
            throw CErrorMessage(3, "ROOT");
        // The order matters: children get their parent links first, references then give nodes
        // their images and boxes, and layout needs both for sizes and for the search for group
        // parents.
        ResolveChilds();
        ResolveRefs();
        Adjust();
        CG3DResChild scratch;
        mRoot->TestParentAlign(scratch);
    } catch (const CErrorMessage &error) {
        // Assigning the old nodes back destroys the half-built new ones. The pointers cleared
        // further down are kept here, since they still refer to the restored tree.
        mNodes = std::move(oldNodes);
        mRoot = oldRoot;
        CG3DResChild::ResetLastLaidOut();
        error.ShowErrorMessage();
        GlobalEndProgram(1, ("***** interface description: " + error.FullText()).c_str());
        return false;
    }
    // The old nodes are destroyed when this method returns, so no pointer or queue entry may go on
    // referring to them.
    mInsideObject = nullptr;
    mTimerNode = nullptr;
    mActiveTextfield = nullptr;
    mBackQueue.clear();
    mFrontQueue.clear();
    return true;
}

bool CG3DResourceList::Reload()
{
    // The joined path is a temporary string, so ExtractBasePath can overwrite both members while
    // it reads from it.
    return Read(mBasePath + mFileName);
}

void CG3DResourceList::DrawList()
{
    if (!mRoot)
        return;
    // Entries of the previous frame must go before a new one is prepared. Despite the names, the
    // front queue is drawn before the tree and the back queue after it; the back queue is kept
    // afterwards for BackdrawRollover.
    mBackQueue.clear();
    mFrontQueue.clear();
    mRoot->PrepareDraw();
    mPass = G3DPASS_FRONT;
    for (SBackdrawInfo &entry : mFrontQueue)
        entry.child->Draw(&entry.frame);
    mPass = G3DPASS_MAIN;
    mRoot->Draw2();
    mPass = G3DPASS_BACK;
    for (SBackdrawInfo &entry : mBackQueue)
        entry.child->Draw(&entry.frame);
    mPass = G3DPASS_MAIN;
}

void CG3DResourceList::Adjust()
{
    if (!mRoot)
        return;
    const int width = gGlobals ? gGlobals->mWindowWidth : 0;
    const int height = gGlobals ? gGlobals->mWindowHeight : 0;
    mRoot->InitRoot(width, height);
    SG3DDrawParams frame;
    frame.width = float(width);
    frame.height = float(height);
    // Fonts take over the window height first, so that it is current before the tree is laid out.
    for (const auto &node : mNodes) {
        if (node->mType == ERES_FONT)
            node->Adjust(&frame);
    }
    mRoot->Adjust2();
}

CG3DResource *CG3DResourceList::Find(CG3DResource *from, const std::string &name, EResourceType type)
{
    // The first node with the name wins. A failed search throws instead of returning null, so
    // ResolveChilds and ResolveRefs use the result unchecked; `from` serves just the message.
    for (const auto &node : mNodes) {
        if (node->mName == name && (type == ERES_ANY || node->mType == type))
            return node.get();
    }
    throw CErrorMessage(4, from ? "from: " + from->mName + " to: " + name : "not found: " + name);
}

void CG3DResourceList::Show()
{
    std::cout << "CG3DResourceList::Show START\n";
    for (const auto &node : mNodes)
        node->Show();
    std::cout << "CG3DResourceList::Show OK\n";
}

bool CG3DResourceList::CheckParamCount(const CRecord &record, int n)
{
    const int count = int(record.mFields.size());
    // Extra fields are accepted; too few raise an error that names the record's place.
    if (count < n)
        throw CErrorMessage(5, "expected " + std::to_string(n) + ", got " + std::to_string(count),
                            record.mLineNumber, record.mFileName);
    return true;
}

void CG3DResourceList::TestDoubleEntry(const std::string &name, const CRecord *record)
{
    // Names must be unique because links are resolved by name and a second node would never be
    // found.
    for (const auto &node : mNodes) {
        if (node->mName == name)
            throw CErrorMessage(8, name, record->mLineNumber, record->mFileName);
    }
}

unsigned CG3DResourceList::GetAlignStatus(const std::string &word, const CRecord *record)
{
    const int align = CTagList::Find(word, NG3DTags::kAlign);
    // A negative result means an unknown word and has to be caught before the cast, which would
    // turn it into a huge bit mask.
    if (align < 0)
        throw CErrorMessage(2, word, record->mLineNumber, record->mFileName);
    return unsigned(align);
}

unsigned CG3DResourceList::GetStretchMode(const std::string &word, const CRecord *record)
{
    const int stretch = CTagList::Find(word, NG3DTags::kStretch);
    if (stretch < 0)
        throw CErrorMessage(2, word, record->mLineNumber, record->mFileName);
    return unsigned(stretch);
}

void CG3DResourceList::InitParamSet(CStringMap &map, const STag *table)
{
    // The table ends with an entry whose name is null.
    for (const STag *tag = table; tag->name; ++tag)
        map.AddString(tag->name, tag->id);
}

void CG3DResourceList::ResolveChilds()
{
    for (const auto &owner : mNodes) {
        for (CG3DResChild &child : owner->mChildren) {
            // Children of a button start hidden unless marked otherwise. This comes before
            // SetContent below, which switches the label on again.
            if (owner->IsButton() && !child.mStatus.Get(G3DSTAT_CLDACTIVE))
                child.mStatus.Clr(G3DSTAT_ACTIVE);
            if (child.mNode)
                continue; // lines and tooltips come with their node
            child.mNode = Find(owner.get(), child.mName, ERES_ANY);
            // A node placed by several owners ends up with the last of them as its parent.
            child.mNode->mParent = owner.get();
            switch (child.mNode->mType) {
            case ERES_STRING:
                // The button keeps a pointer to this very element of mChildren; with several
                // strings, the last becomes the label.
                if (owner->IsButton())
                    static_cast<CG3DResourceButton *>(owner.get())->SetContent(&child);
                break;
            case ERES_DIALOG:
            case ERES_IMAGE:
            case ERES_BOX:
                if (!child.mStatus.Get(G3DSTAT_NOROLL))
                    child.mStatus.Set(G3DSTAT_REKURSIV | G3DSTAT_HITTEST);
                break;
            case ERES_BUTTON:
            case ERES_OBUTTON:
            case ERES_TEXTFIELD:
            case ERES_SLIDER:
                child.mStatus.Set(G3DSTAT_HITTEST);
                break;
            case ERES_LISTBOX:
                child.mStatus.Set(G3DSTAT_HITTEST | G3DSTAT_REKURSIV);
                break;
            default:
                break;
            }
        }
    }
}

void CG3DResourceList::ResolveRefs()
{
    for (const auto &owner : mNodes) {
        for (CG3DResRef &ref : owner->mRefs) {
            // References are handed over in their stored order, by which a button tells its face
            // from its end pieces.
            ref.mNode = Find(owner.get(), ref.mName, ERES_ANY);
            owner->AddResRef(ref.mNode);
        }
    }
}

void CG3DResourceList::BackdrawRollover(CVector2<int> *point)
{
    for (SBackdrawInfo &entry : mBackQueue) {
        CG3DResChild *child = entry.child;
        if (child->mNode)
            child->mNode->Rollover(&child->mPlacement, point, child->mStatus.Get(G3DSTAT_HITTEST),
                                   child->mStatus.Get(G3DSTAT_REVERSE));
    }
}

bool CG3DResourceList::Rollover(CVector2<int> *point)
{
    if (mInsideObject)
        mInsideObject->ActivateTooltipp(false);
    CG3DResource *hit = nullptr;
    try {
        // Back queue entries are drawn last, so they are tested first; a hit there throws and the
        // tree is not asked.
        BackdrawRollover(point);
        if (mRoot)
            mRoot->Rollover(point);
    } catch (const CInsideObject &inside) {
        hit = inside.mNode;
    }
    if (hit) {
        if (!mInsideObject) {
            mTooltippCounter = 0;
        } else if (mInsideObject != hit) {
            // The throw can end the walk before the previous node is reached, so its roll-over has
            // to be ended here.
            mInsideObject->Reset(0);
            mTooltippCounter = 0;
        }
        mInsideObject = hit;
        return true;
    }
    if (!mInsideObject)
        return false;
    // Leaving a node reports one change; further moves over nothing return false.
    mInsideObject = nullptr;
    return true;
}

bool CG3DResourceList::Timer()
{
    if (!mInsideObject)
        return false;
    // The first call on a new node stores it, sets the counter to 0 and returns true; the next two
    // calls count to 1 and 2 and return false.
    if (mInsideObject == mTimerNode) {
        ++mTooltippCounter;
        return false;
    }
    mInsideObject->ActivateTooltipp(false);
    mTimerNode = mInsideObject;
    mTooltippCounter = 0;
    return true;
}

void CG3DResourceList::ResetToolTipp()
{
    if (mInsideObject)
        mInsideObject->ActivateTooltipp(false);
}

bool CG3DResourceList::ClickAction(std::string *name, CG3DResChild **child)
{
    CG3DResource *inside = mInsideObject;
    // Without a node under the pointer, both output parameters stay untouched.
    if (!inside)
        return false;
    if (inside->IsButton()) {
        // The old focus goes before the button acts, because the button may give the focus to a
        // text field of its own.
        if (mActiveTextfield) {
            mActiveTextfield->mFocus = false;
            mActiveTextfield = nullptr;
        }
        static_cast<CG3DResourceButton *>(inside)->ClickAction();
    } else if (inside->mType == ERES_TEXTFIELD) {
        auto *field = static_cast<CG3DResourceTextfield *>(inside);
        mActiveTextfield = field;
        field->mFocus = true;
        field->Activate(true);
    } else if (inside->mType == ERES_LISTBOX) {
        static_cast<CG3DResourceScrollList *>(inside)->ClickAction();
    }
    *name = inside->mName;
    *child = SearchChild(*name);
    // A click can show or hide children, so the layout is worked out again.
    Adjust();
    return true;
}

CG3DResChild *CG3DResourceList::SearchChild(const std::string &name)
{
    return SearchChild2(mRoot, name);
}

CG3DResChild *CG3DResourceList::SearchChild2(CG3DResource *node, const std::string &name)
{
    if (!node)
        return nullptr;
    try {
        // A match arrives as an exception carrying the child; a normal return means that nothing
        // was found.
        node->SearchChild(name);
    } catch (const CSearchChild &found) {
        return found.mChild;
    }
    return nullptr;
}

CG3DResource *CG3DResourceList::SearchResource(const std::string &name)
{
    // Unlike Find, a missing name gives null here.
    for (const auto &node : mNodes) {
        if (node->mName == name)
            return node.get();
    }
    return nullptr;
}

void CG3DResourceList::TableauLoaded(const CG3DResource *tableau)
{
    for (const auto &node : mNodes) {
        if (node->mType != ERES_IMAGE)
            continue;
        auto *image = static_cast<CG3DResourceImage *>(node.get());
        // Images linked before the picture's size was known get their texture coordinates now.
        if (image->mTableau == tableau)
            image->CalcTextureKoors();
    }
}
