// The commands that draw or load textures: drawing the tree, text through the facade's font
// records, and tableaux loaded by name or from another file.
#include "CG3DResHelper.h"
#include "CG3DReslistInterface.h"
#include "GlFrameFixture.h"
#include "STexture.h"

namespace {

class CommandsGlTest : public GlFrameFixture
{
protected:
    void SetUp() override
    {
        GlFrameFixture::SetUp();
        // The fixture's fixed font, as the two fonts the facade draws with.
        QDir().mkpath(QString::fromStdString(folder() + "Fonts"));
        for (const char *name : {"Fixed.png", "R_Fixed.bin"}) {
            QFile::copy(QString::fromStdString(folder() + name),
                        QString::fromStdString(folder() + "Fonts/" + name));
        }
        mDescription = write("test.r3d", {
                                             "NAME\tROOT\tRoot",
                                             "CHILD\tPic\t0\t0\tLEFT_TOP",
                                             "NAME\tIMAGE\tPic",
                                             "IRECT\t0\t0\t0\t128\t128",
                                             "REF\tTab",
                                             "NAME\tTABL\tTab",
                                             "FILES\tNOLOAD\ttableau.png",
                                             "NAME\tFONT\tverdana12",
                                             "FILES\tFonts\tFixed",
                                         });
        ASSERT_TRUE(mInterface.Init(mDescription.c_str(), &mGlobals));
        ASSERT_TRUE(mBoxes.empty()) << mBoxes[0];
        CG3DResHelper::SetInterface(&mInterface);
        mInterface.SendCommand(EG3DcomAdjust, nullptr);
    }

    int send(EG3DInterfaceCommand command, void *argument = nullptr)
    {
        return mInterface.SendCommand(command, argument);
    }

    std::string mDescription;
    CG3DReslistInterface mInterface;
};

TEST_F(CommandsGlTest, TableauLoadedByNameIsDrawnAndReleased)
{
    EXPECT_EQ(mInterface.SendCommandConst(EG3DcomLoadTableau, "Tab"), 0);
    char name[] = "Tab";
    EXPECT_EQ(send(EG3DcomLoadTableau, name), 1);
    STexture texture;
    SG3DcomData data;
    data.mName = "Tab";
    data.mData = &texture;
    ASSERT_EQ(send(EG3DcomGetTableau, &data), 1);
    EXPECT_TRUE(glIsTexture(texture.mTexId));
    EXPECT_EQ(texture.mWidth, 256);
    send(EG3DcomDraw);
    EXPECT_EQ(pixel(10, kSize - 10), QColor(255, 0, 0));

    // Another picture for the same tableau, then release.
    SG3DcomData file;
    file.mName = "Tab";
    send(EG3DcomSearchResource, &file);
    std::string small = mSmallFile;
    file.mData = small.data();
    EXPECT_EQ(send(EG3DcomLoadTableauFilename, &file), 1);
    clear();
    send(EG3DcomDraw);
    EXPECT_EQ(pixel(10, kSize - 10), QColor(0, 255, 0));
    send(EG3DcomUnloadTableau, name);
    EXPECT_FALSE(glIsTexture(texture.mTexId));
}

// A tableau loaded only when needed (an end question, say) is also drawn by an image that
// no child places, only a dialog refers to: its texture coordinates follow the load.
TEST_F(CommandsGlTest, ATableauLoadedLaterIsDrawnByTheImageOfADialog)
{
    const std::string description = write("dialog.r3d", {
                                                            "NAME\tROOT\tRoot",
                                                            "CHILD\tDlg\t0\t0\tLEFT_TOP",
                                                            "NAME\tDIALOG\tDlg",
                                                            "REF\tDlgPic",
                                                            "NAME\tIMAGE\tDlgPic",
                                                            "IRECT\t0\t128\t0\t256\t128",
                                                            "REF\tTab",
                                                            "NAME\tTABL\tTab",
                                                            "FILES\tNOLOAD\ttableau.png",
                                                            "NAME\tFONT\tverdana12",
                                                            "FILES\tFonts\tFixed",
                                                        });
    CG3DReslistInterface dialog;
    ASSERT_TRUE(dialog.Init(description.c_str(), &mGlobals));
    dialog.SendCommand(EG3DcomAdjust, nullptr);
    char name[] = "Tab";
    ASSERT_EQ(dialog.SendCommand(EG3DcomLoadTableau, name), 1);
    clear();
    dialog.SendCommand(EG3DcomDraw, nullptr);
    // The blue right half of the picture, not its red first texel stretched over the dialog.
    EXPECT_EQ(pixel(10, kSize - 10), QColor(0, 0, 255));
}

TEST_F(CommandsGlTest, FacadeDrawsTextAndForgetsTheFontOnANewReading)
{
    glEnable(GL_TEXTURE_2D);
    // Raw drawing: y is the glyphs' lower edge in OpenGL window coordinates.
    CG3DResHelper::DrawString("AB", 20, 100);
    EXPECT_EQ(pixel(25, 108), QColor(255, 255, 255));
    EXPECT_EQ(pixel(45, 108), QColor(0, 0, 0)); // two glyphs of 10 px
    // Measured in the font it is drawn with: what backs the text ends where its glyphs do.
    EXPECT_EQ(CG3DResHelper::StringWidth("AB"), 20);
    EXPECT_EQ(CG3DResHelper::StringWidth(""), 0);

    // The 13 pixel font is missing: nothing drawn, a console line each time it is looked for.
    testing::internal::CaptureStdout();
    CG3DResHelper::DrawString10("AB", 120, 100);
    CG3DResHelper::DrawString10("AB", 120, 100);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "***** EG3DcomSearchResource NOT found:verdana13\n"
                   "***** EG3DcomSearchResource NOT found:verdana13\n");
    EXPECT_EQ(pixel(125, 108), QColor(0, 0, 0));

    // A new reading replaces every node; the remembered font is looked up again (here the
    // description has lost it, so nothing is drawn).
    write("test.r3d", {"NAME\tROOT\tRoot"});
    send(EG3DcomReload);
    ASSERT_TRUE(mBoxes.empty());
    clear();
    testing::internal::CaptureStdout();
    CG3DResHelper::DrawString("A", 20, 100);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "***** EG3DcomSearchResource NOT found:verdana12\n");
    EXPECT_EQ(pixel(25, 108), QColor(0, 0, 0));
    testing::internal::CaptureStdout();
    EXPECT_EQ(CG3DResHelper::StringWidth("AB"), 0) << "no font, no width";
    testing::internal::GetCapturedStdout();
}

} // namespace
