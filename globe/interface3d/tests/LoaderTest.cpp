// Reading interface descriptions: the record reader, the error texts, what each tag does
// and how names become links.
#include "CDatabase4.h"
#include "CErrorMessage.h"
#include "CG3DResourceBox.h"
#include "CG3DResourceButton.h"
#include "CG3DResourceDialog.h"
#include "CG3DResourceFrame.h"
#include "CG3DResourceImage.h"
#include "CG3DResourceKnot.h"
#include "CG3DResourceLine.h"
#include "CG3DResourceRoot.h"
#include "CG3DResourceScrollList.h"
#include "CG3DResourceString.h"
#include "CG3DResourceTextfield.h"
#include "CG3DResourceTooltipp.h"
#include "Interface3dFixture.h"

namespace {

std::vector<std::string> recordsOf(const CDatabase4 &db)
{
    std::vector<std::string> out;
    for (const CRecord &r : db) {
        std::string line = std::to_string(r.mLineNumber) + ":";
        for (const std::string &f : r.mFields)
            line += "[" + f + "]";
        out.push_back(line);
    }
    return out;
}

class RecordReaderTest : public Interface3dFixture
{
protected:
    // Uses a new CDatabase4 for each call and overwrites the same file, so no case sees records of
    // the one before.
    std::vector<std::string> read(const std::string &bytes)
    {
        writeBytes("r.r3d", bytes);
        CDatabase4 db;
        db.Read(nullptr, folder(), "r.r3d", '\t');
        return recordsOf(db);
    }
};

TEST_F(RecordReaderTest, Syntax)
{
    const struct {
        const char *name;
        std::string bytes;
        std::vector<std::string> records;
    } cases[] = {
        {"CR", "A\tB\rC\r", {"1:[A][B]", "2:[C]"}},
        {"CR LF", "A\tB\r\nC\r\n", {"1:[A][B]", "2:[C]"}},
        {"empty field kept, trailing dropped", "A\t\tB\t\r", {"1:[A][][B]"}},
        {"no final line end", "A\r\nB\tC", {"1:[A]", "2:[B][C]"}},
        {"comment joins the next line", "NAME\tKNOT\tMenu\t#remark\r\nCHILD\tA\r\n",
         {"2:[NAME][KNOT][Menu][CHILD][A]"}},
        {"comment line counts", "#only a remark\r\nA\r\n", {"2:[A]"}},
        {"block comment", "/*\r\nA\r\n$INCLUDE\tmissing.r3d\r\n*/\r\nB\r\n", {"5:[B]"}},
        {"/*x is no block", "/*x\tA\r\nB\r\n", {"1:[/*x][A]", "2:[B]"}},
        {"LF only is one record", "A\nB\n", {"1:[AB]"}},
        {"zero byte ends a record", std::string("A\0B\r", 4), {"1:[A]", "2:[B]"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(read(c.bytes), c.records) << c.name;
}

TEST_F(RecordReaderTest, IncludesReadFromTheSameFolderWithTheirOwnNamesAndLines)
{
    // The included file is looked up in the folder passed to Read, not in the one above it, so
    // both files go into sub.
    write("sub/inner.r3d", {"X", "Y\tZ"});
    write("sub/main.r3d", {"A", "$INCLUDE\tinner.r3d", "B"});
    CDatabase4 db;
    db.Read(nullptr, folder() + "sub/", "main.r3d", '\t');
    ASSERT_EQ(recordsOf(db), (std::vector<std::string>{"1:[A]", "1:[X]", "2:[Y][Z]", "3:[B]"}));
    EXPECT_EQ(std::next(db.begin())->mFileName, "inner.r3d");
    EXPECT_EQ(db.back().mFileName, "main.r3d");
}

TEST_F(RecordReaderTest, Errors)
{
    write("a.r3d", {"A", "$INCLUDE\tb.r3d"});
    write("b.r3d", {"B", "$INCLUDE\ta.r3d"});
    write("wrong.r3d", {"A", "$INCLUDE\tx.r3d\textra"});
    write("missinginclude.r3d", {"A", "$INCLUDE\tnone.r3d"});
    // Codes 12 and 13 share the words "unspecific error", so the code is checked as well as the
    // text. A file that cannot be read gives the same error whether it was asked for directly or
    // by an $INCLUDE, naming the file that is absent and not the one including it.
    const struct {
        const char *file;
        int code;
        std::string text;
    } cases[] = {
        {"wrong.r3d", 5, "wrong parameter count. wrong include parameter count in file wrong.r3d in line 2"},
        {"none.r3d", 12, "unspecific error: none.r3d"},
        {"missinginclude.r3d", 12, "unspecific error: none.r3d"},
        {"a.r3d", 13, "unspecific error: include nested deeper than 32: b.r3d in file a.r3d in line 2"},
    };
    for (const auto &c : cases) {
        CDatabase4 db;
        try {
            db.Read(nullptr, folder(), c.file, '\t');
            // Reached only when Read returned normally; an error leaves the try block before this
            // line.
            ADD_FAILURE() << c.file << " read without an error";
        } catch (const CErrorMessage &error) {
            EXPECT_EQ(error.mCode, c.code) << c.file;
            EXPECT_EQ(error.FullText(), c.text) << c.file;
        }
    }
}

using LoaderTest = Interface3dFixture;

TEST_F(LoaderTest, ErrorsAreShownWithFileAndLineAndEndTheProgram)
{
    const std::string root = "NAME\tROOT\tRoot";
    const struct {
        std::vector<std::string> lines;
        std::string text; // the file is test.r3d
    } cases[] = {
        {{root, "NAME\tBUTTON\tOk", "NAME\tBUTTON\tOk"}, "double name tag: Ok in file test.r3d in line 3"},
        {{root, "CHILD\tOk\t10\t20"}, "wrong parameter count. expected 5, got 4 in file test.r3d in line 2"},
        {{root, "BOGUS\tx"}, "unknown keyword: BOGUS in file test.r3d in line 2"},
        {{"NAME\tWIDGET\tW"}, "unknown type: WIDGET in file test.r3d in line 1"},
        {{root, "IRECT\t0\t0\t0\t10\t10"}, "not defined: IMAGE in file test.r3d in line 2"},
        {{"NAME\tROOT\tA", "CHILD\tB"}, "reference not found: from: A to: B"},
        {{root, "NAME\tSTRING\tS", "TEXT\tIT\tCiao"}, "unsupported language: IT in file test.r3d in line 3"},
        {{root, "NAME\tSTRING\tS", "COLORREF\tSTRCOLOR\tLater", "COLOR\tLater\t1\t1\t1\t1"},
         "unknown color name: Later in file test.r3d in line 3"},
        {{root, "NAME\tKNOT\tK", "TMINMAX\t0\t1"}, "unspecific error: Not a fader object in file test.r3d in line 3"},
        {{"NAME\tKNOT\tK"}, "not defined: ROOT"},
        {{root, "CONTENT\tX\t0\t0\tLEFT_TOP"}, "not defined: BUTTON in file test.r3d in line 2"},
        {{root, "NAME\tBOX\tB", "BOXMASK\t10"}, "wrong parameter count. expected 4, got 2 in file test.r3d in line 3"},
    };
    for (const auto &c : cases) {
        // The fixture clears these only once per test. A box left from the previous case would
        // make load() answer false by itself and spoil the count below.
        mBoxes.clear();
        sExitStatus.reset();
        EXPECT_FALSE(load(c.lines)) << c.text;
        ASSERT_EQ(mBoxes.size(), 1u) << c.text;
        EXPECT_EQ(mBoxes[0], c.text);
        // The exit function only records the status, so Read returns and the loop goes on. An
        // empty optional also differs from 1, so an end never asked for fails here too.
        EXPECT_EQ(sExitStatus, 1) << c.text;
    }
}

TEST_F(LoaderTest, AFailedReadingKeepsTheOldTree)
{
    ASSERT_TRUE(load({"NAME\tROOT\tRoot", "CHILD\tK", "NAME\tKNOT\tK"}));
    // Kept to compare the address later: finding the same object shows that the old tree survived,
    // not that an equal one was built.
    CG3DResource *knot = node<CG3DResourceKnot>("K");
    // This description reads without a syntax error and fails only because Missing is never
    // defined, so the old nodes must outlast the resolving of names too.
    EXPECT_FALSE(load({"NAME\tROOT\tRoot", "CHILD\tMissing"}));
    EXPECT_EQ(node<CG3DResourceKnot>("K"), knot);
    EXPECT_EQ(mList->mRoot, node<CG3DResourceRoot>("Root"));
}

TEST_F(LoaderTest, TagEffects)
{
    // With the fixture's factor of 1, scaled and unscaled values would look alike; 2 shows which
    // tags multiply.
    SetGlobalRetinaScaleFactor(2.0f);
    ASSERT_TRUE(load({
        "NAME\tROOT\tRoot",
        "CHILD\tF\t10\t20\tLEFT_TOP",
        "STATUS\tINACTIVE\tBACKDRAW",
        "FRAMEREF\tK\t10\t20\tLEFT_TOP\tSTRETCH_X",
        "NAME\tFRAME\tF",
        "FRECT\t-50\t5\t-5\t20\tRIGHT_TOP",
        "NAME\tKNOT\tK",
        "LINE\tFF0000FF\t1\t2\t3\t4",
        "LINE\tred\t0\t0\t1\t1",
        "TOOLTIPP\tTip",
        "NAME\tSTRING\tTip",
        "TEXT\tDE\tHallo",
        "TEXT\tES",
        "NAME\tBOX\tB",
        "BOXMASK\t1010",
        "COLOR\tROLLOVER\t0.5\t0.25\t0\t1",
        "COLOR\tIGNORED\t1\t1\t1",
        "NAME\tLISTBOX\tL\t7\t9",
    }));
    CG3DResourceRoot *root = mList->mRoot;
    // CHILD and FRAMEREF each add one child to the node named last, here Root, in the order of the
    // lines. STATUS applies to the child added just before it.
    ASSERT_EQ(root->mChildren.size(), 2u);
    const CG3DResChild &frameChild = root->mChildren.front();
    EXPECT_FLOAT_EQ(frameChild.mRelative.x, 20.0f); // CHILD offsets times the factor
    EXPECT_FLOAT_EQ(frameChild.mRelative.y, 40.0f);
    EXPECT_FALSE(frameChild.mStatus.Get(G3DSTAT_ACTIVE));
    EXPECT_TRUE(frameChild.mStatus.Get(G3DSTAT_BACKDRAW));
    const CG3DResChild &knotChild = root->mChildren.back();
    EXPECT_FLOAT_EQ(knotChild.mRelative.x, 10.0f); // FRAMEREF offsets as they are
    EXPECT_FLOAT_EQ(knotChild.mRelative.y, 20.0f);
    EXPECT_EQ(knotChild.mStretch, unsigned(G3DSTRETCH_X));

    // FRECT times the factor, moved by the window width.
    const CRectT<float> &rect = node<CG3DResourceFrame>("F")->mRect;
    // Left is -50 * 2 + 1000 = 900 and right -5 * 2 + 1000 = 990. RIGHT_TOP moves only x, so top
    // and bottom are just 5 * 2 = 10 and 20 * 2 = 40.
    EXPECT_FLOAT_EQ(rect.left, 900.0f);
    EXPECT_FLOAT_EQ(rect.top, 10.0f);
    EXPECT_FLOAT_EQ(rect.right, 990.0f);
    EXPECT_FLOAT_EQ(rect.bottom, 40.0f);

    CG3DResourceKnot *knot = node<CG3DResourceKnot>("K");
    // LINE and TOOLTIPP make their own nodes and hang them under the current one: two lines and
    // one tooltip, under the fixed names _LN_ and _TT_.
    ASSERT_EQ(knot->mChildren.size(), 3u);
    auto it = knot->mChildren.begin();
    auto *red = dynamic_cast<CG3DResourceLine *>(it->mNode);
    ASSERT_TRUE(red);
    EXPECT_EQ(it->mName, "_LN_");
    EXPECT_FLOAT_EQ(red->mColor[0], 1.0f);
    EXPECT_FLOAT_EQ(red->mColor[1], 0.0f);
    // Line coordinates are shifted by half a pixel and not scaled: 1 becomes 1.5 and 4 becomes 4.5
    // even with a factor of 2.
    EXPECT_FLOAT_EQ(red->mStartX, 1.5f);
    EXPECT_FLOAT_EQ(red->mEndY, 4.5f);
    // "red" is not eight hex digits, so it is no colour here. The line is drawn white, which its
    // green part of 1 tells apart from red.
    auto *white = dynamic_cast<CG3DResourceLine *>((++it)->mNode);
    EXPECT_FLOAT_EQ(white->mColor[1], 1.0f);
    ++it;
    EXPECT_EQ(it->mName, "_TT_");
    EXPECT_TRUE(it->mStatus.Get(G3DSTAT_BACKDRAW));
    auto *tooltip = dynamic_cast<CG3DResourceTooltipp *>(it->mNode);
    ASSERT_TRUE(tooltip);
    EXPECT_EQ(tooltip->mString, node<CG3DResourceString>("Tip"));
    EXPECT_EQ(node<CG3DResourceTooltipp>("_TT_"), tooltip); // in the node list

    auto *tip = node<CG3DResourceString>("Tip");
    // DE is stored at index 0 and ES at index 2. A TEXT without a string is accepted and gives an
    // empty text, not a parameter count error.
    EXPECT_EQ(tip->mTexts[0], "Hallo");
    EXPECT_EQ(tip->mTexts[2], "");
    // The first character of the mask is the lowest bit: "1010" sets bits 0 and 2, 1 + 4 = 5.
    EXPECT_EQ(node<CG3DResourceBox>("B")->mMask, 5u);
    // COLOR ROLLOVER writes into the globals. A COLOR with three parts instead of four, as for
    // IGNORED, makes no entry and raises no error.
    EXPECT_FLOAT_EQ(mGlobals.mRolloverColor[1], 0.25f);
    EXPECT_EQ(mList->mColors.FindColor("IGNORED"), nullptr);
    // The list box offsets are taken as written, without the factor of 2.
    EXPECT_EQ(node<CG3DResourceScrollList>("L")->mContentOffsetX, 7);
    EXPECT_EQ(node<CG3DResourceScrollList>("L")->mContentOffsetY, 9);
}

TEST(ParseColorTest, EightHexDigitsOrNothing)
{
    // 9 lies outside the range of a colour part, so a 9 still there after the refused call shows
    // that nothing was written.
    float rgba[4] = {9, 9, 9, 9};
    EXPECT_FALSE(CG3DResource::ParseColor("ff80", rgba));
    EXPECT_FLOAT_EQ(rgba[0], 9.0f);
    EXPECT_TRUE(CG3DResource::ParseColor("FF8000FF", rgba));
    EXPECT_FLOAT_EQ(rgba[0], 1.0f);
    // 80 in hex is 128, and parts are divided by 255, so FF gives exactly 1.
    EXPECT_FLOAT_EQ(rgba[1], 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(rgba[2], 0.0f);
    EXPECT_FLOAT_EQ(rgba[3], 1.0f);
}

TEST_F(LoaderTest, ColourReferencesShareTheRecord)
{
    // The last field of COLORREF is the face: B1 takes Blue for its fill on face 2 and its frame
    // on face 0, B2 for its fill on face 0.
    ASSERT_TRUE(load({
        "NAME\tROOT\tRoot",
        "COLOR\tBlue\t0\t0\t1\t1",
        "NAME\tBOX\tB1",
        "COLORREF\tBOXCOLOR\tBlue\t2",
        "COLORREF\tFRAMECOLOR\tBlue\t0",
        "NAME\tBOX\tB2",
        "COLORREF\tBOXCOLOR\tBlue\t0",
    }));
    auto *first = node<CG3DResourceBox>("B1");
    auto *second = node<CG3DResourceBox>("B2");
    // Compares pointers, not values: both boxes point to the one colour record named Blue.
    EXPECT_EQ(first->mFillColor[2], second->mFillColor[0]);
    EXPECT_TRUE(first->HasFace(2));
    EXPECT_FALSE(first->HasFace(1));
    // Writes the alpha into the shared record, so making B1 transparent changes B2 and whatever
    // else refers to Blue.
    first->SetTransparenz(0.25f);
    EXPECT_FLOAT_EQ(second->mFillColor[0][3], 0.25f);
}

TEST_F(LoaderTest, ResolutionSetsTheChildBits)
{
    // The children are named before their nodes exist, so the bits that depend on a node's type
    // can be set only once the names are resolved.
    ASSERT_TRUE(load({
        "NAME\tROOT\tRoot",
        "CHILD\tD",
        "CHILD\tI",
        "CHILD\tNoRoll",
        "STATUS\tNOROLL",
        "CHILD\tBt",
        "CHILD\tL",
        "NAME\tDIALOG\tD",
        "NAME\tIMAGE\tI",
        "NAME\tBOX\tNoRoll",
        "NAME\tBUTTON\tBt",
        "CHILD\tLabel",
        "CHILD\tPanel",
        "CHILD\tStays",
        "STATUS\tCLDACTIVE",
        "REF\tI",
        "REF\tNoRoll",
        "NAME\tSTRING\tLabel",
        "NAME\tKNOT\tPanel",
        "NAME\tKNOT\tStays",
        "NAME\tLISTBOX\tL",
    }));
    std::vector<uint32_t> bits;
    for (const CG3DResChild &child : mList->mRoot->mChildren)
        bits.push_back(child.mStatus.Bits() & (G3DSTAT_REKURSIV | G3DSTAT_HITTEST));
    // In the order of the CHILD lines: dialog and image get both bits, the box with STATUS NOROLL
    // neither, the button only 512, the list box both.
    EXPECT_EQ(bits, (std::vector<uint32_t>{4 | 512, 4 | 512, 0, 512, 512 | 4}));

    auto *button = node<CG3DResourceButton>("Bt");
    // Only CHILD lines count here; the two REF lines of the button fill mImage and mBox instead.
    ASSERT_EQ(button->mChildren.size(), 3u);
    auto it = button->mChildren.begin();
    // mContent points at the element inside mChildren, not at a copy, so changes to that list must
    // not move or remove the label's entry.
    EXPECT_EQ(button->mContent, &*it); // the string child is the label, and active
    EXPECT_TRUE(it->mStatus.Get(G3DSTAT_ACTIVE));
    EXPECT_FALSE((++it)->mStatus.Get(G3DSTAT_ACTIVE)); // children of buttons start inactive
    EXPECT_TRUE((++it)->mStatus.Get(G3DSTAT_ACTIVE));  // unless CLDACTIVE
    EXPECT_EQ(button->mImage, node<CG3DResourceImage>("I"));
    EXPECT_EQ(button->mBox, node<CG3DResourceBox>("NoRoll"));
    EXPECT_FALSE(button->Property(G3DBTPROP_TEXTROLLCOLOR)); // an image face takes the label's roll-over colour
    EXPECT_EQ(node<CG3DResourceKnot>("Panel")->mParent, button);
}

// A node class of the test that records what AddResRef is given.
TEST_F(LoaderTest, ReferencesReachTheNodeInOrder)
{
    // Each REF names a node defined further down, so the links can be made only after the whole
    // description was read. They must still arrive in the order of the REF lines.
    ASSERT_TRUE(load({
        "NAME\tROOT\tRoot",
        "NAME\tTEXTFIELD\tT",
        "REF\tImg",
        "REF\tTab",
        "NAME\tDIALOG\tD",
        "REF\tBox",
        "REF\tImg",
        "NAME\tIMAGE\tImg",
        "IRECT\t0\t64\t32\t128\t96",
        "IRECT\t1\t0\t0\t10\t10",
        "REF\tTab",
        "NAME\tTABL\tTab",
        "NAME\tBOX\tBox",
    }));
    auto *field = node<CG3DResourceTextfield>("T");
    EXPECT_EQ(field->mImage, node<CG3DResourceImage>("Img"));
    auto *dialog = node<CG3DResourceDialog>("D");
    EXPECT_EQ(dialog->mBox, node<CG3DResourceBox>("Box"));
    EXPECT_EQ(dialog->mImage, node<CG3DResourceImage>("Img"));
    // The dialog takes its width from rectangle 0 of its image: 128 - 64 = 64.
    EXPECT_EQ(dialog->UnscaledWidth(), 64);
    EXPECT_EQ(node<CG3DResourceImage>("Img")->Width(1), 10);
    // The text field keeps both references, the tableau included, in the order of its REF lines.
    ASSERT_EQ(field->mRefs.size(), 2u);
    EXPECT_EQ(field->mRefs[1].mNode->mType, ERES_TABLEAU);
}

TEST_F(LoaderTest, IncludeCycleIsAnErrorNotAnOverflow)
{
    // The same kind of cycle as in the reader's test, but read through the resource list, where
    // the error ends in a box and an exit status and not in an exception for the caller.
    write("a.r3d", {"NAME\tROOT\tRoot", "$INCLUDE\tb.r3d"});
    write("b.r3d", {"$INCLUDE\ta.r3d"});
    EXPECT_FALSE(mList->Read(folder() + "a.r3d"));
    ASSERT_EQ(mBoxes.size(), 1u);
    // rfind with position 0 only tests the beginning, so the test does not depend on which of the
    // two files meets the limit.
    EXPECT_EQ(mBoxes[0].rfind("unspecific error: include nested deeper than 32: ", 0), 0u) << mBoxes[0];
    EXPECT_EQ(sExitStatus, 1);
}

} // namespace
