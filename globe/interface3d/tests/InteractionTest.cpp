// Buttons, option buttons and sliders, the pointer on the resource list, and scroll-list
// state, driven without a display from descriptions written by the tests.
#include "CErrorMessage.h"
#include "CG3DDcomGraf.h"
#include "CG3DResourceBox.h"
#include "CG3DResourceButton.h"
#include "CG3DResourceDialog.h"
#include "CG3DResourceImage.h"
#include "CG3DResourceKnot.h"
#include "CG3DResourceOButton.h"
#include "CG3DResourceRoot.h"
#include "CG3DResourceScrollList.h"
#include "CG3DResourceSlider.h"
#include "CG3DResourceString.h"
#include "CG3DResourceTextfield.h"
#include "CInsideObject.h"
#include "CListboxContent.h"
#include "Interface3dFixture.h"

namespace {

// A panel of buttons whose faces are 30 x 30 images with all three states.
const std::vector<std::string> kPanel = {
    "NAME\tROOT\tRoot",
    "CHILD\tPanel\t0\t0\tLEFT_TOP",
    "NAME\tDIALOG\tPanel",
    "REF\tPanelImg",
    "CHILD\tToggle\t10\t10\tLEFT_TOP",
    "CHILD\tNoAct\t50\t10\tLEFT_TOP",
    "CHILD\tRadio\t90\t10\tLEFT_TOP",
    "CHILD\tKlapp\t130\t10\tLEFT_TOP",
    "CHILD\tAuto\t170\t10\tLEFT_TOP",
    "CHILD\tBare\t210\t10\tLEFT_TOP",
    "CHILD\tGroup\t0\t100\tLEFT_TOP",
    "CHILD\tField\t0\t300\tLEFT_TOP",
    "NAME\tIMAGE\tPanelImg",
    "IRECT\t0\t0\t0\t400\t400",
    "NAME\tIMAGE\tFace",
    "IRECT\t0\t0\t0\t30\t30",
    "IRECT\t1\t0\t30\t30\t60",
    "IRECT\t2\t0\t60\t30\t90",
    "NAME\tIMAGE\tTwoStates",
    "IRECT\t0\t0\t0\t30\t30",
    "IRECT\t1\t0\t30\t30\t60",
    "NAME\tBUTTON\tToggle",
    "REF\tFace",
    "CHILD\tToggleKids",
    "NAME\tBUTTON\tNoAct",
    "BTPROP\tNOACTIVE",
    "REF\tFace",
    "CHILD\tNoActKids",
    "NAME\tBUTTON\tRadio",
    "BTPROP\tRADIO",
    "REF\tFace",
    "CHILD\tRadioKids",
    "NAME\tBUTTON\tKlapp",
    "BTPROP\tKLAPPBT",
    "REF\tFace",
    "CHILD\tKlappKids",
    "NAME\tBUTTON\tAuto",
    "BTPROP\tTEXTAUTO",
    "REF\tFace",
    "CHILD\tAutoKids",
    "NAME\tBUTTON\tBare",
    "BTPROP\tTEXTAUTO",
    "REF\tTwoStates",
    "NAME\tKNOT\tToggleKids",
    "NAME\tKNOT\tNoActKids",
    "NAME\tKNOT\tRadioKids",
    "NAME\tKNOT\tKlappKids",
    "NAME\tKNOT\tAutoKids",
    "CHILD\tAutoField",
    "NAME\tTEXTFIELD\tAutoField",
    "REF\tFace",
    "NAME\tTEXTFIELD\tField",
    "REF\tFace",
    // Radio group 3: three buttons below one dialog.
    "NAME\tDIALOG\tGroup",
    "REF\tPanelImg",
    "CHILD\tR1\t0\t0\tLEFT_TOP",
    "CHILD\tR2\t40\t0\tLEFT_TOP",
    "CHILD\tR3\t80\t0\tLEFT_TOP",
    "NAME\tBUTTON\tR1",
    "GROUP\t3",
    "REF\tFace",
    "CHILD\tR1Kids",
    "NAME\tBUTTON\tR2",
    "GROUP\t3",
    "REF\tFace",
    "CHILD\tR2Kids",
    "NAME\tBUTTON\tR3",
    "GROUP\t3",
    "REF\tFace",
    "CHILD\tR3Kids",
    "NAME\tKNOT\tR1Kids",
    "NAME\tKNOT\tR2Kids",
    "NAME\tKNOT\tR3Kids",
};

class InteractionTest : public Interface3dFixture
{
protected:
    CG3DResourceButton *button(const std::string &name) { return node<CG3DResourceButton>(name); }
    // Only the first child is looked at and stands for the rest. A button without children counts
    // as not shown; the empty check must come first, as front() on an empty list is undefined.
    static bool kidsShown(CG3DResourceButton *b) { return !b->mChildren.empty() && b->mChildren.front().Active(); }
};

TEST_F(InteractionTest, ButtonClicks)
{
    // If loading fails, the text of the first message box goes into the failure output; the empty
    // check keeps mBoxes[0] from being read when there is none.
    ASSERT_TRUE(load(kPanel)) << (mBoxes.empty() ? "" : mBoxes[0]);
    // The rows run in order on the same loaded panel and build on each other: the second Toggle
    // row starts from the state 2 that the first one left, and the second Radio row clicks a
    // button that is already on. Reordering them changes the expected values.
    const struct {
        const char *button;
        int clicks;
        int state;
        bool on;
        bool kids;
    } cases[] = {
        {"Toggle", 1, 2, true, true},  {"Toggle", 1, 0, false, false}, // on, then off
        {"NoAct", 1, 0, false, true},  {"NoAct", 1, 0, false, true},   // never latches
        {"Radio", 1, 2, true, true},   {"Radio", 1, 2, true, true},    // stays on
        {"Klapp", 1, 2, true, true},
    };
    for (const auto &c : cases) {
        CG3DResourceButton *b = button(c.button);
        for (int i = 0; i < c.clicks; ++i)
            b->ClickAction();
        EXPECT_EQ(b->GetButtonStatus(), c.state) << c.button;
        // Face state, ON flag and visible children are checked apart because they can differ:
        // NoAct ends at state 0 and not on, yet its children stay shown after both clicks.
        EXPECT_EQ(b->Property(G3DBTPROP_ON), c.on) << c.button;
        EXPECT_EQ(kidsShown(b), c.kids) << c.button;
    }
    // A fold-out button is released when it is deactivated.
    button("Klapp")->Reset(1);
    // Klapp was left on at state 2 by the last row of the table, so the reset had something to
    // release.
    EXPECT_EQ(button("Klapp")->GetButtonStatus(), 0);
    EXPECT_FALSE(button("Klapp")->Property(G3DBTPROP_ON));

    // TEXTAUTO: the first text field below the button gets the focus.
    button("Auto")->ClickAction();
    // The field is not a direct child: Auto holds the knot AutoKids, and that holds AutoField. The
    // search has to go down through the knot.
    auto *field = node<CG3DResourceTextfield>("AutoField");
    EXPECT_TRUE(field->mFocus);
    EXPECT_EQ(mList->mActiveTextfield, field);
    // Bare is TEXTAUTO too but has no children, so there is no field to focus. The click survives
    // this and only prints a line, which is why stdout is captured around it.
    testing::internal::CaptureStdout();
    button("Bare")->ClickAction();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("+++++ CHILD=NULL!"), std::string::npos);
}

TEST_F(InteractionTest, RadioGroup)
{
    ASSERT_TRUE(load(kPanel));
    CG3DResourceButton *r1 = button("R1");
    CG3DResourceButton *r2 = button("R2");
    CG3DResourceButton *r3 = button("R3");
    // Group is itself placed inside Panel, which is also a dialog. The group parent is the nearest
    // dialog above the button, not the outermost one.
    EXPECT_EQ(r1->GroupParent(), node<CG3DResourceDialog>("Group"));
    // The last click goes to the middle button, so the loop below checks one neighbour on each
    // side of it, both of which have been pressed before.
    r1->ClickAction();
    r3->ClickAction();
    r2->ClickAction();
    for (CG3DResourceButton *other : {r1, r3}) {
        EXPECT_EQ(other->GetButtonStatus(), 0) << other->mName;
        EXPECT_FALSE(other->Property(G3DBTPROP_ON)) << other->mName;
        EXPECT_FALSE(kidsShown(other)) << other->mName;
    }
    EXPECT_EQ(r2->GetButtonStatus(), 2);
    EXPECT_TRUE(kidsShown(r2));
    // Called on one member, this also switches that member off. The group then has no button on, a
    // state that clicking alone does not reach, as each click leaves its own button on.
    r2->DisableRadioGroupAll();
    for (CG3DResourceButton *b : {r1, r2, r3})
        EXPECT_FALSE(b->Property(G3DBTPROP_ON)) << b->mName;
}

TEST_F(InteractionTest, TheFaceHoldsTheState)
{
    ASSERT_TRUE(load({
        "NAME\tROOT\tRoot",
        "NAME\tIMAGE\tTwoStates",
        "IRECT\t0\t0\t0\t30\t30",
        "IRECT\t1\t0\t30\t30\t60",
        "NAME\tBUTTON\tImg",
        "REF\tTwoStates",
        "COLOR\tGrey\t0.5\t0.5\t0.5\t1",
        "NAME\tBOX\tOnlyZero",
        "FRECT\t0\t0\t30\t30\tLEFT_TOP",
        "COLORREF\tBOXCOLOR\tGrey\t0",
        "NAME\tBUTTON\tBoxed",
        "REF\tOnlyZero",
        "NAME\tOBUTTON\tOption",
        "REF\tTwoStates",
    }));
    // Img has rectangles for states 0 and 1 only, Boxed a colour for state 0 only. A request for a
    // state without a face falls back to 0, not to the nearest one: Img goes from 2 to 0 although
    // it has a 1. Code that needs to know whether a button is on must therefore ask the ON
    // property, not the face.
    for (const char *name : {"Img", "Boxed"}) {
        CG3DResourceButton *b = button(name);
        b->SetButtonStatus(2); // no face for 2
        EXPECT_EQ(b->GetButtonStatus(), 0) << name;
        EXPECT_TRUE(b->Property(G3DBTPROP_ON)) << name; // follows the request anyway
        b->SetButtonStatus(0);
        EXPECT_FALSE(b->Property(G3DBTPROP_ON)) << name;
    }
    CG3DResourceButton *img = button("Img");
    img->SetStatusRollover();
    EXPECT_EQ(img->GetButtonStatus(), 1);
    // The state is written directly because SetButtonStatus(2) would end at 0 on this two-state
    // face.
    img->mState = 2; // pressed: no roll-over
    img->SetStatusRollover();
    EXPECT_EQ(img->GetButtonStatus(), 2);
    // Back to 0 by hand, so that the next check shows the roll-over being refused by the cleared
    // property and not by the pressed state.
    img->mState = 0;
    img->SetProperty(G3DBTPROP_ROLLOVER, false);
    img->SetStatusRollover();
    EXPECT_EQ(img->GetButtonStatus(), 0);
    // Option uses the same image as Img, which does have a face for state 1. It stays at 0 because
    // of its button type, not because a face is missing.
    CG3DResourceButton *option = button("Option");
    option->SetStatusRollover();
    EXPECT_EQ(option->GetButtonStatus(), 0);
}

TEST_F(InteractionTest, HitAreas)
{
    ASSERT_TRUE(load({
        "NAME\tROOT\tRoot",
        "CHILD\tRound",
        "CHILD\tSecond",
        "NAME\tIMAGE\tFace",
        "IRECT\t0\t0\t0\t40\t40",
        "IRECT\t1\t0\t40\t40\t80",
        "NAME\tIMAGE\tOnlyOne",
        "IRECT\t1\t0\t0\t20\t20",
        "NAME\tBUTTON\tRound",
        "REF\tFace",
        "BRADIUS\t20",
        "NAME\tBUTTON\tSecond",
        "REF\tOnlyOne",
    }));
    CG3DResourceButton *round = button("Round");
    SG3DDrawParams p;
    // With a radius of 20 the centre lies at (20.1, 20). The point (40, 20) is on the same height,
    // so only x counts: 40 - 20.1 = 19.9, just within the circle.
    p.x = 0.1f; // centre at x 20.1
    CVector2<int> near(40, 20);
    // Inside reports a hit by throwing CInsideObject and a miss by returning false, so a caller
    // has to handle both ways out.
    EXPECT_THROW(round->Inside(&p, &near), CInsideObject); // 19.9 from the centre
    EXPECT_EQ(round->GetButtonStatus(), 0);                // no roll-over state
    p.x = 0.0f;
    // The centre is now at x 20 and the distance is 40 - 20 = 20. The radius itself no longer
    // belongs to the button.
    EXPECT_FALSE(round->Inside(&p, &near)); // exactly 20

    CG3DResourceButton *second = button("Second");
    // The hit area then comes from rectangle 1, which is 20 x 20: (10, 10) lies in it and (30, 30)
    // does not.
    EXPECT_EQ(second->mRectIndex, 1); // rectangle 0 is empty
    SG3DDrawParams q;
    CVector2<int> inside(10, 10);
    EXPECT_THROW(second->Inside(&q, &inside), CInsideObject);
    // The roll-over state is set by hand, so the 0 after the miss must come from Inside itself.
    second->mState = 1;
    CVector2<int> outside(30, 30);
    EXPECT_FALSE(second->Inside(&q, &outside));
    EXPECT_EQ(second->GetButtonStatus(), 0); // a miss ends the roll-over
}

TEST_F(InteractionTest, Sliders)
{
    // The start is the slider's place in the description, x 50 or y 20, and the travel is 100. The
    // value is (position - start) / 100, held between 0 and 1: 10 gives -0.4 and becomes 0, 500
    // gives 4.5 and becomes 1, 100 gives 0.5, and the vertical 45 gives 0.25.
    const struct {
        const char *orientation;
        float start;
        float position;
        float value;
    } cases[] = {
        {"HORIZONTAL", 50, 10, 0.0f}, {"HORIZONTAL", 50, 500, 1.0f}, {"HORIZONTAL", 50, 100, 0.5f},
        {"VERTICAL", 20, 5, 0.0f},    {"VERTICAL", 20, 400, 1.0f},   {"VERTICAL", 20, 45, 0.25f},
    };
    for (const auto &c : cases) {
        mBoxes.clear();
        ASSERT_TRUE(load({
            "NAME\tROOT\tRoot",
            "CHILD\tS\t50\t20\tLEFT_TOP",
            "NAME\tIMAGE\tKnob",
            "IRECT\t0\t0\t0\t10\t10",
            "NAME\tSLIDER\tS",
            "REF\tKnob",
            std::string("SLIDERLIMIT\t") + c.orientation + "\t100",
        }));
        auto *slider = node<CG3DResourceSlider>("S");
        slider->SetSliderAbs(c.position);
        // The parameters and the placement below are read after this Adjust.
        mList->Adjust();
        SSliderParams params;
        slider->GetParams(&params);
        EXPECT_FLOAT_EQ(params.value, c.value) << c.orientation << " " << c.position;
        EXPECT_FLOAT_EQ(params.length, 100.0f);
        // The knob position is worked back from the limited value, not taken from the request: a
        // horizontal 500 ends at 50 + 1 * 100 = 150.
        EXPECT_FLOAT_EQ(params.knobPosition, c.start + c.value * 100) << c.orientation;
        // The slider moves its own entry in the root's child list, along y when vertical and along
        // x when horizontal. After a move the placement no longer holds the start from the
        // description.
        const CG3DResChild &placed = mList->mRoot->mChildren.front();
        EXPECT_FLOAT_EQ(std::string(c.orientation) == "VERTICAL" ? placed.mPlacement.y : placed.mPlacement.x,
                        params.knobPosition);
    }
}

TEST_F(InteractionTest, OptionButtonChoosesAnEntry)
{
    ASSERT_TRUE(load({
        "NAME\tROOT\tRoot",
        "CHILD\tPanel",
        "NAME\tDIALOG\tPanel",
        "REF\tFace",
        "CHILD\tChoice\t100\t50\tLEFT_TOP",
        "NAME\tIMAGE\tFace",
        "IRECT\t0\t0\t0\t60\t20",
        "NAME\tIMAGE\tDrop",
        "IRECT\t0\t0\t0\t20\t20",
        "NAME\tOBUTTON\tChoice",
        "REF\tFace",
        "REF\tDrop",
        "REF\tE1",
        "REF\tE2",
        "REF\tE3",
        "OPOS\t4\t2\t1\t1",
        "CHILD\tE1\t0\t20\tLEFT_TOP",
        "CHILD\tE2\t0\t40\tLEFT_TOP",
        "CHILD\tE3\t0\t60\tLEFT_TOP",
        "NAME\tBUTTON\tE1",
        "REF\tFace",
        "CHILD\tT1",
        "NAME\tBUTTON\tE2",
        "BTPROP\tTEXTROLL",
        "REF\tFace",
        "CHILD\tT2",
        "NAME\tBUTTON\tE3",
        "REF\tFace",
        "CHILD\tT3",
        "NAME\tSTRING\tT1",
        "NAME\tSTRING\tT2",
        "NAME\tSTRING\tT3",
    }));
    // The order of the REF lines matters: the first image is the face, the second becomes the drop
    // image, and the entries follow.
    auto *choice = node<CG3DResourceOButton>("Choice");
    EXPECT_EQ(choice->mDropImage, node<CG3DResourceImage>("Drop"));
    EXPECT_FALSE(choice->Property(G3DBTPROP_ROLLOVER));
    CG3DResourceButton *e2 = button("E2");
    // The flag comes from TEXTROLL in the description. It is read before the first click because
    // opening the list clears it.
    EXPECT_TRUE(e2->Property(G3DBTPROP_TEXTROLLCOLOR));

    choice->ClickAction(); // opens the entries
    EXPECT_TRUE(choice->Property(G3DBTPROP_ON));
    for (const CG3DResChild &entry : choice->mChildren)
        EXPECT_TRUE(entry.Active());
    // The open entry points back to its option button. The click on E2 below has to change Choice
    // as well as E2 itself.
    EXPECT_EQ(e2->mOButton, choice);
    EXPECT_FALSE(e2->Property(G3DBTPROP_TEXTROLLCOLOR)); // lost after the first activation

    e2->ClickAction();
    // Choosing an entry does three things: the option button shows the entry's content, the list
    // of entries closes, and both buttons return to state 0, so neither looks pressed.
    EXPECT_EQ(choice->mContent, e2->mContent);
    for (const CG3DResChild &entry : choice->mChildren)
        EXPECT_FALSE(entry.Active());
    EXPECT_EQ(choice->GetButtonStatus(), 0);
    EXPECT_EQ(e2->GetButtonStatus(), 0);
    EXPECT_FALSE(choice->Property(G3DBTPROP_ON));

    // The drop image beside the face answers with the option button.
    const CG3DResChild &placed = node<CG3DResourceDialog>("Panel")->mChildren.front();
    // This is a copy of the placement, so the calls below do not move the real child. With x 100
    // and a face 60 wide, the drop image starts at x 160.
    SG3DDrawParams face = placed.mPlacement;
    SG3DDrawParams drop;
    choice->GetDropImagePos(&face, &drop);
    EXPECT_FLOAT_EQ(drop.x, face.x + 60);
    // Five pixels into the drop image means x 165, beyond the right edge of the face. A hit here
    // can only come from the drop image.
    CVector2<int> onDrop(int(drop.x) + 5, int(drop.y) + 5);
    // A plain try is used instead of EXPECT_THROW because the exception's node is needed: it must
    // name the option button, not the drop image. Reaching ADD_FAILURE means that Inside returned
    // without a hit.
    try {
        choice->Inside(&face, &onDrop);
        ADD_FAILURE() << "the drop image was not hit";
    } catch (const CInsideObject &inside) {
        EXPECT_EQ(inside.mNode, choice);
    }
}

TEST_F(InteractionTest, RolloverClickAndTimer)
{
    ASSERT_TRUE(load(kPanel));
    CG3DResourceButton *toggle = button("Toggle");
    CG3DResourceButton *noAct = button("NoAct");
    // The faces are 30 x 30, so Toggle covers x 10 to 40 and NoAct x 50 to 80. The last point lies
    // outside the 400 x 400 panel as well.
    CVector2<int> overToggle(15, 15);
    CVector2<int> alsoToggle(20, 20);
    CVector2<int> overNoAct(55, 15);
    CVector2<int> nowhere(700, 700);

    EXPECT_TRUE(mList->Rollover(&overToggle));
    EXPECT_EQ(mList->GetInsideObject(), toggle);
    EXPECT_EQ(toggle->GetButtonStatus(), 1);
    EXPECT_TRUE(mList->Timer()); // a new node for the timer
    // The first Timer call after a change of node only takes note of it. The counter moves with
    // the two further calls, so three calls give 2.
    EXPECT_FALSE(mList->Timer());
    EXPECT_FALSE(mList->Timer());
    EXPECT_EQ(mList->mTooltippCounter, 2);
    // Rollover returns true whenever something lies under the pointer, even if it is still the
    // same node. It returns false only when nothing is there and nothing was just left.
    EXPECT_TRUE(mList->Rollover(&alsoToggle)); // inside one button: the counter keeps running
    EXPECT_EQ(mList->mTooltippCounter, 2);
    EXPECT_TRUE(mList->Rollover(&overNoAct));
    EXPECT_EQ(mList->GetInsideObject(), noAct);
    // Moving on restores the face of the button that was left and starts the counter again from 0.
    EXPECT_EQ(toggle->GetButtonStatus(), 0);
    EXPECT_EQ(mList->mTooltippCounter, 0);
    EXPECT_TRUE(mList->Rollover(&nowhere)); // just left
    EXPECT_FALSE(mList->Rollover(&nowhere));
    std::string name;
    CG3DResChild *child = nullptr;
    EXPECT_FALSE(mList->ClickAction(&name, &child)); // nothing under the pointer

    // A click on a text field gives it the focus; a click on a button takes it away.
    auto *field = node<CG3DResourceTextfield>("Field");
    CVector2<int> overField(5, 305);
    // ClickAction takes no position: it acts on the node that the last Rollover found. Each click
    // therefore needs a Rollover to its point first.
    ASSERT_TRUE(mList->Rollover(&overField));
    ASSERT_TRUE(mList->ClickAction(&name, &child));
    EXPECT_EQ(name, "Field");
    EXPECT_EQ(child->mNode, field);
    EXPECT_TRUE(field->mFocus);
    EXPECT_EQ(mList->mActiveTextfield, field);
    ASSERT_TRUE(mList->Rollover(&overToggle));
    ASSERT_TRUE(mList->ClickAction(&name, &child));
    EXPECT_FALSE(field->mFocus);
    EXPECT_EQ(mList->mActiveTextfield, nullptr);
    EXPECT_EQ(toggle->GetButtonStatus(), 2);

    EXPECT_EQ(mList->SearchChild("Toggle")->mNode, toggle);
    EXPECT_EQ(mList->SearchChild("Face"), nullptr); // only placed children
    EXPECT_EQ(mList->SearchResource("Face"), node<CG3DResourceImage>("Face"));
    EXPECT_EQ(mList->SearchResource("None"), nullptr);
}

TEST_F(InteractionTest, BackDrawnNodesAreTestedFirst)
{
    ASSERT_TRUE(load({
        "NAME\tROOT\tRoot",
        "CHILD\tCover\t0\t0\tLEFT_TOP",
        "STATUS\tBACKDRAW",
        "CHILD\tUnder\t0\t0\tLEFT_TOP",
        "NAME\tIMAGE\tFace",
        "IRECT\t0\t0\t0\t30\t30",
        "NAME\tDIALOG\tCover",
        "REF\tFace",
        "NAME\tBUTTON\tUnder",
        "REF\tFace",
    }));
    // Cover and Under fill the same 30 x 30 pixels, so at (10, 10) the order of testing alone
    // decides. That order depends on the queue filled here, which is why PrepareDraw has to run
    // before Rollover.
    mList->mRoot->PrepareDraw(); // queues the back-drawn child
    CVector2<int> point(10, 10);
    ASSERT_TRUE(mList->Rollover(&point));
    EXPECT_EQ(mList->GetInsideObject(), node<CG3DResourceDialog>("Cover"));
}

class ScrollListTest : public Interface3dFixture
{
protected:
    CG3DResourceScrollList *loadList(const std::string &extra = "")
    {
        // A box 100 high with rows of 20 shows five rows. The right border of 20 keeps the strip
        // from x 180 to 200 free of rows, and the slider is placed there.
        std::vector<std::string> lines = {
            "NAME\tROOT\tRoot",
            "CHILD\tL\t0\t0\tLEFT_TOP",
            "NAME\tLISTBOX\tL",
            "FRECT\t0\t0\t200\t100\tLEFT_TOP",
            "PROPERTY\tLINEHEIGHT\t20",
            "PROPERTY\tRIGHTBORDER\t20",
            "CHILD\tBar\t180\t0\tLEFT_TOP",
            "NAME\tSLIDER\tBar",
            "SLIDERLIMIT\tVERTICAL\t100",
        };
        if (!extra.empty())
            lines.push_back(extra);
        // EXPECT is used because a googletest ASSERT returns without a value and cannot stand in a
        // function that returns a pointer.
        EXPECT_TRUE(load(lines)) << (mBoxes.empty() ? "" : mBoxes[0]);
        return node<CG3DResourceScrollList>("L");
    }
};

TEST_F(ScrollListTest, RowByRow)
{
    CG3DResourceScrollList *list = loadList();
    for (int i = 0; i < 10; ++i)
        list->AddText("Zeile " + std::to_string(i));
    // The number of visible rows is read after Adjust, and the limits for Setpos below follow from
    // it.
    mList->Adjust();
    EXPECT_EQ(list->mVisibleRows, 5);
    // With ten rows and five visible, the last allowed first row is 10 - 5 = 5. A larger one is
    // refused.
    EXPECT_FALSE(list->Setpos(6));
    EXPECT_TRUE(list->Setpos(5));
    EXPECT_TRUE(list->Setpos(0));
    // Scroll(0) moves one row towards the end, Scroll(1) one row back.
    for (int i = 0; i < 3; ++i)
        list->Scroll(0);
    EXPECT_EQ(list->mFirstRow, 3);
    // The slider value is the first row divided by the last allowed first row, here 3 / 5 = 0.6.
    EXPECT_FLOAT_EQ(list->GetSlider()->mValue, 3.0f / 5.0f);
    list->Scroll(1);
    EXPECT_EQ(list->mFirstRow, 2);

    // The same relation read backwards: 1.0 * 5 gives first row 5.
    list->GetSlider()->mValue = 1.0f;
    EXPECT_TRUE(list->SetposFromSlider());
    EXPECT_EQ(list->mFirstRow, 5);

    // All rows fit: scrolling changes nothing, not even the slider.
    list->Clear();
    list->AddText("a");
    // A value that no row position would give for this list, so any write to the slider by Scroll
    // would be noticed.
    list->GetSlider()->mValue = 0.7f;
    list->Scroll(0);
    EXPECT_EQ(list->mFirstRow, 0);
    EXPECT_FLOAT_EQ(list->GetSlider()->mValue, 0.7f);
}

TEST_F(ScrollListTest, FineScrollingLimitsAndRunOut)
{
    CG3DResourceScrollList *list = loadList();
    for (int i = 0; i < 10; ++i)
        list->AddText("x");
    EXPECT_EQ(list->mTotalHeight, 200);
    // Fine scrolling may pull the content past either end by a quarter of the box height.
    // AddFineScroll accepts the 500 as it is; only TestFinescrollLimit brings the offset back.
    list->AddFineScroll(500);
    list->TestFinescrollLimit();
    EXPECT_FLOAT_EQ(list->mFineOffset, 25.0f); // a quarter of 100 below the top
    list->mFineOffset = -1000;
    EXPECT_FALSE(list->TestFinescrollLimit());
    // At the lower end the content's bottom edge may rise to 75 of the 100 pixels: 75 - 200 =
    // -125. The result is false when this limit is hit.
    EXPECT_FLOAT_EQ(list->mFineOffset, 75.0f - 200.0f);

    // Far enough from both limits for the whole run-out: the steps add up to less than 2.5 / 0.07,
    // about 36 pixels, so the offset stays above -88 and never reaches -125.
    list->mFineOffset = -50;
    EXPECT_TRUE(list->AddFineScroll(-2.0f));
    EXPECT_TRUE(list->mFineScrollMode);
    float speed = -2.5f;
    float offset = -52.0f;
    int ticks = 0;
    // The run-out begins with a step of -2.5, and each step is 0.93 times the one before: the
    // offset goes from -52 to -54.5, then to -56.825. The speed is applied first and reduced
    // afterwards, and the loop must keep this order to match.
    while (list->FinescrollDelay()) {
        offset += speed;
        speed *= 0.93f;
        ++ticks;
        EXPECT_FLOAT_EQ(list->mFineOffset, offset);
    }
    // The speed fades but would never reach zero by multiplying alone, so the end sets it to
    // exactly 0 and clears the running flag.
    EXPECT_FLOAT_EQ(list->mFineSpeed, 0.0f);
    EXPECT_FALSE(list->mFineRunning);
    EXPECT_GT(ticks, 20);
}

TEST_F(ScrollListTest, PressDragAndRelease)
{
    CG3DResourceScrollList *list = loadList();
    for (int i = 0; i < 4; ++i)
        list->AddText("x");
    mList->Adjust();
    list->mFineScrollMode = true;
    // Set by hand in place of a hit test: the press takes its row from here.
    list->mRolloverRow = 1;
    list->ClickAction();
    // Movement between press and release turns the click into a drag, even one of 3 pixels. The
    // release then returns false and selects no row.
    list->AddFineScroll(3.0f);
    EXPECT_FALSE(list->ClickReleaseAction());
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(list->Row(i)->Selected());
    list->mFineOffset = 0.0f;
    // The same press without movement selects the roll-over row when it is released, not when it
    // is pressed.
    list->ClickAction();
    EXPECT_TRUE(list->ClickReleaseAction());
    EXPECT_TRUE(list->Row(1)->Selected());
    EXPECT_FALSE(list->Row(0)->Selected());

    // The roll-over row follows the hit test, not in the scroll-bar strip.
    SG3DDrawParams at;
    // At offset 0 and 20 pixels a row, y 45 falls into row 2, which covers 40 to 60.
    CVector2<int> third(10, 45);
    EXPECT_THROW(list->Inside(&at, &third), CInsideObject);
    EXPECT_EQ(list->mRolloverRow, 2);
    // x 185 lies past 200 - 20 = 180, so the list reports no hit and leaves the strip to the
    // slider.
    CVector2<int> onBar(185, 45);
    EXPECT_FALSE(list->Inside(&at, &onBar));
}

TEST_F(ScrollListTest, PictureRowsAndFading)
{
    CG3DResourceScrollList *list = loadList();
    // The texture ids are only numbers here, as nothing is drawn and no GL context exists.
    STexture rgb{1, 100, 100, 24};
    STexture rgba{2, 100, 100, 32};
    CG3DDcomGraf first;
    first.mTexture = &rgb;
    // The row height is the picture's share of the texture, 0.3 * 100 = 30, and not the LINEHEIGHT
    // of 20 from the description.
    first.mVBottom = 0.3f; // 30 px
    CG3DDcomGraf second;
    second.mTexture = &rgba;
    second.mVBottom = 0.5f; // 50 px
    testing::internal::CaptureStdout();
    list->AddImage(&first);
    list->AddImage(&second);
    testing::internal::GetCapturedStdout();
    // One 32-bit picture is enough to switch the whole list, even though the first one has 24
    // bits.
    EXPECT_EQ(list->mImageMode, CG3DResourceScrollList::PICTURES_32);
    EXPECT_EQ(list->mTotalHeight, 80);
    // Rows of different height are found by adding up the heights: row 0 covers y 0 to 29, row 1
    // covers 30 to 79, and 80 is already below the last row.
    EXPECT_EQ(list->GetClickedIndex(29), 0);
    EXPECT_EQ(list->GetClickedIndex(30), 1);
    EXPECT_EQ(list->GetClickedIndex(79), 1);
    EXPECT_EQ(list->GetClickedIndex(80), -1);
    list->Clear();
    EXPECT_EQ(list->mImageMode, CG3DResourceScrollList::PICTURES_32); // stays

    list->SetTransparenz(0.5f);
    // ASSERT, because the lines below index the colour and must not run when there is none. The
    // colour is red, green, blue, alpha, and the given value goes into the alpha at index 3.
    ASSERT_TRUE(list->mSelectionColor);
    EXPECT_FLOAT_EQ(list->mSelectionColor[1], 1.0f);
    EXPECT_FLOAT_EQ(list->mSelectionColor[0], 0.0f);
    EXPECT_FLOAT_EQ(list->mSelectionColor[3], 0.5f);
}

TEST_F(ScrollListTest, ButtonRowsNeedATemplate)
{
    CG3DResourceScrollList *list = loadList();
    try {
        // The description names no button template for this list. The error is thrown before a row
        // is added, so the list is still empty afterwards.
        list->AddTextButton("Szene");
        ADD_FAILURE() << "no error";
    } catch (const CErrorMessage &error) {
        EXPECT_EQ(error.FullText(), "not defined: L -  Button Template is NULL (EG3DcomLBAddButton)");
    }
    EXPECT_EQ(list->RowCount(), 0);
}

TEST_F(ScrollListTest, AListWithoutLineHeightShowsNoRows)
{
    ASSERT_TRUE(load({"NAME\tROOT\tRoot", "CHILD\tL", "NAME\tLISTBOX\tL", "FRECT\t0\t0\t100\t100\tLEFT_TOP"}));
    auto *list = node<CG3DResourceScrollList>("L");
    // One row exists, so the 0 and the -1 below come from the missing line height and not from an
    // empty list.
    list->AddText("x");
    mList->Adjust();
    EXPECT_EQ(list->mVisibleRows, 0);
    EXPECT_EQ(list->GetClickedIndex(5), -1);
}

} // namespace
