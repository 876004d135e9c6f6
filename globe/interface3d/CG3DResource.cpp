/*
 * Walks the tree of interface nodes: a parent visits its placed children in list order, and each
 * child's node repeats the step for its own children. Layout comes first, because
 * CalcAlignPosition fills the placement that Adjust and Rollover hand down as the frame of the
 * next level. Drawing and hit testing skip inactive children, and the activation methods decide
 * which those are. Searches and hit tests report success by raising an exception, so a normal
 * return from them means nothing was found. Mouse points count y from the top and OpenGL from the
 * bottom, with AdjustY converting between them.
 */
#include "CG3DResource.h"

#include "CErrorMessage.h"
#include "CG3DResourceButton.h"
#include "CG3DResourceFader.h"
#include "CG3DResourceKnot.h"
#include "CG3DResourceList.h"
#include "CG3DGlobals.h"
#include "CHexConv.h"
#include "CInsideObject.h"
#include "CRectT.h"
#include "CSearchChild.h"

#include <GL/gl.h>

#include <cmath>
#include <iostream>

namespace {
// Shared by every caller of the pointer form of SetColorWhite, so a write through that pointer
// changes white for all of them.
float gWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
} // namespace

const char *CG3DResource::GetTypeName(int type)
{
    // Indexed by the enum value, so the order must follow EResourceType.
    static const char *const names[] = {"ANY",   "VOID", "KNOT",  "STRING", "BUTTON",       "DIALOG",
                                        "IMAGE", "TABLEAU", "FONT", "FRAME", "BOX", "OPTIONBUTTON",
                                        "ROOT",  "LINE", "TEXTFIELD", "SLIDER"};
    if (type >= 0 && type <= 15)
        return names[type];
    // Types from 16 up come out as a number, such as "?=17". The text lives in one static string,
    // so the pointer holds only until the next such call.
    static std::string other;
    other = "?=" + std::to_string(type);
    return other.c_str();
}

void CG3DResource::Draw(SG3DDrawParams *params)
{
    // Without a current list the main pass is assumed. In the other passes flagged children are
    // drawn here like the rest.
    const bool mainPass = !gResourceList || gResourceList->mPass == G3DPASS_MAIN;
    for (CG3DResChild &child : mChildren) {
        if (!child.Active())
            continue;
        if (mainPass && child.mStatus.Get(G3DSTAT_BACKDRAW | G3DSTAT_FRONTDRAW))
            continue; // drawn from its queue
        child.Draw(params);
    }
}

void CG3DResource::Show()
{
    std::cout << "Name=" << mName << " Type=" << GetTypeName(mType) << '\n';
    for (const CG3DResChild &child : mChildren)
        std::cout << "  Child=" << child.mName << '\n';
    for (const CG3DResRef &ref : mRefs)
        std::cout << "  Ref=" << ref.mName << '\n';
}

// Inactive children are laid out too. The placement must be computed before the descent, since the
// child's node receives it as its own frame.
void CG3DResource::Adjust(SG3DDrawParams *frame)
{
    for (CG3DResChild &child : mChildren) {
        child.CalcAlignPosition(frame, true);
        if (child.mNode)
            child.mNode->Adjust(&child.mPlacement);
    }
}

bool CG3DResource::Inside(SG3DDrawParams *params, CVector2<int> *point)
{
    // Both edges are truncated only after the size is added: x 10.6 with a scaled width of 50.5
    // gives 10 to 61. A node without a size raises CErrorMessage here through Width or Height.
    const int x = int(params->x);
    const int y = int(params->y);
    const CRectT<int> rect(x, y, int(params->x + Width(params)), int(params->y + Height(params)));
    return rect.InRect(point->x, point->y);
}

int CG3DResource::UnscaledWidth()
{
    throw CErrorMessage(10, "virtual CG3DResource::UnscaledWidth() not supported for this type");
}

int CG3DResource::UnscaledHeight()
{
    throw CErrorMessage(10, "virtual CG3DResource::UnscaledHeight() not supported for this type");
}

float CG3DResource::Width(const SG3DDrawParams *params)
{
    // Null parameters mean scale 1, so the unscaled size comes back.
    return float(UnscaledWidth()) * (params ? params->scaleX : 1.0f);
}

float CG3DResource::Height(const SG3DDrawParams *params)
{
    return float(UnscaledHeight()) * (params ? params->scaleY : 1.0f);
}

void CG3DResource::PrepareDraw(SG3DDrawParams *params)
{
    for (CG3DResChild &child : mChildren) {
        if (child.Active())
            child.PrepareDraw(params);
    }
}

void CG3DResource::Rollover(SG3DDrawParams *frame, CVector2<int> *point, bool testSelf, bool forward)
{
    auto visit = [&](CG3DResChild &child, SG3DDrawParams *f) {
        if (!child.Active())
            return;
        // Positions are worked out again on the way down, so the test uses the frame passed in
        // now. The child's HITTEST status decides whether its node tests itself, and REVERSE turns
        // the order of that node's children.
        child.CalcAlignPosition(f, false);
        if (child.mNode)
            child.mNode->Rollover(&child.mPlacement, point, child.mStatus.Get(G3DSTAT_HITTEST),
                                  child.mStatus.Get(G3DSTAT_REVERSE));
    };
    if (forward) {
        for (CG3DResChild &child : mChildren)
            visit(child, frame);
    } else {
        // Later children are drawn over earlier ones, so going backwards lets the topmost one
        // raise its hit first and end the walk.
        for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it)
            visit(*it, frame);
    }
    if (testSelf)
        Inside(frame, point);
}

void CG3DResource::Activate(bool on)
{
    // Text children are switched on whatever `on` says, and tooltips are only ever switched off
    // here; ActivateTooltipp turns them on.
    for (CG3DResChild &child : mChildren) {
        if (!child.mNode)
            continue;
        if (child.mNode->mType == ERES_STRING) {
            child.SetActive(true);
        } else if (child.mNode->mType == ERES_TOOLTIPP) {
            if (!on)
                child.SetActive(false);
        } else {
            // USERSTAT keeps the child's own state out of this switch, yet a REKURSIV child still
            // passes `on` down to its node.
            if (!child.mStatus.Get(G3DSTAT_USERSTAT))
                child.SetActive(on);
            if (child.mStatus.Get(G3DSTAT_REKURSIV))
                child.mNode->Activate(on);
        }
    }
    Reset(2);
}

void CG3DResource::Deactivate()
{
    for (CG3DResChild &child : mChildren) {
        child.SetActive(false);
        if (!child.mNode)
            continue;
        // The node is reset before its subtree is switched off. NODEACTIVATE spares only that
        // subtree; the child itself is already inactive.
        child.mNode->Reset(1);
        if (!child.mStatus.Get(G3DSTAT_NODEACTIVATE))
            child.mNode->Deactivate();
    }
}

void CG3DResource::ActivateTooltipp(bool on)
{
    for (CG3DResChild &child : mChildren) {
        if (child.mNode && child.mNode->mType == ERES_TOOLTIPP)
            child.SetActive(on);
    }
}

void CG3DResource::FadeRecursive(float value)
{
    for (CG3DResChild &child : mChildren) {
        if (!child.mNode)
            continue;
        // Fading is a separate base class, so the cast tells which nodes support it. Nodes that
        // don't are passed over, but their children are still visited.
        if (auto *fader = dynamic_cast<CG3DResourceFader *>(child.mNode))
            fader->SetTransparenz(value);
        child.mNode->FadeRecursive(value);
    }
}

void CG3DResource::SetParents(CG3DResource *parent)
{
    // A node placed under several parents keeps the one visited last.
    mParent = parent;
    for (CG3DResChild &child : mChildren) {
        if (child.mNode)
            child.mNode->SetParents(this);
    }
}

void CG3DResource::SearchChild(const std::string &name)
{
    for (CG3DResChild &child : mChildren) {
        if (!child.mNode)
            continue;
        // The child is compared before its subtree. The raised pointer refers to an element of
        // mChildren, which as a std::list keeps its address until that element is removed.
        if (child.mNode->mName == name)
            throw CSearchChild{&child};
        child.mNode->SearchChild(name);
    }
}

CG3DResChild *CG3DResource::FindChild(EResourceType type)
{
    for (CG3DResChild &child : mChildren) {
        if (child.mNode && child.mNode->mType == type)
            return &child;
    }
    return nullptr;
}

CG3DResChild *CG3DResource::FindChildDeep(EResourceType type)
{
    for (CG3DResChild &child : mChildren) {
        if (!child.mNode)
            continue;
        if (child.mNode->mType == type)
            return &child;
        // Depth first: a match deep inside an earlier child wins over a later direct child.
        if (CG3DResChild *found = child.mNode->FindChildDeep(type))
            return found;
    }
    return nullptr;
}

CG3DResource *CG3DResource::FindRef(EResourceType type)
{
    for (const CG3DResRef &ref : mRefs) {
        // Looks only at this node's own references and skips those without a node.
        if (ref.mNode && ref.mNode->mType == type)
            return ref.mNode;
    }
    return nullptr;
}

void CG3DResource::DeactivateKnotGroup(CG3DResourceKnot *knot)
{
    for (CG3DResChild &child : mChildren) {
        if (!child.mNode || child.mNode->mType != ERES_KNOT)
            continue;
        auto *page = static_cast<CG3DResourceKnot *>(child.mNode);
        // Pages are matched by name, so the knot's own page is switched on in the same pass that
        // switches its group's others off. Other groups stay as they are.
        if (page->Group() == knot->Group())
            child.SetActive(page->mName == knot->mName);
    }
}

void CG3DResource::DeactivateButtonGroup(CG3DResourceButton *button, bool all)
{
    for (CG3DResChild &child : mChildren) {
        if (!child.mNode)
            continue;
        // Groups may reach through containers such as frames, so other nodes are searched in turn.
        // The search stops at buttons, which also makes the cast below valid.
        if (!child.mNode->IsButton()) {
            child.mNode->DeactivateButtonGroup(button, all);
            continue;
        }
        auto *member = static_cast<CG3DResourceButton *>(child.mNode);
        if (member->Group() != button->Group())
            continue;
        // Without `all` the button is recognised by name and left alone. Deactivate switches off
        // the member's children, not its own placement.
        if (member->mName != button->mName || all) {
            member->Reset(1);
            member->SetButtonStatus(EG3DBT_RELEASED);
            member->Deactivate();
        }
    }
}

void CG3DResource::TestParentAlign(CG3DResChild &child)
{
    for (CG3DResChild &own : mChildren) {
        // One bottom-aligned child is enough to mark the placement passed in. Rollover later reads
        // the mark and tests that node's children in list order.
        if (own.mAlign & G3DALIGN_BOTTOM_OBJECT)
            child.mStatus.Set(G3DSTAT_REVERSE);
        if (own.mNode)
            own.mNode->TestParentAlign(own);
    }
}

float CG3DResource::AdjustY(float y)
{
    // In a window 600 high, y 100 becomes 500. Without globals the height counts as 0.
    return float(gGlobals ? gGlobals->mWindowHeight : 0) - y;
}

void CG3DResource::SetColorWhite()
{
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void CG3DResource::SetColorWhite(float **colour)
{
    *colour = gWhite;
}

bool CG3DResource::ParseColor(const std::string &text, float *rgba)
{
    // Only the length is checked here, not whether the characters are hexadecimal digits.
    if (text.size() != 8)
        return false;
    // Each pair of characters fills one float: in "FF800040", "80" at positions 2 and 3 goes to
    // rgba[1].
    for (int i = 0; i < 4; ++i)
        rgba[i] = CHexConv::ByteToFloat(static_cast<unsigned char>(text[2 * i]),
                                        static_cast<unsigned char>(text[2 * i + 1]));
    return true;
}
