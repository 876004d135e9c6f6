// The numbered interface commands, the name-based facade and the adjust aid, driven against
// one description that holds a node of every kind the commands name.
#include "CErrorMessage.h"
#include "CG3DResHelper.h"
#include "CG3DReslistInterface.h"
#include "CG3DResourceAdjust.h"
#include "CG3DResourceBox.h"
#include "CG3DResourceButton.h"
#include "CG3DResourceImage.h"
#include "CG3DResourceKnot.h"
#include "CG3DResourceOButton.h"
#include "CG3DResourceRoot.h"
#include "CG3DResourceScrollList.h"
#include "CG3DResourceSlider.h"
#include "CG3DResourceString.h"
#include "CG3DResourceTableau.h"
#include "CG3DResourceTextfield.h"
#include "CRectT.h"
#include "Interface3dFixture.h"
#include "STexture.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <functional>

namespace {

// One description line per string, its fields separated by tabs; the lines after a NAME belong to
// that node. The tests lean on these numbers: B sits at (10, 10) with a 30 by 30 face and so
// covers 10 to 40 both ways, and Opt starts at (50, 10). Tab has no CHILD line anywhere, Bare has
// no button template, and Page1 and Page2 share group 1. Moving or renaming a node here means
// checking the tests that name it.
const std::vector<std::string> kFixture = {
    "NAME\tROOT\tRoot",
    "CHILD\tMain\t0\t0\tLEFT_TOP",
    "CHILD\tPage1\t0\t0\tLEFT_TOP",
    "CHILD\tPage2\t0\t0\tLEFT_TOP",
    "CHILD\tFadeKnot\t0\t0\tLEFT_TOP",
    "NAME\tDIALOG\tMain",
    "REF\tMainImg",
    "CHILD\tB\t10\t10\tLEFT_TOP",
    "CHILD\tOpt\t50\t10\tLEFT_TOP",
    "CHILD\tSl\t100\t10\tLEFT_TOP",
    "CHILD\tImg\t10\t100\tLEFT_TOP",
    "CHILD\tStr\t10\t150\tLEFT_TOP",
    "CHILD\tBx\t10\t200\tLEFT_TOP",
    "CHILD\tFld\t10\t250\tLEFT_TOP",
    "CHILD\tL\t300\t0\tLEFT_TOP",
    "CHILD\tPlain\t300\t300\tLEFT_TOP",
    "CHILD\tX\t0\t0\tLEFT_TOP",
    "CHILD\tBare\t300\t400\tLEFT_TOP",
    "NAME\tIMAGE\tMainImg",
    "IRECT\t0\t0\t0\t600\t400",
    "NAME\tIMAGE\tFace",
    "IRECT\t0\t0\t0\t30\t30",
    "IRECT\t1\t0\t30\t30\t60",
    "IRECT\t2\t0\t60\t30\t90",
    "NAME\tIMAGE\tSmall",
    "IRECT\t0\t0\t0\t20\t10",
    "NAME\tIMAGE\tImg",
    "IRECT\t0\t0\t0\t40\t20",
    "TOOLTIPP\tTip",
    "NAME\tSTRING\tTip",
    "TEXT\tDE\tHinweis",
    "NAME\tIMAGE\tX",
    "IRECT\t0\t0\t0\t20\t10",
    "NAME\tBUTTON\tB",
    "REF\tFace",
    "CHILD\tBKids",
    "NAME\tKNOT\tBKids",
    "NAME\tBUTTON\tPlain",
    "REF\tFace",
    "NAME\tOBUTTON\tOpt",
    "REF\tFace",
    "REF\tE1",
    "REF\tE2",
    "CHILD\tE1\t0\t30\tLEFT_TOP",
    "CHILD\tE2\t0\t60\tLEFT_TOP",
    "NAME\tBUTTON\tE1",
    "REF\tFace",
    "NAME\tBUTTON\tE2",
    "REF\tFace",
    "NAME\tSLIDER\tSl",
    "REF\tSmall",
    "SLIDERLIMIT\tHORIZONTAL\t100",
    "NAME\tSTRING\tStr",
    "TEXT\tDE\tHallo",
    "COLOR\tGrey\t0.5\t0.5\t0.5\t1",
    "NAME\tBOX\tBx",
    "FRECT\t0\t0\t40\t20\tLEFT_TOP",
    "COLORREF\tBOXCOLOR\tGrey\t0",
    "NAME\tTEXTFIELD\tFld",
    "REF\tFace",
    "NAME\tLISTBOX\tL",
    "FRECT\t0\t0\t200\t100\tLEFT_TOP",
    "PROPERTY\tLINEHEIGHT\t20",
    "REF\tRowTemplate",
    "CHILD\tLBar\t180\t0\tLEFT_TOP",
    "NAME\tSLIDER\tLBar",
    "SLIDERLIMIT\tVERTICAL\t100",
    "NAME\tBUTTON\tRowTemplate",
    "REF\tFace",
    "NAME\tLISTBOX\tBare",
    "FRECT\t0\t0\t200\t100\tLEFT_TOP",
    "NAME\tKNOT\tPage1",
    "GROUP\t1",
    "NAME\tKNOT\tPage2",
    "GROUP\t1",
    "NAME\tKNOT\tFadeKnot",
    "CHILD\tFaded\t500\t300\tLEFT_TOP",
    "NAME\tIMAGE\tFaded",
    "IRECT\t0\t0\t0\t20\t20",
    "NAME\tTABL\tTab",
    "FILES\tNOLOAD\ttableau.png",
    "NAME\tFONT\tverdana12",
};

// Bytes at the very end of a readable page whose next page may not be read: a command that
// reads past its argument faults at once, in a build without sanitizers too.
class PageEndBytes
{
public:
    // Maps two pages, locks the second and copies the bytes so that their last one is the last
    // readable byte. With pages of 4096 bytes, a 4 byte name starts at offset 4092. The size must
    // not exceed one page, since the start is counted back from the page's end. If the mapping
    // fails, mPages stays null and the test is marked as failed.
    PageEndBytes(const void *bytes, size_t size) : mPage(size_t(sysconf(_SC_PAGESIZE))), mSize(size)
    {
        void *pages = mmap(nullptr, 2 * mPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED || mprotect(static_cast<char *>(pages) + mPage, mPage, PROT_NONE) != 0) {
            ADD_FAILURE() << "no guarded page";
            return;
        }
        mPages = static_cast<char *>(pages);
        std::memcpy(data(), bytes, size);
    }
    ~PageEndBytes()
    {
        if (mPages)
            munmap(mPages, 2 * mPage);
    }
    // The object owns its mapping; a copy would unmap the same pages a second time.
    PageEndBytes(const PageEndBytes &) = delete;
    PageEndBytes &operator=(const PageEndBytes &) = delete;

    // Null when the constructor got no pages, which a caller has to check before using it as an
    // argument.
    void *data() const { return mPages ? mPages + mPage - mSize : nullptr; }

private:
    size_t mPage;
    size_t mSize;
    char *mPages = nullptr;
};

// GoogleTest builds a new object for each test, so every test starts from a freshly read kFixture
// and may change nodes as it likes. Within one test the changes add up.
class CommandsTest : public Interface3dFixture
{
public:
    void SetUp() override
    {
        Interface3dFixture::SetUp();
        ASSERT_TRUE(mInterface.Init(write("test.r3d", kFixture).c_str(), &mGlobals));
        // A fatal failure here keeps the test body from running, and the first message box text is
        // printed as the reason.
        ASSERT_TRUE(mBoxes.empty()) << mBoxes[0];
        ASSERT_NE(mList->mRoot, nullptr);
        // PointerCommands hits points on the window without an adjust of its own, so the tree is
        // laid out here once.
        send(EG3DcomAdjust);
        CG3DResHelper::SetInterface(&mInterface);
    }

    int send(EG3DInterfaceCommand command, void *argument = nullptr)
    {
        return mInterface.SendCommand(command, argument);
    }

    // SendCommand takes a pointer to mutable data, so the name is passed as a local copy with its
    // closing zero. The copy lives until the call returns.
    int sendName(EG3DInterfaceCommand command, const std::string &name)
    {
        std::string copy = name;
        return send(command, copy.data());
    }

    // A record whose child is the placed child of that name.
    SG3DcomData child(const std::string &name)
    {
        SG3DcomData data;
        data.mName = name;
        // EXPECT rather than ASSERT, because GoogleTest's fatal checks can't be used in a function
        // that returns a value. After a failed search the test goes on with the record as the
        // command left it.
        EXPECT_EQ(send(EG3DcomSearchChild, &data), 1) << name;
        return data;
    }

    // The placement of a node under its parent: its offset, scale and active state. The node
    // itself, with its colours, texts or value, comes from node<>() under the same name.
    CG3DResChild *placed(const std::string &name) { return mList->SearchChild(name); }
    CG3DResourceButton *button(const std::string &name) { return node<CG3DResourceButton>(name); }
    CG3DResourceTableau *tableau(const std::string &name) { return node<CG3DResourceTableau>(name); }

    // SetUp hands its address to CG3DResHelper, so the facade has to be pointed at the new object
    // for each test.
    CG3DReslistInterface mInterface;
};

TEST_F(CommandsTest, ButtonCommandsActOnPushButtonsOnly)
{
    // Setting a button answers 0 for all three kinds, so the answer proves nothing and the
    // button's status is read instead. A latched push button has status 2 but reports 1 in the
    // flags. The 7 is a marker: it survives for Opt and Sl, which shows that the command left
    // their record alone.
    for (const char *name : {"B", "Opt", "Sl"}) {
        SG3DcomData data;
        data.mName = name;
        data.mFlags = 1;
        EXPECT_EQ(send(EG3DcomSetButton, &data), 0);
        // Compared as a std::string, since comparing two char pointers would compare addresses.
        const bool pushButton = std::string(name) == "B";
        EXPECT_EQ(button(name)->GetButtonStatus(), pushButton ? 2 : 0) << name;
        data.mFlags = 7;
        EXPECT_EQ(send(EG3DcomGetButton, &data), 0) << name; // the state is in the flags
        EXPECT_EQ(data.mFlags, pushButton ? 1u : 7u) << name;
    }
    // Command 15 releases a latched button only.
    SG3DcomData data;
    data.mName = "B";
    EXPECT_EQ(send(EG3DcomClrButton, &data), 1);
    EXPECT_EQ(button("B")->GetButtonStatus(), 0);
    EXPECT_EQ(send(EG3DcomClrButton, &data), 1); // nothing latched: stays released
    EXPECT_EQ(button("B")->GetButtonStatus(), 0);
    data.mName = "Opt";
    EXPECT_EQ(send(EG3DcomClrButton, &data), 0);
    data.mName = "Nix";
    EXPECT_EQ(send(EG3DcomClrButton, &data), 0);
}

TEST_F(CommandsTest, NamedCommands)
{
    // The effect gets the fixture as a parameter and runs after the command, so it sees the tree
    // as the command left it.
    struct Case {
        EG3DInterfaceCommand command;
        const char *name;
        int answer;
        std::function<bool(CommandsTest &)> effect;
    };
    // The cases run in this order on one tree and build on each other: Page1 is activated after
    // Page2 to show that a group keeps one knot active in both directions, and Img is switched
    // off, on and off again. Img is no knot, so ActivateKnot refuses it, while DeactivateKnot
    // accepts it. An answer of 0 is not always a refusal: SwitchChildren on B answers 0 and still
    // takes effect.
    const Case cases[] = {
        {EG3DcomActivateKnot, "Img", 0, [](CommandsTest &t) { return t.placed("Img")->Active(); }},
        {EG3DcomActivateKnot, "Nix", 0, [](CommandsTest &) { return true; }},
        {EG3DcomActivateKnot, "Page2", 1,
         [](CommandsTest &t) { return t.placed("Page2")->Active() && !t.placed("Page1")->Active(); }},
        {EG3DcomActivateKnot, "Page1", 1,
         [](CommandsTest &t) { return t.placed("Page1")->Active() && !t.placed("Page2")->Active(); }},
        {EG3DcomDeactivateKnot, "Img", 1, [](CommandsTest &t) { return !t.placed("Img")->Active(); }},
        {EG3DcomActivate, "Img", 1, [](CommandsTest &t) { return t.placed("Img")->Active(); }},
        {EG3DcomDeactivate, "Img", 1, [](CommandsTest &t) { return !t.placed("Img")->Active(); }},
        {EG3DcomActivate, "Nix", 0, [](CommandsTest &) { return true; }},
        {EG3DcomDisable, "Str", 1,
         [](CommandsTest &t) { return !t.placed("Str")->mStatus.Get(G3DSTAT_SHOWN); }},
        {EG3DcomEnable, "Str", 1, [](CommandsTest &t) { return t.placed("Str")->mStatus.Get(G3DSTAT_SHOWN); }},
        {EG3DcomSetInvisible, "Str", 1,
         [](CommandsTest &t) { return t.placed("Str")->mStatus.Get(G3DSTAT_INVISIBLE); }},
        {EG3DcomSetVisible, "Str", 1,
         [](CommandsTest &t) { return !t.placed("Str")->mStatus.Get(G3DSTAT_INVISIBLE); }},
        {EG3DcomSetVisible, "Nix", 0, [](CommandsTest &) { return true; }},
        {EG3DcomLoadTableau, "B", 0, [](CommandsTest &) { return true; }},
        {EG3DcomUnloadTableau, "Tab", 0, [](CommandsTest &t) { return !t.tableau("Tab")->mTexId; }},
        {EG3DcomSwitchChildren, "B", 0,
         [](CommandsTest &t) { return t.button("B")->GetButtonStatus() == 0 && !t.placed("BKids")->Active(); }},
    };
    // The last case needs something to undo: it expects B released and BKids hidden again.
    button("B")->ClickAction(); // pressed, children shown
    ASSERT_TRUE(placed("BKids")->Active());
    for (const Case &c : cases) {
        EXPECT_EQ(sendName(c.command, c.name), c.answer) << c.command << " " << c.name;
        EXPECT_TRUE(c.effect(*this)) << c.command << " " << c.name;
    }
    // The commands report an unknown name through their answer alone; the message boxes for it
    // come from the facade, as the Facade test shows.
    EXPECT_TRUE(mBoxes.empty());
}

TEST_F(CommandsTest, ChildCommands)
{
    SG3DcomData x = child("X");
    x.mPos = CVector2<float>(7, 9);
    EXPECT_EQ(send(EG3DcomSetChildPos, &x), 1);
    // With flag 1 just x is added: 7 + 3 gives 10, while y stays 9 and the 100 is ignored.
    x.mPos = CVector2<float>(3, 100);
    x.mFlags = 1;
    EXPECT_EQ(send(EG3DcomAddChildPos, &x), 1);
    EXPECT_FLOAT_EQ(x.mPos.x, 10); // the resulting offset comes back
    EXPECT_FLOAT_EQ(x.mPos.y, 9);
    EXPECT_EQ(send(EG3DcomGetRelpos, &x), 1);
    EXPECT_FLOAT_EQ(x.mPos.x, 10);
    EXPECT_FLOAT_EQ(x.mPos.y, 9);
    // GetChildPos is read after a new layout. It equals the relative offset here because X aligns
    // left and top in Main, which itself sits at (0, 0).
    send(EG3DcomAdjust);
    EXPECT_EQ(send(EG3DcomGetChildPos, &x), 1);
    EXPECT_FLOAT_EQ(x.mPos.x, 10);
    EXPECT_FLOAT_EQ(x.mPos.y, 9);
    // The answer is 0 although the size is written: the 20 by 10 of X's image replaces the
    // position in mPos.
    EXPECT_EQ(send(EG3DcomGetSize, &x), 0);
    EXPECT_FLOAT_EQ(x.mPos.x, 20);
    EXPECT_FLOAT_EQ(x.mPos.y, 10);
    x.mPos = CVector2<float>(2, 3);
    send(EG3DcomSetScale, &x);
    EXPECT_FLOAT_EQ(placed("X")->mRelative.scaleX, 2);
    EXPECT_FLOAT_EQ(placed("X")->mRelative.scaleY, 3);

    // An empty record has a null handle. These commands must answer 0 for it instead of following
    // the handle.
    SG3DcomData none;
    for (EG3DInterfaceCommand c : {EG3DcomSetChildPos, EG3DcomAddChildPos, EG3DcomGetChildPos, EG3DcomGetRelpos,
                                   EG3DcomLBAddstring, EG3DcomLBScroll, EG3DcomLBSetpos, EG3DcomLBAddButton})
        EXPECT_EQ(send(c, &none), 0) << c;
}

TEST_F(CommandsTest, StringBoxImageAndColourCommands)
{
    // The flags pick the language slot, so 1 changes mTexts[1] and leaves the German "Hallo" in
    // slot 0. The answer is 0 for a change as well as for a slot out of range.
    SG3DcomData str = child("Str");
    str.mFlags = 1;
    str.mText = "Hello";
    EXPECT_EQ(send(EG3DcomChangeString, &str), 0);
    EXPECT_EQ(node<CG3DResourceString>("Str")->mTexts[1], "Hello");
    str.mFlags = 8; // outside the eight languages: nothing
    EXPECT_EQ(send(EG3DcomChangeString, &str), 0);

    SG3DcomData box = child("Bx");
    // Flag 2 sets y alone: the box keeps its width of 40 from the description, and its lower edge
    // moves from 20 to 90.
    box.mPos = CVector2<float>(70, 90);
    box.mFlags = 2;
    send(EG3DcomSetbox, &box);
    send(EG3DcomGetbox, &box);
    EXPECT_FLOAT_EQ(box.mPos.x, 40);
    EXPECT_FLOAT_EQ(box.mPos.y, 90);
    // The edges are left, top, right and bottom, one flag bit each. Bits 1 and 4 take the left 1
    // and the right 3; the top stays 0 and the bottom keeps the 90 set before.
    float edges[4] = {1, 2, 3, 4};
    box.mData = edges;
    box.mFlags = 1 | 4;
    send(EG3DcomSetBoxFrame, &box);
    const CRectT<float> &r = node<CG3DResourceBox>("Bx")->mRect;
    EXPECT_FLOAT_EQ(r.left, 1);
    EXPECT_FLOAT_EQ(r.top, 0);
    EXPECT_FLOAT_EQ(r.right, 3);
    EXPECT_FLOAT_EQ(r.bottom, 90);
    // A list box is a box too, but these commands leave it alone.
    SG3DcomData list = child("L");
    // The -5 is a marker: had Getbox answered for the list, its size would stand here instead.
    list.mPos = CVector2<float>(-5, -5);
    list.mFlags = 3;
    send(EG3DcomSetbox, &list);
    send(EG3DcomGetbox, &list);
    EXPECT_FLOAT_EQ(list.mPos.x, -5);

    SG3DcomData img = child("Img");
    float degrees = 30;
    img.mData = &degrees;
    EXPECT_EQ(send(EG3DcomRotateImage, &img), 1);
    // Transparency travels in mPos.x and ends up as the alpha of the image's colour.
    img.mPos.x = 0.25f;
    EXPECT_EQ(send(EG3DcomSetImageTransp, &img), 1);
    EXPECT_FLOAT_EQ(node<CG3DResourceImage>("Img")->mColor[3], 0.25f);
    float rgba[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    img.mData = rgba;
    EXPECT_EQ(send(EG3DcomSetImageColor, &img), 1);
    EXPECT_FLOAT_EQ(node<CG3DResourceImage>("Img")->mColor[1], 0.2f);
    // For this command mData points to a rectangle that receives the result; just the answer is
    // checked here.
    CRectT<float> drawn;
    img.mData = &drawn;
    EXPECT_EQ(send(EG3DcomGetImageKoors, &img), 1);
    // Rotation reaches through a button to its face image, transparency does not. A string has
    // nothing to rotate and is refused.
    SG3DcomData b = child("B");
    b.mData = &degrees;
    EXPECT_EQ(send(EG3DcomRotateImage, &b), 1); // a button with a face image
    EXPECT_EQ(send(EG3DcomSetImageTransp, &b), 0);
    SG3DcomData s = child("Str");
    s.mData = &degrees;
    EXPECT_EQ(send(EG3DcomRotateImage, &s), 0);

    // A named colour is shared: Bx takes Grey through its COLORREF line, so changing the colour
    // must also reach the fill colour that the box holds. The new values are those of rgba, hence
    // red 0.1 and alpha 0.4.
    SG3DcomData colour;
    colour.mName = "Grey";
    colour.mData = rgba;
    EXPECT_EQ(send(EG3DcomChangeColor, &colour), 1);
    EXPECT_FLOAT_EQ(mList->FindColor("Grey")->rgba[3], 0.4f);
    EXPECT_FLOAT_EQ(node<CG3DResourceBox>("Bx")->mFillColor[0][0], 0.1f); // the box refers to it
    colour.mName = "Nix";
    EXPECT_EQ(send(EG3DcomChangeColor, &colour), 0);
}

TEST_F(CommandsTest, TextfieldCommands)
{
    SG3DcomData data;
    // With no field active, reading gives "?" as the text and an empty name, and a typed character
    // is refused.
    EXPECT_EQ(send(EG3DcomTextfieldActive), 0);
    send(EG3DcomGetTextfield, &data);
    EXPECT_EQ(data.mText, "?");
    EXPECT_EQ(data.mName, "");
    unsigned char c = 'a';
    EXPECT_EQ(send(EG3DcomSendChar, &c), 0);

    data.mName = "Fld";
    data.mText = "Ber";
    send(EG3DcomSetNamedTextfield, &data);
    EXPECT_EQ(send(EG3DcomActivateTextfield, &data), 1);
    EXPECT_EQ(send(EG3DcomTextfieldActive), 1);
    // The cursor goes behind the three letters of "Ber" and the length limit is raised by hand, as
    // the description sets none. The typed 'a' then lands at index 3 and gives "Bera".
    node<CG3DResourceTextfield>("Fld")->mCursorIndex = 3;
    node<CG3DResourceTextfield>("Fld")->mMaxLength = 10;
    EXPECT_EQ(send(EG3DcomSendChar, &c), 1);
    SG3DcomData active;
    send(EG3DcomGetTextfield, &active);
    EXPECT_EQ(active.mName, "Fld");
    EXPECT_EQ(active.mText, "Bera");
    SG3DcomData named;
    named.mName = "Fld";
    send(EG3DcomGetNamedTextfield, &named);
    EXPECT_EQ(named.mText, "Bera");
    // Two kinds of miss: a node that is no text field leaves the text as it was, while an unknown
    // name puts "?" into it.
    named.mName = "B";
    named.mText = "same";
    send(EG3DcomGetNamedTextfield, &named);
    EXPECT_EQ(named.mText, "same"); // another kind: unchanged
    named.mName = "Nix";
    send(EG3DcomSetNamedTextfield, &named);
    EXPECT_EQ(named.mText, "?");
    SG3DcomData field = child("Fld");
    EXPECT_EQ(send(EG3DcomTextoverflow, &field), 0);
    // Overflow is set directly on the node, so this checks the reporting of the flag and not how a
    // text comes to overflow.
    node<CG3DResourceTextfield>("Fld")->mOverflow = true;
    EXPECT_EQ(send(EG3DcomTextoverflow, &field), 1);
    named.mName = "B";
    EXPECT_EQ(send(EG3DcomActivateTextfield, &named), 0);

    send(EG3DcomDeactivateTextfield);
    EXPECT_EQ(send(EG3DcomTextfieldActive), 0);
    EXPECT_FALSE(node<CG3DResourceTextfield>("Fld")->mFocus);
}

TEST_F(CommandsTest, ListBoxCommands)
{
    SG3DcomData l = child("L");
    for (int i = 0; i < 10; ++i) {
        l.mText = "Zeile " + std::to_string(i);
        EXPECT_EQ(send(EG3DcomLBAddstring, &l), 1);
    }
    // The rows are laid out before scrolling. Five rows of 20 fit into the height of 100, so ten
    // rows leave room to scroll to the positions used below.
    send(EG3DcomAdjust);
    auto *list = node<CG3DResourceScrollList>("L");
    EXPECT_EQ(list->RowCount(), 10);
    // Flag 0 scrolls one row on, so the first row goes from 0 to 1.
    l.mFlags = 0;
    EXPECT_EQ(send(EG3DcomLBScroll, &l), 1);
    EXPECT_EQ(list->mFirstRow, 1);
    // The row is the whole part of y: 2.7 gives row 2, not 3.
    l.mPos.y = 2.7f;
    EXPECT_EQ(send(EG3DcomLBSetpos, &l), 1);
    EXPECT_EQ(list->mFirstRow, 2);
    l.mPos.y = 50; // out of range: the list stays, the answer is still 1
    EXPECT_EQ(send(EG3DcomLBSetpos, &l), 1);
    EXPECT_EQ(list->mFirstRow, 2);
    // The selected row is the one under the pointer, set here by hand. A node that is no list
    // answers 0.
    list->mRolloverRow = 4;
    EXPECT_EQ(send(EG3DcomLBGetSelected, &l), 4);
    SG3DcomData b = child("B");
    EXPECT_EQ(send(EG3DcomLBGetSelected, &b), 0);
    // Adding a button row writes to the console. The check looks for its line within the output,
    // so other lines may stand around it. The button comes from RowTemplate, which L refers to.
    testing::internal::CaptureStdout();
    l.mText = "Knopf";
    EXPECT_EQ(send(EG3DcomLBAddButton, &l), 1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Listbox EG3DcomLBAddButton Knopf\n"), std::string::npos);
    EXPECT_EQ(list->RowCount(), 11);
    l.mFlags = 1;
    send(EG3DcomLBSetFinescrollMode, &l);
    EXPECT_TRUE(list->mFineScrollMode);
    send(EG3DcomLBClear, &l);
    EXPECT_EQ(list->RowCount(), 0);
}

TEST_F(CommandsTest, SliderCommands)
{
    // Setting stores the value as given, while adding turns pixels into a share of the track and
    // clamps the sum to at most 1. So -20 on 100 pixels makes 1.5 into 1.3 and then 1.0, and -50
    // takes that to 0.5. The new value comes back in mPos.y.
    SG3DcomData s = child("Sl");
    s.mPos.x = 1.5f;
    send(EG3DcomSetSliderPos, &s);
    EXPECT_FLOAT_EQ(node<CG3DResourceSlider>("Sl")->mValue, 1.5f); // not clamped
    s.mPos.x = -20;                                                 // pixels on a 100 px track
    send(EG3DcomAddSliderAbs, &s);
    EXPECT_FLOAT_EQ(s.mPos.y, 1.0f); // 1.5 - 0.2, clamped
    s.mPos.x = -50;
    send(EG3DcomAddSliderAbs, &s);
    EXPECT_FLOAT_EQ(s.mPos.y, 0.5f);
    // The caller provides the parameter record through mData; the length of 100 is the one from
    // the SLIDERLIMIT line.
    SSliderParams params;
    s.mData = &params;
    EXPECT_EQ(send(EG3DcomGetSliderParams, &s), 1);
    EXPECT_FLOAT_EQ(params.value, 0.5f);
    EXPECT_FLOAT_EQ(params.length, 100);
    SG3DcomData img = child("Img");
    img.mData = &params;
    EXPECT_EQ(send(EG3DcomGetSliderParams, &img), 0);
}

TEST_F(CommandsTest, Searches)
{
    SG3DcomData data;
    data.mName = "Tab"; // only a node, never placed
    EXPECT_EQ(send(EG3DcomSearchChild, &data), 0);
    EXPECT_TRUE(data.mChild.IsNull());
    // The capture spans both searches and the expected output is a single line, so the successful
    // one must print nothing. The failed one also has to clear the handle that the first had
    // filled.
    testing::internal::CaptureStdout();
    EXPECT_EQ(send(EG3DcomSearchResource, &data), 1);
    EXPECT_EQ(data.mChild.Node(), node<CG3DResource>("Tab"));
    data.mName = "Nix";
    EXPECT_EQ(send(EG3DcomSearchResource, &data), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "***** EG3DcomSearchResource NOT found:Nix\n");
    EXPECT_TRUE(data.mChild.IsNull());

    // mText names the parent and mName the child looked for below it.
    data.mText = "Opt";
    data.mName = "E2";
    EXPECT_EQ(send(EG3DcomSearchChildParent, &data), 1);
    EXPECT_EQ(data.mChild.Child()->mNode, node<CG3DResource>("E2"));
    data.mText = "Nix";
    // An unknown parent is a quiet 0. A known parent without such a child is a toolkit error
    // instead, which ToolkitErrorsEndTheProgram covers.
    data.mChild = nullptr;
    EXPECT_EQ(send(EG3DcomSearchChildParent, &data), 0);
    EXPECT_TRUE(data.mChild.IsNull());
}

TEST_F(CommandsTest, PointerCommands)
{
    SG3DcomData data;
    // The click carries no position: it acts on the object that the last rollover remembered. That
    // is why each rollover comes before its click.
    CVector2<int> overB(20, 20);
    EXPECT_EQ(send(EG3DcomRollover, &overB), 1);
    EXPECT_EQ(send(EG3DcomGetInsideObject, &data), 1);
    EXPECT_EQ(data.mName, "B");
    EXPECT_EQ(send(EG3DcomGetInsideObject, nullptr), 0);
    EXPECT_EQ(send(EG3DcomLeftMouseClick, &data), 1);
    EXPECT_EQ(data.mFlags, 1u); // pressed
    EXPECT_EQ(data.mChild.Child(), placed("B"));
    EXPECT_EQ(data.mName, "B");

    // The slider stands at (100, 10) and its 20 by 10 image covers x 100 to 120 and y 10 to 20
    // while the value is 0. A click on it reports 4 in the flags, where a pressed button reports
    // 1.
    CVector2<int> overSlider(105, 15);
    EXPECT_EQ(send(EG3DcomRollover, &overSlider), 1);
    EXPECT_EQ(send(EG3DcomLeftMouseClick, &data), 1);
    EXPECT_EQ(data.mFlags, 4u);
    EXPECT_EQ(data.mName, "Sl");

    // The point lies outside the dialog's 600 by 400 image. After the reset a click has no object,
    // answers 0 and clears the handle left from the slider.
    CVector2<int> nothing(900, 500);
    send(EG3DcomRollover, &nothing);
    send(EG3DcomResetInsideObject);
    EXPECT_EQ(send(EG3DcomLeftMouseClick, &data), 0);
    EXPECT_TRUE(data.mChild.IsNull());
    EXPECT_EQ(send(EG3DcomGetInsideObject, &data), 0);

    // Inside: the node itself only.
    SG3DcomData b = child("B");
    // B covers 10 to 40, so (15, 15) is on it. At x 60 the point is on Opt, which starts at 50.
    b.mPos = CVector2<float>(15, 15);
    EXPECT_EQ(send(EG3DcomInside, &b), 1);
    b.mPos = CVector2<float>(60, 15);
    EXPECT_EQ(send(EG3DcomInside, &b), 0);
    SG3DcomData main = child("Main");
    main.mPos = CVector2<float>(700, 500); // on no part of the dialog
    EXPECT_EQ(send(EG3DcomInside, &main), 0);
    SG3DcomData opt = child("Opt");
    // E2 lies 60 below Opt, at (50, 70), so the point is within its 30 by 30 face, while Opt's own
    // face ends at y 40. E2 must be active and laid out first, or the point would hit nothing and
    // the check would prove little.
    opt.mPos = CVector2<float>(55, 75); // on an entry below the option button, not on it
    placed("E2")->SetActive(true);
    send(EG3DcomAdjust);
    EXPECT_EQ(send(EG3DcomInside, &opt), 0);
}

TEST_F(CommandsTest, SimulateClickPressesPushButtonsOnly)
{
    // The click goes to the button by name and latches it, but must not leave it behind as the
    // object under the pointer.
    SG3DcomData data;
    data.mName = "B";
    EXPECT_EQ(send(EG3DcomSimulateClick, &data), 1);
    EXPECT_EQ(button("B")->GetButtonStatus(), 2);
    EXPECT_EQ(mList->GetInsideObject(), nullptr);
    data.mName = "Sl";
    EXPECT_EQ(send(EG3DcomSimulateClick, &data), 0);
    data.mName = "Nix";
    EXPECT_EQ(send(EG3DcomSimulateClick, &data), 0);
}

TEST_F(CommandsTest, UnknownAndEmptyCommandsChangeNothing)
{
    for (int number : {57, 80, 81, 1000, -1}) {
        // The record is a complete one with a valid child and a telling position, so a number
        // wrongly taken for a move command would shift X and show up in its offset.
        SG3DcomData data = child("X");
        data.mPos = CVector2<float>(99, 99);
        EXPECT_EQ(send(EG3DInterfaceCommand(number), &data), 0) << number;
        EXPECT_FLOAT_EQ(placed("X")->mRelative.x, 0) << number;
    }
}

// Commands handed a name, a character or a point read that much and no more: they must not
// look at their argument as the far longer command record.
TEST_F(CommandsTest, ShortArgumentsAreReadNoFurtherThanTheirEnd)
{
    // SendChar needs an active field with room for a character, otherwise it would answer 0
    // whatever it read.
    SG3DcomData field;
    field.mName = "Fld";
    ASSERT_EQ(send(EG3DcomActivateTextfield, &field), 1);
    node<CG3DResourceTextfield>("Fld")->mMaxLength = 10;
    const unsigned char character = 'a';
    const CVector2<int> overB(20, 20);
    struct Case {
        EG3DInterfaceCommand command;
        // Raw argument bytes with an explicit length, since the point contains zero bytes that
        // would end a plain C string.
        std::string bytes;
        int answer;
    };
    // The closing zero is included, so "Img" makes 4 bytes and the zero is the last one that may
    // be read.
    const auto name = [](const char *text) { return std::string(text, std::strlen(text) + 1); };
    const Case cases[] = {
        {EG3DcomSendChar, std::string(reinterpret_cast<const char *>(&character), 1), 1},
        {EG3DcomRollover, std::string(reinterpret_cast<const char *>(&overB), sizeof overB), 1},
        {EG3DcomActivateKnot, name("Page2"), 1},
        {EG3DcomDeactivateKnot, name("Page2"), 1},
        {EG3DcomActivate, name("Img"), 1},
        {EG3DcomDeactivate, name("Img"), 1},
        {EG3DcomDisable, name("Str"), 1},
        {EG3DcomEnable, name("Str"), 1},
        {EG3DcomSetInvisible, name("Str"), 1},
        {EG3DcomSetVisible, name("Str"), 1},
        {EG3DcomLoadTableau, name("B"), 0},
        {EG3DcomUnloadTableau, name("Tab"), 0},
        {EG3DcomSwitchChildren, name("B"), 0},
        {EG3DcomActivate, name(""), 0},
    };
    for (const Case &c : cases) {
        // Each case gets its own pair of pages, with its argument pushed up against the locked
        // one.
        PageEndBytes argument(c.bytes.data(), c.bytes.size());
        ASSERT_NE(argument.data(), nullptr);
        EXPECT_EQ(send(c.command, argument.data()), c.answer) << c.command;
    }
    // The field was empty before, so the single "a" shows that the character was really read and
    // not just accepted.
    SG3DcomData active;
    send(EG3DcomGetTextfield, &active);
    EXPECT_EQ(active.mText, "a");
    EXPECT_TRUE(mBoxes.empty());
}

TEST_F(CommandsTest, WrongHandleSortIsRefused)
{
    // A node where a placed child belongs, and a placed child where a node belongs.
    SG3DcomData str;
    // SearchResource fills the handle with a node, while child() fills it with a placed child.
    // Each command has to check which of the two it holds before using it.
    str.mName = "Str";
    send(EG3DcomSearchResource, &str);
    ASSERT_NE(str.mChild.Node(), nullptr);
    str.mText = "Neu";
    // A successful change answers 0 as well, so the unchanged text in slot 0 is the actual proof.
    EXPECT_EQ(send(EG3DcomChangeString, &str), 0);
    EXPECT_EQ(node<CG3DResourceString>("Str")->mTexts[0], "Hallo");
    str.mPos = CVector2<float>(5, 5);
    EXPECT_EQ(send(EG3DcomSetChildPos, &str), 0);

    SG3DcomData font = child("Str");
    font.mText = "x";
    EXPECT_EQ(send(EG3DcomDrawString, &font), 0); // a placed child: nothing drawn, no crash
    // mData starts out null and must stay so: a refused handle may not leave the caller a texture
    // record to free.
    SG3DcomData tex = child("Str");
    EXPECT_EQ(send(EG3DcomGetTexHandle, &tex), 0);
    EXPECT_EQ(tex.mData, nullptr);
    EXPECT_TRUE(mBoxes.empty());
}

TEST_F(CommandsTest, TexturesAndFading)
{
    SG3DcomData data;
    data.mName = "Tab";
    // The tableau is marked NOLOAD and has no picture yet, so its size is set by hand to have
    // something to read back.
    node<CG3DResourceTableau>("Tab")->mWidth = 64;
    node<CG3DResourceTableau>("Tab")->mHeight = 32;
    // With mData null the command creates the STexture itself and the caller must delete it. The
    // pointer is kept in a variable of its own because mData is overwritten below.
    EXPECT_EQ(send(EG3DcomGetTexHandle, &data), 1);
    auto *handed = static_cast<STexture *>(data.mData);
    ASSERT_NE(handed, nullptr); // the caller owns it now
    EXPECT_EQ(handed->mWidth, 64);
    EXPECT_EQ(handed->mHeight, 32);
    // With mData set, the command writes into the caller's record instead, and there is nothing to
    // delete.
    STexture given;
    data.mData = &given;
    EXPECT_EQ(send(EG3DcomGetTexHandle, &data), 1);
    EXPECT_EQ(given.mHeight, 32);
    delete handed;
    STexture byName;
    SG3DcomData tableau;
    tableau.mName = "Tab";
    tableau.mData = &byName;
    EXPECT_EQ(send(EG3DcomGetTableau, &tableau), 1);
    EXPECT_EQ(byName.mWidth, 64);
    tableau.mName = "Img";
    EXPECT_EQ(send(EG3DcomGetTableau, &tableau), 0);

    // Loading by file name needs the tableau's node in the handle, hence the search first; the
    // path goes in through mData. A file that can't be found gives 0.
    SG3DcomData file;
    file.mName = "Tab";
    send(EG3DcomSearchResource, &file);
    char missing[] = "/nonexistent/picture.png";
    file.mData = missing;
    EXPECT_EQ(send(EG3DcomLoadTableauFilename, &file), 0);

    SG3DcomData fade = child("FadeKnot");
    // The lower and upper limit of the image's transparency. The 0.5 used for the fade lies
    // between them and so arrives unchanged.
    float limits[2] = {0.2f, 0.8f};
    SG3DcomData faded = child("Faded");
    faded.mData = limits;
    send(EG3DcomSetTranspMinMax, &faded);
    EXPECT_FLOAT_EQ(node<CG3DResourceImage>("Faded")->mTranspMin, 0.2f);
    // The fade is sent to the knot and has to reach the image below it. It answers 0 even so,
    // which leaves the alpha as the proof.
    fade.mPos.x = 0.5f;
    EXPECT_EQ(send(EG3DcomFadeRecursive, &fade), 0);
    EXPECT_FLOAT_EQ(node<CG3DResourceImage>("Faded")->mColor[3], 0.5f);
}

TEST_F(CommandsTest, ToolkitErrorsEndTheProgram)
{
    struct Case {
        EG3DInterfaceCommand command;
        // Builds the record when its case runs, after the boxes and the exit status have been
        // cleared.
        std::function<SG3DcomData(CommandsTest &)> record;
        std::string text;
    };
    const Case cases[] = {
        {EG3DcomLBScroll,
         [](CommandsTest &t) { return t.child("B"); },
         "unspecific error: B is not a Listbox (EG3DcomLBScroll)"},
        {EG3DcomSearchChildParent,
         [](CommandsTest &) {
             // Opt exists but has no child Nix, so the message names the child and not the parent.
             SG3DcomData d;
             d.mText = "Opt";
             d.mName = "Nix";
             return d;
         },
         "unspecific error: Nix not found"},
        {EG3DcomLBAddButton,
         [](CommandsTest &t) { return t.child("Bare"); },
         "not defined: Bare -  Button Template is NULL (EG3DcomLBAddButton)"},
    };
    for (const Case &c : cases) {
        // Boxes and exit status of the previous case would otherwise count for this one. The
        // program's end is recorded in sExitStatus here, so the loop can go on.
        mBoxes.clear();
        sExitStatus.reset();
        SG3DcomData data = c.record(*this);
        testing::internal::CaptureStdout();
        EXPECT_EQ(send(c.command, &data), 0);
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(mBoxes.size(), 1u) << c.text;
        EXPECT_EQ(mBoxes[0], c.text);
        EXPECT_EQ(sExitStatus, 1);
    }
    mBoxes.clear();
    // Checked outside the table because just the start of this message is compared, not its whole
    // text.
    SG3DcomData notTableau;
    notTableau.mName = "Img";
    send(EG3DcomGetTexHandle, &notTableau);
    ASSERT_EQ(mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes[0].find("unspecific error: Img"), 0u) << mBoxes[0];
}

TEST(CommandsBeforeInit, AnswerNothing)
{
    CG3DReslistInterface face;
    // A plain TEST without the fixture, so nothing has been initialised. It also requires that
    // tests run earlier in the same process have left no resource list behind.
    ASSERT_EQ(gResourceList, nullptr);
    SG3DcomData data;
    data.mName = "B";
    for (int number = 2; number < 80; ++number)
        EXPECT_EQ(face.SendCommand(EG3DInterfaceCommand(number), &data), 0) << number;
}

TEST_F(CommandsTest, Facade)
{
    // Centres X in an area of 101 by 51 and drops the halves: (101 - 20) / 2 gives 40 and (51 -
    // 10) / 2 gives 20.
    CG3DResHelper::InterfaceCenter("X", 101, 51);
    int x = -1, y = -1;
    CG3DResHelper::InterfaceGetRelpos("X", &x, &y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 20);
    // Markers again: for an unknown name the facade must leave the caller's variables untouched.
    x = y = -7;
    CG3DResHelper::InterfaceGetRelpos("Nix", &x, &y);
    CG3DResHelper::InterfaceGetpos("Nix", &x, &y);
    EXPECT_EQ(x, -7);
    int w = -3, h = -3;
    EXPECT_FALSE(CG3DResHelper::InterfaceGetSize("Nix", &w, &h));
    EXPECT_EQ(w, -3);
    EXPECT_TRUE(CG3DResHelper::InterfaceGetSize("X", &w, &h));
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 10);
    // y alone becomes 3, then the last argument makes the next call relative: (40, 3) plus (1, 1)
    // is (41, 4).
    CG3DResHelper::InterfaceSetposY("X", 3);
    CG3DResHelper::InterfaceSetpos("X", 1, 1, true);
    CG3DResHelper::InterfaceGetRelpos("X", &x, &y);
    EXPECT_EQ(x, 41);
    EXPECT_EQ(y, 4);

    // Three outcomes: 0 for a rotated image, 1 for an unknown name, 2 for a node that can't be
    // rotated, here a knot.
    EXPECT_EQ(CG3DResHelper::RotateImage("Img", 10), 0);
    EXPECT_EQ(CG3DResHelper::RotateImage("Nix", 10), 1);
    EXPECT_EQ(CG3DResHelper::RotateImage("Page1", 10), 2);

    // Without true, a click on a released button does nothing; with true it latches it. The plain
    // call then releases the latched button.
    CG3DResHelper::InterfaceSimulateClick("B");
    EXPECT_EQ(button("B")->GetButtonStatus(), 0);
    CG3DResHelper::InterfaceSimulateClick("B", false);
    EXPECT_EQ(button("B")->GetButtonStatus(), 0);
    CG3DResHelper::InterfaceSimulateClick("B", true);
    EXPECT_EQ(button("B")->GetButtonStatus(), 2);
    CG3DResHelper::InterfaceSimulateClick("B");
    EXPECT_EQ(button("B")->GetButtonStatus(), 0); // latched, now released

    CG3DResHelper::SetButton("Opt", true);
    CG3DResHelper::SetButton("Sl", true);
    CG3DResHelper::SetButton("B", true);
    EXPECT_EQ(button("Opt")->GetButtonStatus(), 0);
    EXPECT_EQ(button("Sl")->GetButtonStatus(), 0);
    EXPECT_EQ(button("B")->GetButtonStatus(), 2);
    CG3DResHelper::ClrButton("B");
    EXPECT_EQ(button("B")->GetButtonStatus(), 0);

    // False although the fade took effect, in line with the fade command, which answers 0 on
    // success too. For a single image the result does tell success from failure.
    EXPECT_FALSE(CG3DResHelper::InterfaceSetGroupTransp("FadeKnot", 0.3f));
    EXPECT_FLOAT_EQ(node<CG3DResourceImage>("Faded")->mColor[3], 0.3f);
    EXPECT_TRUE(CG3DResHelper::InterfaceSetImageTransp("Img", 0.6f));
    EXPECT_FALSE(CG3DResHelper::InterfaceSetImageTransp("Nix", 0.6f));

    // The list must be empty first, so that the two boxes can be put down to the three calls
    // below. The valid Page2 call adds none.
    ASSERT_TRUE(mBoxes.empty());
    CG3DResHelper::InterfaceActivateKnot("Img", true);
    CG3DResHelper::InterfaceActivate("Nix", true);
    CG3DResHelper::InterfaceActivateKnot("Page2", true);
    ASSERT_EQ(mBoxes.size(), 2u);
    EXPECT_EQ(mBoxes[0], "Knoten nicht gefunden:Img");
    EXPECT_EQ(mBoxes[1], "Item nicht gefunden:Nix");
    EXPECT_FALSE(sExitStatus.has_value()); // the program goes on
}

TEST_F(CommandsTest, AdjustAid)
{
    CG3DResourceAdjust adjust;
    // Before a list is read, the name is "?" and the caller's numbers stay as they are.
    int x = 5, y = 6;
    EXPECT_EQ(adjust.Object(&x, &y), "?");
    EXPECT_EQ(x, 5);
    EXPECT_FALSE(adjust.InitObjects((folder() + "missing.txt").c_str()));
    // Blanks and line ends both separate names, so this file holds X, b and c.
    ASSERT_TRUE(adjust.InitObjects(writeBytes("objekte.txt", "X b\n c").c_str()));
    EXPECT_EQ(adjust.Object(&x, &y), "X");
    EXPECT_EQ(x, 0);
    // The shifts add up per object, starting from 0, and apply to the current one. Stepping past
    // the last object leads back to the first.
    adjust.AdjustX(3);
    adjust.AdjustY(-2);
    adjust.Object(&x, &y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, -2);
    adjust.NextObject();
    EXPECT_EQ(adjust.Object(&x, &y), "b");
    adjust.NextObject();
    EXPECT_EQ(adjust.Object(&x, &y), "c");
    adjust.NextObject();
    EXPECT_EQ(adjust.Object(&x, &y), "X");

    // A readable file without names still counts as read, but leaves no current object. The two
    // calls at the end must cope with that empty list.
    ASSERT_TRUE(adjust.InitObjects(writeBytes("empty.txt", " \n").c_str()));
    EXPECT_EQ(adjust.Object(&x, &y), "?");
    adjust.NextObject();
    adjust.AdjustX(1);
}

} // namespace
