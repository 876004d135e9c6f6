// The string-list interface with its fonts: loading fonts and layout labels, languages,
// fonts per base texture, the user's texts and the selected text's window rectangle.
#include "CException.h"
#include "CGL_StringList.h"
#include "CGL_StringListInterface.h"
#include "GlTestContext.h"
#include "LabelResources.h"
#include "TextFixture.h"
#include "TraceRecorder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QTemporaryDir>

#include <GL/glu.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Side in pixels of the square viewport and of the offscreen framebuffers. TraceRecorder gets the
// same number as window height, so all three must change together.
constexpr int kStringsSize = 200;

// Each test runs inside its own temporary directory, which becomes the current one because the
// engine looks for its files under relative paths such as Resource1x/Layout. SetUp creates the
// interface but does not call Init, so a test can first remove a resource file or change mView and
// then watch how loading reacts.
class StringsGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        TraceRecorder::clear();
        TraceRecorder::setWindowHeight(kStringsSize);
        mOldDir = QDir::currentPath();
        // mOldDir is already stored when this assertion can leave SetUp. googletest still runs
        // TearDown then, which needs that path to go back; mInterface is still empty at that
        // point, and resetting it does nothing.
        ASSERT_TRUE(mDir.isValid());
        QDir::setCurrent(mDir.path());
        // Must follow setCurrent: the call takes no path, and the tests later find the written
        // files relative to the current directory.
        LabelResources::Write();
        mView.mAbstandErde = 12000;
        mInterface = std::make_unique<CGL_StringListInterface>();
    }

    void TearDown() override
    {
        // The reverse of SetUp: the interface goes before the base fixture that was set up ahead
        // of it.
        mInterface.reset();
        // Leaves the temporary directory before mDir's destructor removes it, since some platforms
        // refuse to delete a current directory.
        QDir::setCurrent(mOldDir);
        GlTestContext::TearDown();
    }

    // From 75 units on the -x axis towards longitude 0, latitude 0, with a view angle of
    // `fieldOfView` degrees.
    static void LookAtTheGlobe(double fieldOfView)
    {
        // The near and far planes at 1 and 200 enclose the origin, 75 units from the eye. The
        // modelview matrix is set last and stays the current matrix mode for the drawing that
        // follows.
        glViewport(0, 0, kStringsSize, kStringsSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(fieldOfView, 1, 1, 200);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(-75, 0, 0, 0, 0, 0, 0, 1, 0);
    }

    // Asks for the list on each call, so it follows a change of language. The pointer is
    // dereferenced unchecked: call it only once a layout has been loaded.
    CGL_StringList &Layout() { return *CGL_StringListInterface::LayoutList(); }
    // Compares the whole text and returns the first match in list order, or nullptr when no label
    // has that text.
    CGL_TextString *Label(const char *text)
    {
        for (int i = 0; i < Layout().Size(); ++i)
            if (Layout().At(i)->GetString() == text)
                return Layout().At(i);
        return nullptr;
    }
    // Gives -1 for a label that has no font. The label itself must exist, as the result of Label
    // is not checked here.
    int FontOf(const char *text) { return Label(text)->mTableau ? Label(text)->mTableau->mId : -1; }

    QTemporaryDir mDir;
    QString mOldDir;
    SRavaveParams mView;
    std::unique_ptr<CGL_StringListInterface> mInterface;
};

} // namespace

TEST_F(StringsGl, InitLoadsTheFontsInOrderAndTheLayoutLabelsSwitchedOff)
{
    ASSERT_TRUE(mInterface->Init(&mView, ELANGUAGE_GERMAN));
    ASSERT_TRUE(mInterface->IsInit());
    // Collects the font ids in the order they were traced. The prefix is six characters long, so
    // in a line starting "   id=12 " the next blank is at 8 and substr takes 8 - 6 = 2 characters,
    // "12".
    std::vector<std::string> ids;
    for (const std::string &line : TraceRecorder::texts(TraceLine::Debug))
        if (line.rfind("   id=", 0) == 0)
            ids.push_back(line.substr(6, line.find(' ', 6) - 6));
    EXPECT_EQ(ids, (std::vector<std::string>{"0", "5", "1", "7", "12", "13", "2", "8"}));
    EXPECT_TRUE(TraceRecorder::texts(TraceLine::Error).empty());

    // The corrections of the table.
    const CGL_TableauList &fonts = mInterface->Tableaux();
    // The expected box is 44 by 44: 432 - 388 across and 502 - 458 down.
    const CRectT<int> &symbol0 = fonts.Find(0)->mRects[158];
    EXPECT_EQ(std::vector<int>({symbol0.left, symbol0.top, symbol0.right, symbol0.bottom}),
              std::vector<int>({388, 458, 432, 502}));
    // The sums are a base box from (32, 128) to (52, 158), widened by 4 at the left, top and
    // bottom and by 6 at the right. That gives 28, 124, 58, 162.
    const CRectT<int> &a13 = fonts.Find(13)->mRects['A'];
    EXPECT_EQ(std::vector<int>({a13.left, a13.top, a13.right, a13.bottom}),
              std::vector<int>({32 - 4, 4 * 32 - 4, 32 + 20 + 6, 4 * 32 + 30 + 4}));
    const CRectT<int> &symbol8 = fonts.Find(8)->mRects[159];
    EXPECT_EQ(std::vector<int>({symbol8.left, symbol8.top, symbol8.right, symbol8.bottom}),
              std::vector<int>({417, 450, 457, 500}));

    // Fatal on purpose: the loop below reads At(0) to At(4).
    ASSERT_EQ(Layout().Size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Layout().At(i)->mState & CGL_TextString::kOn, 0u);
    // Landscapes are set in the italic font.
    EXPECT_EQ(FontOf("Gebirge"), 12);
    EXPECT_EQ(FontOf("Land"), 0);
    EXPECT_EQ(mInterface->GetLayoutStringName(Label("Land")->mId), "Land");
}

TEST_F(StringsGl, LanguagesKeepTheSwitchedOnCategories)
{
    ASSERT_TRUE(mInterface->Init(&mView, ELANGUAGE_GERMAN));
    // Of the labels checked below, only the sea names belong to category 9. "Meer" and "EnMeer"
    // must therefore stay lit across each change of language while "Land" and "EnLand" stay dark.
    mInterface->SwitchLayoutKat(EStringKat(9), true);
    const CGL_StringList *german = CGL_StringListInterface::LayoutList();
    // Asking for the language already loaded keeps the same list object, which the pointer
    // comparison proves.
    mInterface->InitStringList(&mView, ELANGUAGE_GERMAN);
    EXPECT_EQ(CGL_StringListInterface::LayoutList(), german);

    mInterface->InitStringList(&mView, ELANGUAGE_ENGLISH);
    EXPECT_EQ(mInterface->Language(), ELANGUAGE_ENGLISH);
    ASSERT_NE(Label("EnMeer"), nullptr);
    EXPECT_TRUE(Label("EnMeer")->mState & CGL_TextString::kOn);
    EXPECT_FALSE(Label("EnLand")->mState & CGL_TextString::kOn);
    mInterface->InitStringList(&mView, ELANGUAGE_GERMAN);
    EXPECT_TRUE(Label("Meer")->mState & CGL_TextString::kOn);
    EXPECT_FALSE(Label("Land")->mState & CGL_TextString::kOn);

    // A missing file: the exception reaches the caller, the loaded list stays.
    QFile::remove("Resource1x/Layout/Layout.lst");
    // Layout.lst is the English file, so German, the language now loaded, is not touched by its
    // removal.
    const CGL_StringList *kept = CGL_StringListInterface::LayoutList();
    try {
        mInterface->InitStringList(&mView, ELANGUAGE_ENGLISH);
        // Reached only if nothing was thrown. It records a failure without leaving the test, so
        // the checks after the catch still run.
        ADD_FAILURE() << "no exception";
    } catch (const CException &e) {
        EXPECT_EQ(e.GetCode(), 1);
        EXPECT_STREQ(e.GetText(), "Resource1x/Layout/Layout.lst");
    }
    EXPECT_EQ(CGL_StringListInterface::LayoutList(), kept);
    // The language changes only with a successful load; otherwise it would name English while the
    // German labels are still in use.
    EXPECT_EQ(mInterface->Language(), ELANGUAGE_GERMAN);
    EXPECT_TRUE(Label("Meer")->mState & CGL_TextString::kOn);
}

TEST_F(StringsGl, AMissingLayoutFileLeavesTheInterfaceWithoutLabels)
{
    QFile::remove("Resource1x/Layout/Layout_german.lst");
    // Init does not pass the load failure on as InitStringList does. It returns true and traces an
    // error, so a caller has to ask IsInit to learn whether labels are there.
    EXPECT_TRUE(mInterface->Init(&mView, ELANGUAGE_GERMAN));
    EXPECT_FALSE(mInterface->IsInit());
    const std::vector<std::string> errors = TraceRecorder::texts(TraceLine::Error);
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "Fehler in CGL_StringListInterface::Init Datei:Resource1x/Layout/Layout_german.lst"),
              errors.end());
    EXPECT_EQ(mInterface->GetLayoutStringName(100000), "??");
    EXPECT_EQ(mInterface->GetGrenzeVon(100000), 400u);
    std::vector<CGL_TextString *> hits;
    EXPECT_EQ(mInterface->FindStrings(hits, "Land"), 0);
    // Adding a text in this state is silently ignored, and nothing becomes selected.
    mInterface->AddUserString(&mView, "x", 0, 0, 0);
    EXPECT_EQ(CGL_StringListInterface::SelectedUserString(), nullptr);
}

TEST_F(StringsGl, FontsFollowTheBaseTexture)
{
    // Removed before Init, so font 7 is absent from the start and its label has nothing to change
    // to.
    QFile::remove("Resource1x/Fonts-Layout/font_meeresboden_sat.png");
    ASSERT_TRUE(mInterface->Init(&mView, ELANGUAGE_GERMAN));
    const char *names[] = {"Land", "Meer", "Gebirge", "Strom", "Tiefe"};
    // Reads the font ids in the order of names, so each expected vector lines up with Land, Meer,
    // Gebirge, Strom, Tiefe.
    auto fonts = [&] {
        std::vector<int> ids;
        for (const char *n : names)
            ids.push_back(FontOf(n));
        return ids;
    };
    EXPECT_EQ(fonts(), (std::vector<int>{0, 12, 12, 2, 1}));
    mInterface->SetFontsLandscape(ELANDSCAPE_SATELLITE);
    // Font 7 did not load, so the sea-floor name keeps font 1.
    EXPECT_EQ(fonts(), (std::vector<int>{5, 13, 13, 8, 1}));
    // The overlay uses the satellite fonts as well; only the plain physical map brings back 0, 12
    // and 2.
    mInterface->SetFontsLandscape(ELANDSCAPE_PHYSICAL_OVERLAY);
    EXPECT_EQ(fonts(), (std::vector<int>{5, 13, 13, 8, 1}));
    mInterface->SetFontsLandscape(ELANDSCAPE_PHYSICAL);
    EXPECT_EQ(fonts(), (std::vector<int>{0, 12, 12, 2, 1}));

    // Loaded while the satellite image shows: landscapes in its italic font.
    mView.mLandscape = ELANDSCAPE_SATELLITE;
    // No call to SetFontsLandscape follows, so font 13 shows that loading itself takes the base
    // texture from the view.
    mInterface->InitStringList(&mView, ELANGUAGE_ENGLISH);
    EXPECT_EQ(FontOf("EnGebirge"), 13);
}

TEST_F(StringsGl, UserTextsAreAddedEditedAndDeleted)
{
    ASSERT_TRUE(mInterface->Init(&mView, ELANGUAGE_GERMAN));
    // The two deletions differ on an empty list: removing the last text reports success, removing
    // the selected one reports failure.
    EXPECT_TRUE(mInterface->DeleteLastUserString());
    EXPECT_FALSE(mInterface->DeleteUserString());
    // The rectangle is filled with known values to show that a failed GetSelectedRect leaves the
    // caller's data alone; right must still be 3.
    CRectT<int> rect(1, 2, 3, 4);
    EXPECT_FALSE(mInterface->GetSelectedRect(&mView, &rect));
    EXPECT_EQ(rect.right, 3);

    // Set before the text is added, because a new text takes its angle from the view's rotation.
    mView.mRotation = 30;
    mInterface->AddUserString(&mView, "Hallo", 10, 20, 1500.7f);
    CGL_TextString *text = CGL_StringListInterface::SelectedUserString();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->mState & CGL_TextString::kSelectedString);
    EXPECT_DOUBLE_EQ(text->mRealSize, 0.1);
    EXPECT_DOUBLE_EQ(text->mWordAngle, 30.0);
    EXPECT_EQ(text->mTableau->mId, 0);

    // Enlarging and shrinking undo each other only up to rounding, hence the tolerance instead of
    // an exact comparison.
    mInterface->ModifyString(EMODIFY_ENLARGE);
    mInterface->ModifyString(EMODIFY_SHRINK);
    EXPECT_NEAR(text->mRealSize, 0.1, 1e-7);
    // One step turns by 4.5 degrees: 30 becomes 34.5, and two steps to the right lead to 25.5.
    mInterface->ModifyString(EMODIFY_ROTATE_LEFT);
    EXPECT_DOUBLE_EQ(text->mWordAngle, 34.5);
    mInterface->ModifyString(EMODIFY_ROTATE_RIGHT);
    mInterface->ModifyString(EMODIFY_ROTATE_RIGHT);
    EXPECT_DOUBLE_EQ(text->mWordAngle, 25.5);
    const double size = text->mRealSize;
    // A move command given to ModifyString must change neither size nor angle.
    mInterface->ModifyString(EMODIFY_MOVE_LEFT);
    EXPECT_EQ(text->mRealSize, size);
    EXPECT_DOUBLE_EQ(text->mWordAngle, 25.5);
    // The values are offsets in degrees: longitude 10 + 1.5 = 11.5 and latitude 20 - 1 = 19.
    mInterface->MoveUserString(&mView, 1.5f, -1.0f);
    EXPECT_DOUBLE_EQ(text->mLong, 11.5);
    EXPECT_DOUBLE_EQ(text->mLati, 19.0);

    // A scene's text comes back unselected with its angle and size.
    SUserText record;
    record.mText = "Szene";
    record.mLongitude = -5;
    record.mLatitude = 5;
    record.mRotation = 12;
    record.mScale = 0.05;
    mInterface->AddUserString(&mView, record);
    // "Hallo" was selected until now, so adding a scene's text also ends an existing selection.
    EXPECT_EQ(CGL_StringListInterface::SelectedUserString(), nullptr);
    std::vector<SUserText> texts;
    mInterface->GetUserText(texts);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].mText, "Szene");
    EXPECT_DOUBLE_EQ(texts[1].mRotation, 12);
    EXPECT_DOUBLE_EQ(texts[1].mScale, 0.05);

    // Deleting the selected text drops it from the export.
    CGL_StringListInterface::UserList()->SelectString(text);
    CGL_StringListInterface::UserList()->DeselectAll();
    // With the selection gone, the next added text is the selected one, and DeleteUserString
    // removes "Weg" and not "Hallo".
    mInterface->UnselectUserString();
    mInterface->AddUserString(&mView, "Weg", 0, 0, 0);
    EXPECT_TRUE(mInterface->DeleteUserString());
    EXPECT_EQ(CGL_StringListInterface::SelectedUserString(), nullptr);
    // Emptied before each export, so that the size counts the texts of that one call.
    texts.clear();
    mInterface->GetUserText(texts);
    EXPECT_EQ(texts.size(), 2u);
    mInterface->DeleteUserStrings();
    texts.clear();
    mInterface->GetUserText(texts);
    EXPECT_TRUE(texts.empty());
}

TEST_F(StringsGl, SelectedTextsWindowRectangleAndClicks)
{
    ASSERT_TRUE(mInterface->Init(&mView, ELANGUAGE_GERMAN));
    QOpenGLFramebufferObject frame(kStringsSize, kStringsSize, QOpenGLFramebufferObject::Depth);
    ASSERT_TRUE(frame.bind());
    LookAtTheGlobe(30);
    // The view gets copies of the matrices and viewport just set, so the projection below and the
    // interface work from the same camera.
    glGetDoublev(GL_MODELVIEW_MATRIX, mView.mModelview);
    glGetDoublev(GL_PROJECTION_MATRIX, mView.mProjection);
    glGetIntegerv(GL_VIEWPORT, mView.mViewport);

    mView.mAbstandErde = 3000;
    // One degree from the point the camera looks at, which puts the text near the middle of the
    // frame.
    mInterface->AddUserString(&mView, "Mitte", -1, 1, 0);
    CGL_TextString *text = CGL_StringListInterface::SelectedUserString();
    ASSERT_NE(text, nullptr);
    CRectT<int> rect;
    ASSERT_TRUE(mInterface->GetSelectedRect(&mView, &rect));
    // Both corners start beyond any window coordinate, on the wrong side, so the first projected
    // point replaces them.
    double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
    for (const CVector3<double> *p : text->GetVertList(nullptr)) {
        double x, y, z;
        // gluProject counts y upwards from the lower edge. The rectangle is compared with it
        // directly, so its top is the smaller y value.
        gluProject(p->x, p->y, p->z, mView.mModelview, mView.mProjection, mView.mViewport, &x, &y, &z);
        lo[0] = std::min(lo[0], x), lo[1] = std::min(lo[1], y), hi[0] = std::max(hi[0], x), hi[1] = std::max(hi[1], y);
    }
    // The projected box of the outline's bounding box holds the projected outline.
    EXPECT_LE(rect.left, int(lo[0]));
    EXPECT_LE(rect.top, int(lo[1]));
    EXPECT_GE(rect.right, int(hi[0]));
    EXPECT_GE(rect.bottom, int(hi[1]));
    // Holding the outline would also be true of a box that is far too large, so the width is
    // limited to under 100 pixels.
    EXPECT_LT(rect.right - rect.left, kStringsSize / 2);
    EXPECT_GT(rect.right, rect.left);

    // A click on the text selects it, a click beside it clears the selection.
    mInterface->CheckVisible(nullptr, &mView);
    const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    EXPECT_TRUE(mInterface->UserStringClicked(&mView, cx, cy));
    EXPECT_EQ(CGL_StringListInterface::SelectedUserString(), text);
    // The corner of the window is far from the centred text. The miss returns false and also takes
    // the selected bit from the text.
    EXPECT_FALSE(mInterface->UserStringClicked(&mView, 2, 2));
    EXPECT_FALSE(text->mState & CGL_TextString::kSelectedString);
    frame.release();
}

TEST_F(StringsGl, SwitchedOnLabelsAreDrawnOnTheGlobe)
{
    ASSERT_TRUE(mInterface->Init(&mView, ELANGUAGE_GERMAN));
    QOpenGLFramebufferObject frame(kStringsSize, kStringsSize, QOpenGLFramebufferObject::Depth);
    ASSERT_TRUE(frame.bind());
    LookAtTheGlobe(60); // the labels at latitude 50 are in sight
    // Without lighting, label colours do not depend on lights or normals, so a drawn label cannot
    // turn black and escape the count.
    glDisable(GL_LIGHTING);
    glClearColor(0, 0, 0, 1);
    // Clears, chooses the visible labels, draws them and counts the pixels that are not black.
    // CheckVisible has to precede drawing, or a category switched since the last call would not
    // show.
    auto litPixels = [&] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        mInterface->CheckVisible(nullptr, &mView);
        mInterface->DrawStringListLayout(&mView);
        const QImage image = frame.toImage();
        // In the sum below, + binds tighter than >, so each pixel adds 1 or 0 and not its
        // brightness.
        int lit = 0;
        for (int y = 0; y < kStringsSize; ++y)
            for (int x = 0; x < kStringsSize; ++x)
                lit += qRed(image.pixel(x, y)) + qGreen(image.pixel(x, y)) + qBlue(image.pixel(x, y)) > 0;
        return lit;
    };
    // The control case: with all labels off the frame stays black, so pixels counted later come
    // from the labels.
    EXPECT_EQ(litPixels(), 0);
    // The labels of the fixture stand at longitude 10 onwards, latitude 50.
    mInterface->SwitchLayoutKat(EStringKat(1), true);
    EXPECT_GT(litPixels(), 20);
    frame.release();
}
