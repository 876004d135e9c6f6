// The node tree: layout, the three draw passes, hit testing and activation, on trees of
// probe nodes that record what the traversals do to them.
#include "CErrorMessage.h"
#include "CG3DResourceButton.h"
#include "CG3DResourceKnot.h"
#include "CG3DResourceRoot.h"
#include "CInsideObject.h"
#include "CSearchChild.h"
#include "Interface3dFixture.h"

namespace {

// One log for all probes, in call order. SetUp empties it, and tests clear it between steps whose
// events they compare.
std::vector<std::string> gEvents;

// A node of fixed size that records its draws, resets and hit tests; it is hit where its
// rectangle is.
class CProbe : public CG3DResource
{
public:
    CProbe(const std::string &name, int width, int height)
        : mWidth(width)
        , mHeight(height)
    {
        mName = name;
        // The Searches test finds probes by this type.
        mType = ERES_DIALOG;
    }
    void Draw(SG3DDrawParams *params) override
    {
        // Logged before the base class draws the children, so a parent stands ahead of its subtree
        // in the log.
        gEvents.push_back("draw " + mName);
        mDrawnAt = *params;
        CG3DResource::Draw(params);
    }
    // Only records and does not call the base class. The kind becomes part of the prefix, so
    // activation ("reset2 ") and deactivation ("reset1 ") can be read separately.
    void Reset(int kind) override { gEvents.push_back("reset" + std::to_string(kind) + " " + mName); }
    // Logs the visit, then leaves the geometry to the base class. A hit is reported by throwing
    // this node, which ends the whole traversal at once, so the first node hit wins; returning
    // false lets the search go on to the next node.
    bool Inside(SG3DDrawParams *params, CVector2<int> *point) override
    {
        gEvents.push_back("inside " + mName);
        if (CG3DResource::Inside(params, point))
            throw CInsideObject{this};
        return false;
    }
    int UnscaledWidth() override { return mWidth; }
    int UnscaledHeight() override { return mHeight; }

    int mWidth;
    int mHeight;
    SG3DDrawParams mDrawnAt;
};

// Builds trees by hand: make() creates a node owned by mList, place() hangs it under a parent, and
// the tests then run layout, drawing or hit testing from mRoot or mList and compare placements and
// logged events.
class TreeTest : public Interface3dFixture
{
protected:
    void SetUp() override
    {
        Interface3dFixture::SetUp();
        gEvents.clear();
        auto root = std::make_unique<CG3DResourceRoot>();
        root->InitRoot(1000, 600);
        // Taken before the move below empties the unique_ptr; afterwards mList owns the root and
        // mRoot only points to it.
        mRoot = root.get();
        mList->mRoot = mRoot;
        mList->mNodes.push_back(std::move(root));
    }

    template <class T = CProbe, class... Args>
    T *make(Args &&...args)
    {
        // The list keeps the node alive, so the returned pointer holds as long as the list does
        // and must not be deleted. Without a template argument a CProbe is made; its name, width
        // and height are the arguments.
        auto n = std::make_unique<T>(std::forward<Args>(args)...);
        T *raw = n.get();
        mList->mNodes.push_back(std::move(n));
        return raw;
    }

    // Places `child` in `parent` at (x, y) with the given status bits added.
    CG3DResChild &place(CG3DResource *parent, CG3DResource *child, float x = 0, float y = 0, uint32_t bits = 0,
                        unsigned align = 0)
    {
        parent->mChildren.emplace_back(child->mName);
        // Tests keep this reference, or a pointer to it, while they add more children to the same
        // parent, so they count on mChildren not moving its elements.
        CG3DResChild &placed = parent->mChildren.back();
        placed.mNode = child;
        placed.mRelative.x = x;
        placed.mRelative.y = y;
        // Adds to the bits a new child already has; a child placed with 0 is still active and
        // still carries 0x4000.
        placed.mStatus.Set(bits);
        placed.mAlign = align;
        child->mParent = parent;
        return placed;
    }

    CG3DResource *hit(int x, int y)
    {
        CVector2<int> point(x, y);
        try {
            // A traversal that returns normally has hit nothing; a hit arrives as the exception
            // caught below.
            mRoot->Rollover(&point);
        } catch (const CInsideObject &inside) {
            return inside.mNode;
        }
        return nullptr;
    }

    std::vector<std::string> events(const std::string &prefix) const
    {
        std::vector<std::string> out;
        for (const std::string &e : gEvents) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: "draw A" with the prefix "draw " yields "A".
            if (e.rfind(prefix, 0) == 0)
                out.push_back(e.substr(prefix.size()));
        }
        return out;
    }

    CG3DResourceRoot *mRoot = nullptr;
};

TEST_F(TreeTest, AlignmentInTheFrame)
{
    // The odd width is chosen for the cut: (101 - 50) / 2 = 25.5 becomes 25, so the child sits at
    // 10 + 25 = 35. Vertically (300 - 20) / 2 = 140 comes out even.
    auto *frame = make("Frame", 101, 300);
    place(mRoot, frame, 10, 20);
    auto *centred = make("Centred", 50, 20);
    CG3DResChild &c = place(frame, centred, 0, 0, 0, 9); // CENTER_CENTER
    auto *stretched = make("Stretched", 100, 10);
    CG3DResChild &s = place(mRoot, stretched);
    s.mStretch = G3DSTRETCH_X;
    auto *scaled = make("Scaled", 10, 10);
    place(mRoot, scaled, 0, 400).mRelative.scaleX = 2.0f;
    auto *inner = make("Inner", 10, 10);
    CG3DResChild &i = place(scaled, inner, 0, 0, G3DSTAT_INHERITSCALE);
    // With INHERITSCALE the parent's factor multiplies the child's own: 2 * 1.5 = 3.
    i.mRelative.scaleX = 1.5f;

    mRoot->Adjust2();
    EXPECT_FLOAT_EQ(c.mPlacement.x, 10 + 25); // the half difference is cut before it is added
    EXPECT_FLOAT_EQ(c.mPlacement.y, 20 + 140);
    EXPECT_FLOAT_EQ(s.mPlacement.scaleX, 10.0f); // 1000-px frame, 100-px node
    EXPECT_FLOAT_EQ(s.mPlacement.width, 1000.0f);
    EXPECT_FLOAT_EQ(i.mPlacement.scaleX, 3.0f);

    // In a 300-px frame a stretched 100-px node gets scale 3.
    auto *small = make("Small", 300, 50);
    place(mRoot, small);
    auto *wide = make("Wide", 100, 5);
    CG3DResChild &w = place(small, wide);
    w.mStretch = G3DSTRETCH_X;
    // Laid out again because Small and Wide were placed after the first pass.
    mRoot->Adjust2();
    EXPECT_FLOAT_EQ(w.mPlacement.scaleX, 3.0f);
}

TEST_F(TreeTest, RightObjectAlignsToTheNodeLaidOutLast)
{
    auto *panel = make("Panel", 100, 40);
    place(mRoot, panel, 0, 0);
    auto *inside = make("Inside", 30, 10);
    place(panel, inside, 5, 0);
    auto *next = make("Next", 10, 10);
    CG3DResChild &n = place(mRoot, next, 0, 0, 0, G3DALIGN_RIGHT_OBJECT);
    // Layout goes down into Panel before it reaches Next, so Inside is the latest child laid out
    // when Next looks for its reference.
    mList->DrawList();
    EXPECT_FLOAT_EQ(n.mPlacement.x, 5 + 30); // the last node inside Panel, not Panel

    // After a childless sibling it aligns to the sibling; an inactive child never becomes
    // the reference, an active INVISIBLE one does. The panel's child goes, and with it the
    // reference taken from it: the program drops children only by reading a new tree, whose
    // children start without one.
    panel->mChildren.clear();
    n.mAlignRef = nullptr;
    auto *hidden = make("Hidden", 7, 10);
    CG3DResChild &h = place(mRoot, hidden, 200, 0, G3DSTAT_INVISIBLE);
    auto *off = make("Off", 9, 10);
    CG3DResChild &o = place(mRoot, off, 500, 0);
    o.SetActive(false);
    auto *last = make("Last", 10, 10);
    CG3DResChild &l = place(mRoot, last, 0, 0, 0, G3DALIGN_RIGHT_OBJECT);
    // The last child laid out is remembered by the class, not by a tree, and outlives a layout, so
    // it is reset before the next one.
    CG3DResChild::ResetLastLaidOut();
    mList->DrawList();
    // Panel now has no children and is itself the reference: 0 + 100. Last follows Hidden at 200 +
    // 7 = 207; had Off counted, it would be 500 + 9 = 509.
    EXPECT_FLOAT_EQ(n.mPlacement.x, 100);
    EXPECT_FLOAT_EQ(l.mPlacement.x, h.mPlacement.x + 7);
}

TEST_F(TreeTest, BottomObjectUsesTheLowestActiveNodeOfTheReference)
{
    auto *menu = make("Menu", 100, 20);
    place(mRoot, menu, 0, 10);
    auto *entry = make("Entry", 50, 30);
    // The offset 25 plus the height 30 passes the menu's own height of 20. Gone would reach 500,
    // but it is inactive and left out.
    place(menu, entry, 0, 25); // reaches 55 below the menu's top
    auto *gone = make("Gone", 50, 500);
    place(menu, gone).SetActive(false);
    auto *below = make("Below", 10, 10);
    CG3DResChild &b = place(mRoot, below, 0, 0, 0, G3DALIGN_BOTTOM_OBJECT);
    mList->DrawList();
    EXPECT_FLOAT_EQ(b.mPlacement.y, 10 + 55);

    // The parent child of a BOTTOM_OBJECT child is hit-tested front to back.
    CG3DResChild scratch;
    // The root was not placed in any child here, so a loose one receives the bit that Below causes
    // on its parent's child.
    mRoot->TestParentAlign(scratch);
    EXPECT_TRUE(scratch.mStatus.Get(G3DSTAT_REVERSE));
}

TEST_F(TreeTest, DrawPasses)
{
    auto *a = make("A", 10, 10);
    place(mRoot, a);
    auto *front = make("Front", 10, 10);
    place(mRoot, front, 0, 0, G3DSTAT_FRONTDRAW);
    auto *queued = make("Queued", 10, 10);
    place(mRoot, queued, 0, 0, G3DSTAT_BACKDRAW);
    auto *twice = make("Twice", 10, 10);
    place(queued, twice, 0, 0, G3DSTAT_BACKDRAW); // inside a queued subtree
    auto *invisible = make("Invisible", 10, 10);
    place(mRoot, invisible, 0, 0, G3DSTAT_INVISIBLE | G3DSTAT_HITTEST);
    auto *underInvisible = make("UnderInvisible", 10, 10);
    CG3DResChild &u = place(invisible, underInvisible, 3, 4);
    auto *inactive = make("Inactive", 10, 10);
    place(mRoot, inactive).SetActive(false);

    // Front comes first although it was placed after A, because FRONTDRAW has its own earlier
    // pass; BACKDRAW nodes wait until the normal ones are done. Twice is logged two times, since
    // its own bit queues it in addition to being drawn with its queued parent.
    mList->DrawList();
    EXPECT_EQ(events("draw "), (std::vector<std::string>{"Front", "A", "Queued", "Twice", "Twice"}));
    EXPECT_FLOAT_EQ(u.mPlacement.x, 3.0f); // prepared although not drawn
    // A, Front and the others also cover this point, but Invisible alone has HITTEST.
    EXPECT_EQ(hit(5, 5), invisible);       // hit-tested although not drawn
}

TEST_F(TreeTest, HitTestOrder)
{
    auto *first = make("First", 50, 50);
    place(mRoot, first, 0, 0, G3DSTAT_HITTEST);
    auto *second = make("Second", 50, 50);
    place(mRoot, second, 10, 10, G3DSTAT_HITTEST);
    auto *untested = make("Untested", 100, 100);
    place(mRoot, untested, 300, 300);

    // No layout runs before this, so the hit test has to place the children itself: with Second
    // still at (0, 0), the point (5, 5) below would hit it instead of First.
    EXPECT_EQ(hit(20, 20), second); // the later one wins
    EXPECT_EQ(hit(5, 5), first);
    gEvents.clear();
    EXPECT_EQ(hit(350, 350), nullptr); // tests itself only with bit 512
    // Later children are asked first, and Untested is never asked, although the point lies in it.
    EXPECT_EQ(events("inside "), (std::vector<std::string>{"Second", "First"}));

    // Under REVERSE the children are visited in list order.
    auto *group = make("Group", 200, 200);
    // G1 and G2 cover the same square, so only the visiting order decides; without REVERSE the
    // later G2 would win.
    place(mRoot, group, 600, 0, G3DSTAT_REVERSE);
    auto *g1 = make("G1", 50, 50);
    place(group, g1, 0, 0, G3DSTAT_HITTEST);
    auto *g2 = make("G2", 50, 50);
    place(group, g2, 0, 0, G3DSTAT_HITTEST);
    EXPECT_EQ(hit(610, 10), g1);
}

TEST_F(TreeTest, ActivationAndDeactivation)
{
    auto *panel = make("Panel", 10, 10);
    auto *sub = make("Sub", 10, 10);
    auto *deep = make("Deep", 10, 10);
    auto *user = make("User", 10, 10);
    CG3DResChild &s = place(panel, sub, 0, 0, G3DSTAT_REKURSIV);
    CG3DResChild &d = place(sub, deep);
    CG3DResChild &u = place(panel, user, 0, 0, G3DSTAT_USERSTAT);
    s.SetActive(false);
    d.SetActive(false);
    u.SetActive(false);
    panel->Activate(true);
    EXPECT_TRUE(s.Active());
    EXPECT_TRUE(d.Active()); // REKURSIV passes on
    EXPECT_FALSE(u.Active()); // USERSTAT keeps its bit
    // A node is reset when its own Activate runs, after its children were handled, so Sub precedes
    // Panel. Deep and User are not descended into and get no reset.
    EXPECT_EQ(events("reset2 "), (std::vector<std::string>{"Sub", "Panel"}));

    // Deactivate stops where 0x4000 is set (initially everywhere).
    gEvents.clear();
    panel->Deactivate();
    EXPECT_FALSE(s.Active());
    EXPECT_TRUE(d.Active());
    // Clearing the bit on the child that holds Sub opens the way down to Deep.
    s.mStatus.Clr(G3DSTAT_NODEACTIVATE);
    panel->Deactivate();
    EXPECT_FALSE(d.Active());
    // The first call gives Sub and User, the second Sub, Deep and User. Each child visited is
    // reset even if it was inactive already; the panel the call starts from is not.
    EXPECT_EQ(events("reset1 "), (std::vector<std::string>{"Sub", "User", "Sub", "Deep", "User"}));
}

TEST_F(TreeTest, KnotAndButtonGroups)
{
    std::vector<CG3DResChild *> pages;
    for (const char *name : {"Page1", "Page2", "Page3"}) {
        auto *knot = make<CG3DResourceKnot>();
        knot->mName = name;
        knot->SetGroup(4);
        pages.push_back(&place(mRoot, knot));
    }
    auto *other = make<CG3DResourceKnot>();
    other->mName = "Other";
    CG3DResChild &o = place(mRoot, other);
    // The knot passed in stays active and the others of its group go off, whether they stand
    // before or after it in the list.
    mRoot->DeactivateKnotGroup(static_cast<CG3DResourceKnot *>(pages[1]->mNode));
    EXPECT_FALSE(pages[0]->Active());
    EXPECT_TRUE(pages[1]->Active());
    EXPECT_FALSE(pages[2]->Active());
    EXPECT_TRUE(o.Active()); // another group

    auto *panel = make("Panel", 10, 10);
    place(mRoot, panel);
    std::vector<CG3DResourceButton *> buttons;
    for (const char *name : {"B1", "B2", "B3"}) {
        auto *button = make<CG3DResourceButton>();
        button->mName = name;
        button->SetGroup(3);
        // All start switched on, so any button found off afterwards was changed by the group call.
        button->SetProperty(G3DBTPROP_ON, true);
        place(panel, button);
        auto *shown = make(std::string(name) + "Child", 5, 5);
        place(button, shown);
        buttons.push_back(button);
    }
    // The buttons hang in Panel, so the call has to search below the root's own children. With
    // false the given button is spared; with true, further down, it goes off too. Switching a
    // button off also deactivates its children.
    mRoot->DeactivateButtonGroup(buttons[1], false);
    EXPECT_FALSE(buttons[0]->Property(G3DBTPROP_ON));
    EXPECT_TRUE(buttons[1]->Property(G3DBTPROP_ON));
    EXPECT_FALSE(buttons[2]->mChildren.front().Active());
    EXPECT_TRUE(buttons[1]->mChildren.front().Active());
    mRoot->DeactivateButtonGroup(buttons[1], true);
    EXPECT_FALSE(buttons[1]->Property(G3DBTPROP_ON));
}

TEST_F(TreeTest, Searches)
{
    auto *panel = make("Panel", 10, 10);
    place(mRoot, panel);
    auto *target = make("Target", 10, 10);
    CG3DResChild &t = place(panel, target);
    try {
        // A find is reported by throwing the child, so the next line runs only if the search came
        // back empty-handed.
        mRoot->SearchChild("Target");
        ADD_FAILURE() << "not found";
    } catch (const CSearchChild &found) {
        EXPECT_EQ(found.mChild, &t);
    }
    EXPECT_NO_THROW(mRoot->SearchChild("None"));
    // Target has the same type, but the outer node is met first.
    EXPECT_EQ(mRoot->FindChildDeep(ERES_DIALOG)->mNode, panel);
    EXPECT_EQ(mRoot->FindChild(ERES_BUTTON), nullptr);
    EXPECT_STREQ(CG3DResource::GetTypeName(11), "OPTIONBUTTON");
    EXPECT_STREQ(CG3DResource::GetTypeName(19), "?=19");
}

TEST_F(TreeTest, ASizelessKindIsAnError)
{
    // The base class has no size of its own: a kind that is measured must override UnscaledWidth,
    // as CProbe does.
    CG3DResource plain;
    EXPECT_THROW(plain.UnscaledWidth(), CErrorMessage);
}

} // namespace
