// The generated interface read by the real toolkit: both descriptions load without an error
// at the smallest and a large window, every name the program looks up is there, and the
// faces fit the smallest window.
#include "CG3DGlobals.h"
#include "CG3DReslistInterface.h"
#include "CG3DResource.h"
#include "CG3DResourceList.h"
#include "CG3DResourceRoot.h"
#include "CartoFonts.h"
#include "GlobalBoxes.h"
#include "GlobalErrorLog.h"
#include "GlobalMetrics.h"
#include "GlTestContext.h"
#include "GlobeInterface.h"
#include "SampleInputs.h"
#include "STexture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace {

// Placed children, found with command 8.
const char *const kPlaced[] = {
    "MainKnot", "SmartBoardKnot", "SmartQuitKnot", "MinimalFrameKnot", "ResetNorthBt", "ResetAngleBt", "MenuButton",
    "ToolsButton", "ProfileButton", "FlypathBt", "AutoRotateBt", "PfeilLinksBt", "PfeilRechtsBt", "PfeilObenBt",
    "PfeilUntenBt", "SchulsuchButton", "HilfeButton", "SucheOkButton", "VerkehrsZeichBt", "MaterialButton",
    "JaButton", "NeinButton", "SmMoveBt", "SmCloseMenuBt", "SbZoomBt", "SbKippBt", "MoveModusBt", "SbDreh1Bt",
    "SbDreh2Bt", "SbNordBt", "SbWeltBt", "SbFlightBt", "SbMessBt", "SbTextBt", "SbObjectsBt", "SbUndoBt",
    "SbTrashBt", "SbMenuBt", "SbMenuEngBt", "SbSucheBt", "SbSucheEngBt", "SbHelpBt", "SbQuitBt", "SbCopyNoteBt",
    "SbStiftBt", "SbHandBt", "SbCloseBt", "SbToolPenBt", "SbToolLineBt", "SbToolPolyBt", "SbToolPenFillBt",
    "SbToolLinFillBt", "SbCRotBt", "SbCOrangeBt", "SbCGelbBt", "SbCGruenBt", "SbCSchwarzBt", "SbCGrauBt",
    "SbCMagentaBt", "SbCViolettBt", "SbCBlauBt", "SbCTurkisBt", "SbCCyanBt", "SbCWeissBt", "SbStrich0Bt",
    "SbStrich1Bt", "SbStrich2Bt", "SbStrich3Bt", "ZoomSlider", "KippSlider", "TurnSlider", "RavaveRing",
    "HoeheStr", "LongStr", "LatiStr", "VersionStr", "FaecherImg", "HellImg", "SbStiftImg", "SbTranspSlider",
    "VelmoraImgBt", "VelmoraImgBtEn", "VelmoraImgBtGS", "SbMainKnot", "SbZoomKnot", "SbKippKnot", "SbDrehKnot",
    "SmartMoveKnot", "SmVerschiebeBox", "SmartMoveBox", "SmartDrawBox", "SmKippImg", "SmZoomImg", "SmDrehBt",
    "SmartColorBox", "SmColorSelImg", "EndKnot", "EndKnotEng",
};
// Nodes the program finds with command 9: tableaux and the two fonts.
const char *const kNodes[] = {"Tab1", "TabStart", "TabStartEng", "TabStartGrundschule", "TabEnd", "TabEndEng",
                              "verdana12", "verdana13"};

// Fixture that generates the interface once for the suite and loads it with the real resource
// toolkit in a GL context. Each test calls load() for a scale and window size, then asks for nodes
// by name through placed() or gathers controls with controls(). Message boxes raised on the way
// are recorded in mBoxes, and an entry there counts as a failure.
class GlobeInterfaceGlTest : public GlTestContext
{
protected:
    // The generator's output is only read by the tests, so a single run serves them all; the
    // temporary folder goes away with the suite.
    static void SetUpTestSuite()
    {
        sDir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(sDir->isValid());
        QString error;
        const SampleInputs inputs(SampleInputs::defaultGeodataFolder(), SampleInputs::defaultMarbleFolder(),
                                  CartoFonts::defaultFolder());
        ASSERT_TRUE(GlobeInterface(inputs.dayTexture()).write(QDir(sDir->path()), &error)) << error.toStdString();
    }
    static void TearDownTestSuite() { sDir.reset(); }

    void SetUp() override
    {
        GlTestContext::SetUp();
        // An ASSERT that fails in the base class only returns from the base class's own SetUp, so
        // the failure has to be asked for here before going on.
        if (HasFatalFailure())
            return;
        // Boxes are noted and answered with 0 at once; a real one would wait for a user. load()
        // and the tests take a noted text as an error.
        GlobalSetBoxRunner([this](const SBoxRequest &request) {
            mBoxes.push_back(request.text.toStdString());
            return 0;
        });
        // A fatal error in the toolkit must not end the whole test program, so the exit is
        // replaced by nothing.
        GlobalSetExitFunction([](int) {});
        qputenv("VELMORA_GLOBE_LOG_DIR", QFile::encodeName(sDir->filePath(QStringLiteral("log"))));
    }

    void TearDown() override
    {
        // The list goes first, while the GL context that its textures belong to still exists.
        mList.reset();
        // The global pointer must not outlive mGlobals, which is a member and dies with the
        // fixture.
        gGlobals = nullptr;
        SetGlobalRetinaScaleFactor(2.0f);
        GlobalSetBoxRunner(nullptr);
        GlobalSetExitFunction(nullptr);
        GlTestContext::TearDown();
    }

    // Reads the description of a display scale for a window size.
    bool load(int factor, int width, int height)
    {
        // Scale and window size are in place before Init and the adjusting command, which lay the
        // interface out for them.
        SetGlobalRetinaScaleFactor(float(factor));
        mGlobals.mWindowWidth = width;
        mGlobals.mWindowHeight = height;
        // A new list for each load keeps nodes of the previous description out of the next one.
        // Init is not handed the list, yet the root is expected in it afterwards, so it has to
        // exist by then.
        mList = std::make_unique<CG3DResourceList>();
        const QByteArray path = QFile::encodeName(
            sDir->filePath(QStringLiteral("Resource%1x/RavaveResource.r3d").arg(factor)));
        mInterface.Init(path.constData(), &mGlobals);
        mInterface.SendCommand(EG3DcomAdjust, nullptr);
        // mBoxes is not emptied between loads, so a box raised by an earlier load in the same test
        // makes the later ones fail too.
        return mBoxes.empty() && mList->mRoot;
    }

    CG3DResChild *placed(const char *name)
    {
        // The name goes in and the child comes out through the same structure; a command result of
        // 0 means not found and gives null. The pointer leads into the loaded tree, so it must not
        // be kept across another load().
        SG3DcomData data;
        data.mName = name;
        return mInterface.SendCommand(EG3DcomSearchChild, &data) ? data.mChild.Child() : nullptr;
    }

    // Every active control below `node`, with its placement.
    void controls(CG3DResource *node, std::vector<const CG3DResChild *> *out)
    {
        for (const CG3DResChild &child : node->mChildren) {
            // Leaving here also skips everything below the child, so controls under a switched-off
            // knot are not gathered.
            if (!child.Active() || !child.mNode)
                continue;
            // The addresses of the elements themselves are stored, so the list is good only while
            // the tree stays unchanged.
            if (child.mNode->IsButton() || child.mNode->mType == ERES_TEXTFIELD)
                out->push_back(&child);
            controls(child.mNode, out);
        }
    }

    static inline std::unique_ptr<QTemporaryDir> sDir;
    CG3DGlobals mGlobals;
    CG3DReslistInterface mInterface;
    std::unique_ptr<CG3DResourceList> mList;
    std::vector<std::string> mBoxes;
};

TEST_F(GlobeInterfaceGlTest, BothDescriptionsLoadWithEveryName)
{
    const struct {
        int factor, width, height;
    } cases[] = {{1, 1095, 600}, {1, 1920, 1080}, {2, 1095, 600}, {2, 1920, 1080}};
    // Each scale is loaded at both window sizes, as a description may fit one of them and fail at
    // the other.
    for (const auto &c : cases) {
        // The message picks the first box only if there is one; load() can also fail without a
        // box, when no root was read.
        ASSERT_TRUE(load(c.factor, c.width, c.height)) << c.factor << " " << (mBoxes.empty() ? "" : mBoxes[0]);
        for (const char *name : kPlaced)
            EXPECT_NE(placed(name), nullptr) << name << " at " << c.factor << "x";
        for (const char *name : kNodes) {
            SG3DcomData data;
            data.mName = name;
            EXPECT_EQ(mInterface.SendCommand(EG3DcomSearchResource, &data), 1) << name;
        }
        // The tableaux the description loads at once have their textures, at the scale's size.
        STexture texture;
        SG3DcomData tab;
        tab.mName = "Tab1";
        // The command writes the tableau's texture data into this structure: 1024 x 512 at 1x and
        // 2048 x 1024 at 2x.
        tab.mData = &texture;
        ASSERT_EQ(mInterface.SendCommand(EG3DcomGetTableau, &tab), 1);
        EXPECT_EQ(texture.mWidth, 1024 * c.factor);
        EXPECT_EQ(texture.mHeight, 512 * c.factor);
        // The command takes a pointer to non-const data, which a string literal does not convert
        // to, hence the array.
        char start[] = "TabStart";
        EXPECT_EQ(mInterface.SendCommand(EG3DcomLoadTableau, start), 1);
        tab.mName = "TabStart";
        ASSERT_EQ(mInterface.SendCommand(EG3DcomGetTableau, &tab), 1);
        EXPECT_EQ(texture.mWidth, 1024 * c.factor);
        EXPECT_TRUE(mBoxes.empty());
    }
}

TEST_F(GlobeInterfaceGlTest, FacesFitTheSmallestWindow)
{
    for (const char *face : {"MainKnot", "SmartBoardKnot", "EndKnot"}) {
        // Loading again for each face drops the activation made for the face before.
        ASSERT_TRUE(load(1, 1095, 600));
        mInterface.SendCommandConst(EG3DcomActivateKnot, face);
        // load() has already adjusted the layout once, but before this face was activated, so the
        // placements are worked out anew.
        mInterface.SendCommand(EG3DcomAdjust, nullptr);
        std::vector<const CG3DResChild *> found;
        controls(placed(face)->mNode, &found);
        // Without a minimum, a face with no active controls would pass the loop below unchecked.
        EXPECT_GE(found.size(), 2u) << face;
        for (const CG3DResChild *child : found) {
            const SG3DDrawParams &p = child->mPlacement;
            EXPECT_GE(p.x, 0) << face << " " << child->mNode->mName;
            EXPECT_GE(p.y, 0) << face << " " << child->mNode->mName;
            EXPECT_LE(p.x + p.width, 1095) << face << " " << child->mNode->mName;
            EXPECT_LE(p.y + p.height, 600) << face << " " << child->mNode->mName;
        }
    }
    // The view sliders' tracks start below the panel strip (62 px high).
    ASSERT_TRUE(load(1, 1095, 600));
    // The sliders themselves are checked along with their tracks, since a handle could stick out
    // above its track.
    for (const char *track : {"ZoomTrack", "KippTrack", "ZoomSlider", "KippSlider"})
        EXPECT_GE(placed(track)->mPlacement.y, 62) << track;
}

// The imagery credit takes the bottom-left corner (its dark band 320 x 36, the provider's
// logo in it): the version text must not be drawn into it.
TEST_F(GlobeInterfaceGlTest, TheVersionTextStaysAboveTheImageryCredit)
{
    for (int factor : {1, 2}) {
        // The window grows with the scale, so the layout keeps its proportions. The text has to
        // end at 564 or higher up in the 600 px window and at 1128 or higher up in the 1200 px
        // one.
        const int height = 600 * factor;
        ASSERT_TRUE(load(factor, 1095 * factor, height));
        const CG3DResChild *version = placed("VersionStr");
        ASSERT_NE(version, nullptr);
        const SG3DDrawParams &p = version->mPlacement;
        EXPECT_LE(p.y + p.height, height - 36 * factor) << factor << "x: y " << p.y << " height " << p.height;
        // Moving the text to the top would also satisfy the check above, so it must stay in the
        // lower half.
        EXPECT_GE(p.y, height / 2) << "still at the bottom";
    }
}

} // namespace
