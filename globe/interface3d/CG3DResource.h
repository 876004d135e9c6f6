#pragma once

#include "CG3DResChild.h"
#include "CG3DResRef.h"
#include "CVector2.h"
#include "SG3DDrawParams.h"

#include <list>
#include <string>
#include <vector>

// The kinds of node of the in-view interface.
enum EResourceType {
    ERES_ANY = 0,
    ERES_VOID = 1,
    ERES_KNOT = 2,
    ERES_STRING = 3,
    ERES_BUTTON = 4,
    ERES_DIALOG = 5,
    ERES_IMAGE = 6,
    ERES_TABLEAU = 7,
    ERES_FONT = 8,
    ERES_FRAME = 9,
    ERES_BOX = 10,
    ERES_OBUTTON = 11,
    ERES_ROOT = 12,
    ERES_LINE = 13,
    ERES_TEXTFIELD = 14,
    ERES_SLIDER = 15,
    ERES_TOOLTIPP = 16,
    ERES_CLIPFRAME = 17,
    ERES_LISTBOX = 18,
    ERES_DISK = 19
};

class CG3DResourceButton;
class CG3DResourceKnot;

// One node of the in-view interface. It places other nodes through placed children (in
// file order, which is the drawing order) and uses named nodes through references. The
// traversals below lay the tree out, prepare and draw it, hit-test it and switch parts of
// it on and off.
class CG3DResource
{
public:
    CG3DResource() = default;
    virtual ~CG3DResource() = default;
    CG3DResource(const CG3DResource &) = default;
    CG3DResource &operator=(const CG3DResource &) = default;

    // Called once for every resolved reference, in reference order.
    virtual void AddResRef(CG3DResource *) {}
    // Draws the active children (in the main pass without the queued ones).
    virtual void Draw(SG3DDrawParams *params);
    // Writes name, type, children and references to standard output.
    virtual void Show();
    // Lays out every child after a window change.
    virtual void Adjust(SG3DDrawParams *frame);
    // 0: the pointer has left, 1: being deactivated, 2: just activated.
    virtual void Reset(int) {}
    // Hit test of the node itself (the base only answers; node classes raise CInsideObject).
    virtual bool Inside(SG3DDrawParams *params, CVector2<int> *point);
    // Size before scaling; the base has none (CErrorMessage code 10).
    virtual int UnscaledWidth();
    virtual int UnscaledHeight();
    virtual bool Check() { return true; }

    static const char *GetTypeName(int type);
    float Width(const SG3DDrawParams *params);
    float Height(const SG3DDrawParams *params);
    bool IsButton() const { return IsButtonType(mType); }
    static bool IsButtonType(int type) { return type == ERES_BUTTON || type == ERES_OBUTTON || type == ERES_SLIDER; }

    // Lays out the active children and queues the front- and back-drawn ones.
    void PrepareDraw(SG3DDrawParams *params);
    // Hit test: children last-drawn first (in list order with `forward`), then the node
    // itself when `testSelf`. A hit raises CInsideObject.
    void Rollover(SG3DDrawParams *frame, CVector2<int> *point, bool testSelf, bool forward);
    void Activate(bool on);
    void Deactivate();
    void ActivateTooltipp(bool on);
    // Fades every node below this one (not this one).
    void FadeRecursive(float value);
    void SetParents(CG3DResource *parent);
    // Raises CSearchChild with the first placed child (depth first) whose node is named so.
    void SearchChild(const std::string &name);
    CG3DResChild *FindChild(EResourceType type);
    CG3DResChild *FindChildDeep(EResourceType type);
    CG3DResource *FindRef(EResourceType type);
    // On a group parent: one page of the knot's group stays active, the others go.
    void DeactivateKnotGroup(CG3DResourceKnot *knot);
    // On a group parent: releases the other buttons of the button's group (all: it too).
    void DeactivateButtonGroup(CG3DResourceButton *button, bool all);
    // Gives REVERSE to `child` when its node has a BOTTOM_OBJECT child, down the tree.
    void TestParentAlign(CG3DResChild &child);

    // y in OpenGL window coordinates.
    static float AdjustY(float y);
    static void SetColorWhite();
    static void SetColorWhite(float **colour);
    // Eight hexadecimal digits RRGGBBAA into four floats; false (unchanged) otherwise.
    static bool ParseColor(const std::string &text, float *rgba);

    std::string mName;
    int mType = ERES_VOID;
    std::list<CG3DResChild> mChildren;
    std::vector<CG3DResRef> mRefs;
    CG3DResource *mParent = nullptr;
};
