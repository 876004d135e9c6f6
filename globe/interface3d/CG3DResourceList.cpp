#include "CG3DResourceList.h"

#include "CDatabase4.h"
#include "CErrorMessage.h"
#include "CG3DDescriptionLoader.h"
#include "CG3DGlobals.h"
#include "CG3DResourceButton.h"
#include "CG3DResourceRoot.h"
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
    if (gResourceList == this)
        gResourceList = nullptr;
}

void CG3DResourceList::ExtractBasePath(const std::string &path)
{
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
    CG3DResChild::ResetLastLaidOut();
    try {
        CDatabase4 records;
        records.Read(nullptr, mBasePath, mFileName, '\t');
        CG3DDescriptionLoader(*this).HandleRecords(records);
        if (!mRoot)
            throw CErrorMessage(3, "ROOT");
        ResolveChilds();
        ResolveRefs();
        Adjust();
        CG3DResChild scratch;
        mRoot->TestParentAlign(scratch);
    } catch (const CErrorMessage &error) {
        mNodes = std::move(oldNodes);
        mRoot = oldRoot;
        CG3DResChild::ResetLastLaidOut();
        error.ShowErrorMessage();
        GlobalEndProgram(1, ("***** interface description: " + error.FullText()).c_str());
        return false;
    }
    mInsideObject = nullptr;
    mActiveTextfield = nullptr;
    mBackQueue.clear();
    mFrontQueue.clear();
    return true;
}

bool CG3DResourceList::Reload()
{
    return Read(mBasePath + mFileName);
}

void CG3DResourceList::DrawList()
{
    if (!mRoot)
        return;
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
    for (const auto &node : mNodes) {
        if (node->mType == ERES_FONT)
            node->Adjust(&frame);
    }
    mRoot->Adjust2();
}

CG3DResource *CG3DResourceList::Find(CG3DResource *from, const std::string &name, EResourceType type)
{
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
    if (count < n)
        throw CErrorMessage(5, "expected " + std::to_string(n) + ", got " + std::to_string(count),
                            record.mLineNumber, record.mFileName);
    return true;
}

void CG3DResourceList::TestDoubleEntry(const std::string &name, const CRecord *record)
{
    for (const auto &node : mNodes) {
        if (node->mName == name)
            throw CErrorMessage(8, name, record->mLineNumber, record->mFileName);
    }
}

unsigned CG3DResourceList::GetAlignStatus(const std::string &word, const CRecord *record)
{
    const int align = CTagList::Find(word, NG3DTags::kAlign);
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
    for (const STag *tag = table; tag->name; ++tag)
        map.AddString(tag->name, tag->id);
}

void CG3DResourceList::ResolveChilds()
{
    for (const auto &owner : mNodes) {
        for (CG3DResChild &child : owner->mChildren) {
            if (owner->IsButton() && !child.mStatus.Get(G3DSTAT_CLDACTIVE))
                child.mStatus.Clr(G3DSTAT_ACTIVE);
            if (child.mNode)
                continue; // lines and tooltips come with their node
            child.mNode = Find(owner.get(), child.mName, ERES_ANY);
            child.mNode->mParent = owner.get();
            switch (child.mNode->mType) {
            case ERES_STRING:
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
            ref.mNode = Find(owner.get(), ref.mName, ERES_ANY);
            owner->AddResRef(ref.mNode);
        }
    }
}
