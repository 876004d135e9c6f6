// Painting of the main widget: the dispatch by application mode, the start screen and the
// run view with the normal globe pass and its layers.
#include "CQGL_VelmoraRavave.h"

#include "CG3D_Engine.h"
#include "CQGL_HRZ_Interface.h"
#include "CQGL_HRZ_NaviRavave.h"
#include "CQGL_HRZ_MapsXml.h"
#include "CQtFlypathDialog.h"
#include "GlobalIdentity.h"
#include "GlobalLineOffset.h"
#include "GlobalMetrics.h"
#include "GlobalStartState.h"
#include "RavaveViewFlags.h"
#include "RunViewRules.h"
#include "CG3DResHelper.h"
#include "CG3D_OsmTiles.h"
#include "COsmApi.h"
#include "CSegment.h"
#include "CStr.h"
#include "TraceHooks.h"

#include <QWindow>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

#include <GL/glu.h>

#include <algorithm>

namespace {

// The bold font of the texts drawn over the globe.
QFont OverlayFont(int pixelSize)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(75);
    return font;
}

} // namespace

// Picks the painting routine for the current application mode. The edition choice and the mode
// selection paint the same view as the running program; a mode without a case paints nothing at
// all.
void CQGL_VelmoraRavave::Draw()
{
    switch (mAppMode) {
    case EAPPMODE_STARTSCREEN:
        StartScreenFrame();
        break;
    case EAPPMODE_ENDDIALOG:
        DrawEndDialog();
        break;
    case EAPPMODE_RUN:
    case EAPPMODE_EDITIONCHOICE:
    case EAPPMODE_MODESELECT:
        DrawRunView();
        break;
    default:
        break;
    }
}

void CQGL_VelmoraRavave::Resize()
{
    // The interface and the engine may not exist yet when the first resize arrives, so each is
    // tested on its own. The engine is merely flagged, and the painting itself happens in a later
    // frame.
    if (mGuiInterface)
        mGuiInterface->Resize(GlobalWindowWidthScaled(), GlobalWindowHeightScaled());
    if (mG3DEngine)
        mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true);
}

// Paints the start picture with the version text over it. It sets every state it depends on
// itself, because an earlier frame may have left depth test, lighting or blending switched on. The
// engine must already exist here.
void CQGL_VelmoraRavave::DrawStartScreen()
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    StartProjectionView();
    glColor3f(1.0f, 1.0f, 1.0f);
    glLineWidth(1.0f);
    const float width = GlobalWindowWidth();
    const float height = GlobalWindowHeightValue();
    const float f = GlobalRetinaScaleFactor();
    // Without an interface, or before cutout 3 has a texture, the picture is skipped and only the
    // texts appear.
    if (mGuiInterface && mGuiInterface->Cutout(3)->texture.mTexId)
        mGuiInterface->DrawRefRectCenter(0.0f, 0.0f, width, height, 3, 0.0f, 0.0f);
    mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor3f(1.0f, 1.0f, 1.0f);
    // The texts are placed relative to the window centre, so they keep their place on the centred
    // picture at any window size. With a width of 1280, a height of 800 and a factor of 1, they
    // start at x = 320 and y = 136; the hold text goes 16 units below, at 120.
    const int x = int(width * 0.5f - 320.0f * f);
    const int y = int(height * 0.5f - 264.0f * f);
    DrawInterfaceString(StartScreenVersionText().c_str(), x, y);
    const std::string hold = SplashHoldText();
    if (!hold.empty())
        DrawInterfaceString(hold.c_str(), x, int(y - 16.0f * f));
    // Remembers the hold text this frame painted, the empty one included.
    mSplashShownText = hold;
    glDisable(GL_BLEND);
}

// Draws one line in an interface font, always in opaque white whatever colour was current.
// Texturing is off again on return, but blending stays on, so callers that need it off must
// disable it after their last string.
void CQGL_VelmoraRavave::DrawInterfaceString(const char *text, int x, int y, bool large)
{
    // The interface's fonts draw their glyphs only; texturing and blending are the caller's.
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    if (large)
        CG3DResHelper::DrawString10(text, x, y);
    else
        CG3DResHelper::DrawString(text, x, y);
    glDisable(GL_TEXTURE_2D);
}

std::string CQGL_VelmoraRavave::StartScreenVersionText()
{
    // Wrapping the first constant in std::string makes the plus signs join text. The "s" directly
    // behind the version marks the stick version, and a blank separates the system version.
    return std::string(GLOBAL_APP_VERSION) + (GlobalStickVersion ? "s" : "") + " " + GLOBAL_OS_VERSION;
}

// Clears the colour buffer to black, so nothing of the globe remains behind the dialog, and leaves
// the dialog's own painting to the interface.
void CQGL_VelmoraRavave::DrawEndDialog()
{
    StartProjectionView();
    glDisable(GL_BLEND);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    StartProjectionView();
    glColor3f(1.0f, 1.0f, 1.0f);
    glLineWidth(1.0f);
    if (mGuiInterface)
        mGuiInterface->Draw();
}

bool CQGL_VelmoraRavave::AtlasMapActive() const
{
    return mMapsXml && mMapsXml->mBusy;
}

// Paints a whole frame back to front: globe, flat overlays, panel, then texts. The globe and its
// overlays need an initialised program or an open error box, whereas steps 10 to 13 run at every
// stage. Several steps replace the projection, which is why StartProjectionView is called again
// and again; a new step must not rely on the one left by its predecessor.
void CQGL_VelmoraRavave::DrawRunView()
{
    if (!mG3DEngine)
        return;
    CG3D_Engine &engine = *mG3DEngine;
    const int stage = GlobalGetInitStage();
    const bool atlasMap = AtlasMapActive();
    if (stage == EINITSTAGE_INITIALISED || stage == EINITSTAGE_ERRORBOX) {
        // 1. The globe pass.
        if (mNightView) {
            // The night view is tested first and so wins over any stereo mode. Its atlas map is
            // drawn here because this branch does not go through DrawRavaveExtraLayers.
            glEnable(GL_TEXTURE_2D);
            DrawRavaveNight();
            if (atlasMap) {
                engine.ActivateClippingPlane(true, false);
                engine.DrawDocumentMaps();
                // Clipping ends with the map; otherwise it would also cut the flat overlays that
                // follow.
                engine.ActivateClippingPlane(false, false);
            }
            glDisable(GL_TEXTURE_2D);
        } else if (mStereoMode == ESTEREO_OFF) {
            DrawRavaveNormal();
        } else if (mStereoMode == ESTEREO_ANAGLYPH) {
            setCursor(Qt::BlankCursor);
            DrawRavaveAnaglyph();
        } else if (mStereoMode >= 2 && mStereoMode <= 4) {
            // Stereo kinds of other displays: the pointer hides and the globe waits for them.
            setCursor(Qt::BlankCursor);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (mStereoMode == ESTEREO_120HZ) {
            setCursor(Qt::BlankCursor);
            DrawRavaveStereo120Hz();
        }
        // 2. - 3. Over the whole window, the panel strip included.
        StartProjectionView();
        glLineWidth(1.0f);
        // The degree labels go under the town names: drawn over a name, a grey "15°" across
        // its letters cut them ("Berlin" read "Beriin").
        if (!atlasMap && !mNightView)
            engine.DrawGradnetzText();
        if (mTownsShown && !atlasMap)
            engine.DrawTowns();
        // 4. - 5.
        engine.DrawSelectedPolys();
        engine.DrawBlueCrosses();
        // This is the flat pass of the symbols. The pass with true runs inside the globe view, at
        // the end of DrawRavaveExtraLayers.
        DrawSymbols(false);
        if (mStereoMode != ESTEREO_OFF)
            DrawStereoInfoRect();
        // 7. The cursor follows the drawing tool.
        const int penMode = mGuiInterface ? mGuiInterface->GetPenMode() : 0;
        if (penMode == 1 || penMode == 2) {
            // While a flight path runs, the pointer is left as it is. Otherwise an open flight
            // path dialog selects cursor picture 4, and plain drawing picture 1.
            if (!mFlyPathRunning)
                DrawToolCursor(mFlypathDialog && mFlypathDialog->isVisible() ? 4 : 1);
        } else if (penMode == 3) {
            DrawToolCursor(2);
        } else if (!(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier)) {
            // Reached in the other pen modes and without an interface, where the mode counts as 0.
            // Holding Shift skips it, so the pointer keeps its present shape.
            SetArrowCursor();
        }
        // 8.
        if (mOverlayVisible) {
            glLineWidth(1.0f);
            if (mStereoMode == ESTEREO_OFF)
                engine.DrawCenterCross();
            StartProjectionView();
            // A visible overlay presupposes the interface: unlike the pen mode above, this call
            // has no null test.
            mGuiInterface->Draw();
            if (!mNightView && !mGuiInterface->GetSmartStatus() && mNaviRavave) {
                // The small globe needs a perspective view of its own. The flat projection has to
                // come back before its frame is drawn, since the frame is laid out in window
                // coordinates.
                StartModelView(0.001f, 100.0f);
                glDisable(GL_FOG);
                const CVector3<double> angles(engine.mRotLati, engine.mRotLong, engine.mRotation);
                mNaviRavave->Draw(&angles);
                StartProjectionView();
                engine.DrawSmallFrame();
            }
        }
        // 9.
        if (penMode == 3)
            DrawMessText();
    }
    // 10.
    StartProjectionView();
    DrawInsideStrings();
    if (mNightView) {
        StartProjectionView();
        DrawNightModeText();
    }
    // 11.
    DrawTileTexts();
    // 12. The on-screen message.
    if (mMessageCountdown > 0)
        DrawText2D(mMessageText.toStdString(), 8, 132, 14);
    // 13.
    if (mSmartGuiMode)
        DrawTextHoehe();
}

void CQGL_VelmoraRavave::DrawTextHoehe()
{
    if (!mGuiInterface)
        return;
    std::string longitude;
    std::string latitude;
    mGuiInterface->GetLongLatiStrings(&longitude, &latitude);
    const int width = int(GlobalWindowWidth());
    const int y = int(GlobalWindowHeightValue()) - 24;
    // The panel texts are Latin-1 (the degree sign); Qt's text wants UTF-8.
    DrawText2D(QString::fromLatin1((longitude + "  " + latitude).c_str()).toStdString(), width - 480, y, 14);
    const std::string height = std::string(CStr::t(135)) + ":" + mGuiInterface->GetHoeheText();
    // The place is made for the German word; a longer one ("Height") ends inside the window.
    const int heightWidth = QFontMetrics(OverlayFont(14)).horizontalAdvance(QString::fromUtf8(height.c_str()));
    // The smaller value wins. In a window 1000 wide, a text of 100 starts at min(880, 892) = 880,
    // the usual place; one of 150 starts at min(880, 842) = 842 and ends at 992, leaving 8 free.
    // The width is measured with the same font that DrawText2D uses.
    DrawText2D(height, std::min(width - 120, width - 8 - heightWidth), y, 14);
}

// Draws the tool's picture at the pointer, beside the normal arrow. Over the panel strip only the
// arrow is shown, and in the smart mode nothing is changed.
void CQGL_VelmoraRavave::DrawToolCursor(int kind)
{
    if (mSmartGuiMode)
        return;
    if (mMouseY < int(GlobalPanelHeight())) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    setCursor(Qt::ArrowCursor);
    int x = 0;
    int y = 0;
    // Window coordinates of the mouse must be converted before they can serve as a drawing
    // position.
    CG3D_Engine::MouseCoordinatesToOpenGL(mMouseX, mMouseY, &x, &y);
    StartProjectionView();
    mGuiInterface->DrawRefRect(float(x), float(y), kind);
    // The picture is part of the painted frame, so it can follow the mouse only if another frame
    // is asked for.
    mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true);
}

void CQGL_VelmoraRavave::DrawRavaveNormal()
{
    CG3D_Engine &engine = *mG3DEngine;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1.0f, 1.0f, 1.0f);
    engine.StartModelView();
    engine.StandardTransformation3D();
    // The matrices are fetched once the view is complete and before the layers, because the cursor
    // lookup in DrawRavaveExtraLayers works on this view.
    engine.GetMatrices();
    glColor3f(1.0f, 1.0f, 1.0f);
    DrawRavaveExtraLayers();
    glDisable(GL_TEXTURE_2D);
}

// Sets up the same view as DrawRavaveNormal without clearing or painting, for a cursor lookup
// outside a frame.
void CQGL_VelmoraRavave::DrawRavaveGetCursorSegment()
{
    mG3DEngine->StartModelView();
    mG3DEngine->StandardTransformation3D();
    mG3DEngine->GetMatrices();
}

// Draws the layers over the globe for the normal view and for each eye of the anaglyph. The caller
// must have set the view and fetched its matrices. The order decides what covers what: tiles, town
// points, atlas map or graticule, tool lines and user texts, and the symbols on top.
void CQGL_VelmoraRavave::DrawRavaveExtraLayers()
{
    CG3D_Engine &engine = *mG3DEngine;
    // 1.
    glDisable(GL_CLIP_PLANE0);
    glReadBuffer(GL_BACK);
    // 2.
    if ((QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) || !mGuiInterface ||
        mGuiInterface->GetToolMode() != 7)
        UpdateCursorPosition();
    // 3. The web-map tile pass (with the sky around the globe).
    engine.DrawOsmTiles();
    // 4.
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets points through that lie at exactly the depth of the surface; a strict
    // comparison would drop them.
    glDepthFunc(GL_LEQUAL);
    engine.DrawTownPoints();
    // 5.
    if (AtlasMapActive()) {
        // An active atlas map takes the place of the layout lines and the graticule, which are
        // drawn only without it.
        engine.ActivateClippingPlane(true, false);
        engine.DrawDocumentMaps();
    } else if (!mNightView) {
        engine.ActivateClippingPlane(true, true);
        // The layout lines ignore depth. The graticule follows the same way unless the rule for
        // the current level turns the test back on.
        glDisable(GL_DEPTH_TEST);
        engine.DrawStringListLayout();
        glDisable(GL_POLYGON_OFFSET_LINE);
        if (RunViewRules::GraticuleDepthTest(engine.mLevel)) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
        }
        engine.DrawGradnetz();
    }
    // 6.
    engine.ActivateClippingPlane(true, true);
    // 7.
    SetGlobalLineOffset(RunViewRules::LineOffset(engine.mTilt, engine.mAbstandErde));
    // With an offset the fills are tested against the globe but moved towards the viewer: the
    // units of -4 bring a polygon facing the camera slightly forward, so it does not flicker
    // against the surface. Without an offset the depth test is off and drawing order alone
    // decides.
    if (GlobalLineOffset() > 0.0) {
        glPolygonOffset(1.0f, -4.0f);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_DEPTH_TEST);
    }
    // 8.
    engine.DrawToolLines();
    engine.DrawStringListUser();
    // 9.
    glDisable(GL_POLYGON_OFFSET_LINE);
    // Symbols must not sink into the terrain or the tool lines, hence no depth test for them.
    glDisable(GL_DEPTH_TEST);
    DrawSymbols(true);
    // Leaves no clipping plane active for the flat drawing after the globe pass.
    engine.ActivateClippingPlane(false, false);
}

// Draws UTF-8 text in the overlay font; a null or empty text changes no state. Otherwise
// projection and model view are replaced and not restored, so the caller must set up its own view
// again before drawing further.
void CQGL_VelmoraRavave::DrawText2D(const char *text, int x, int y, int pixelSize, bool)
{
    if (!text || !*text)
        return;
    const float f = GlobalRetinaScaleFactor();
    const QFont font = OverlayFont(pixelSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, GlobalWindowWidth() * f, 0, GlobalWindowHeightValue() * f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    mTextSprites.Draw(QString::fromUtf8(text), font, x, y, size(), devicePixelRatioF());
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void CQGL_VelmoraRavave::DrawText2D(const std::string &text, int x, int y, int pixelSize, bool unused)
{
    DrawText2D(text.c_str(), x, y, pixelSize, unused);
}

void CQGL_VelmoraRavave::SetArrowCursor()
{
    // The whiteboard hides the pointer unless the menu's pointer option asks for it.
    if (mSmartGuiMode == 0 || GlobalShowCursorWhiteboard || mAppMode == EAPPMODE_EDITIONCHOICE)
        setCursor(Qt::ArrowCursor);
    else
        setCursor(Qt::BlankCursor);
}

// The reference leads to one value shared by the whole program, so a caller switches the info line
// by assigning to the result. It starts switched off.
bool &CQGL_VelmoraRavave::GlobalShowTileInfo2()
{
    static bool show = false;
    return show;
}

void CQGL_VelmoraRavave::DrawMessText()
{
    CG3D_Engine &engine = *mG3DEngine;
    // A length needs two points; with fewer, not even the background box appears.
    if (engine.MessPunkte() < 2)
        return;
    engine.StartProjectionView();
    double lengths[3] = {0.0, 0.0, 0.0};
    engine.GetMeasureLengths(&lengths[0], &lengths[1], &lengths[2]);
    const float f = GlobalRetinaScaleFactor();
    const int x = int(f * float(mMouseX - 147));
    // Mouse rows count from the top, OpenGL rows from the bottom. With a height of 900, a factor
    // of 1 and the mouse at (500, 100), the text stands at x = 353 and y = 798, and the box
    // reaches from 345 to 473 and from 770 to 818.
    const int y = int(GlobalWindowHeightValue() - f * float(mMouseY + 2));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.0f, 0.0f, 0.0f, 0.5f);
    glRectf(x - 8.0f * f, y - 28.0f * f, x + 120.0f * f, y + 20.0f * f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    const std::vector<std::string> lines = RunViewRules::MeasureLines(
        lengths, engine.GetFlag(EG3D_FLAG_MEILEN), engine.GetFlag(EG3D_FLAG_ORTHODROM),
        engine.GetFlag(EG3D_FLAG_LOXODROM), CStr::t(0), CStr::t(1), CStr::t(2));
    // The first line, the great circle below it, the rhumb line lowest.
    float lineY = y - 2.0f * f;
    for (const std::string &line : lines) {
        DrawInterfaceString(line.c_str(), x, int(lineY));
        // Following the same example, three lines lie at 796, 784 and 772, still above the box's
        // lower edge of 770.
        lineY -= 12.0f * f;
    }
    // Needed because DrawInterfaceString leaves blending on.
    glDisable(GL_BLEND);
}

// Shows the eye distance as a bar in a frame of 200 by 50, for as long as the message countdown
// runs.
void CQGL_VelmoraRavave::DrawStereoInfoRect()
{
    if (mMessageCountdown <= 0)
        return;
    StartProjectionView();
    // The shift by 25 applies to the bar, frame and mark alone; the matching pop takes it back.
    glPushMatrix();
    glTranslatef(25.0f, 25.0f, 0.0f);
    glColor3f(0.1f, 0.1f, 1.0f);
    glRectf(2.0f, 2.0f, RunViewRules::StereoBarRight(mEyeDistance), 48.0f);
    glColor3f(0.0f, 0.0f, 1.0f);
    glBegin(GL_LINE_LOOP);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(200.0f, 0.0f);
    glVertex2f(200.0f, 50.0f);
    glVertex2f(0.0f, 50.0f);
    glEnd();
    // Where the default eye distance lies.
    const float standard = RunViewRules::StereoBarRight(20.0f);
    glColor3f(1.0f, 0.0f, 0.0f);
    glBegin(GL_LINES);
    glVertex2f(standard, 0.0f);
    glVertex2f(standard, 50.0f);
    glEnd();
    glPopMatrix();
    glColor3f(1.0f, 1.0f, 1.0f);
}

void CQGL_VelmoraRavave::DrawRavaveStereo120Hz()
{
    CG3D_Engine &engine = *mG3DEngine;
    glColor3f(1.0f, 1.0f, 1.0f);
    const RunViewRules::SEyeOffsets eye = RunViewRules::StereoEyeOffsets(mEyeDistance, engine.mAbstandErde);
    engine.SaveCamera();
    // The pair stands centred on the saved camera: one eye at -d, the other at +d.
    engine.AddCameraPos(-3.0 * eye.d, 0.0, 0.0);
    engine.AddCameraVis(-3.0 * eye.v, 0.0, 0.0);
    // The swap changes which buffer is filled first, while the camera steps stay the same.
    const GLenum buffers[2] = {GLenum(mStereoSwap ? GL_BACK_LEFT : GL_BACK_RIGHT),
                               GLenum(mStereoSwap ? GL_BACK_RIGHT : GL_BACK_LEFT)};
    for (GLenum buffer : buffers) {
        glDrawBuffer(buffer);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        StartModelView(0.001f, 100.0f);
        engine.StandardTransformation3D();
        engine.AddCameraPos(2.0 * eye.d, 0.0, 0.0);
        engine.AddCameraVis(2.0 * eye.v, 0.0, 0.0);
        engine.GetMatrices();
        if (AtlasMapActive())
            engine.DrawDocumentMaps();
    }
    engine.RestoreCamera();
    // GL_BACK addresses both back buffers of a stereo context, so the overlays drawn afterwards
    // reach both eyes.
    glDrawBuffer(GL_BACK);
}

void CQGL_VelmoraRavave::DrawRavaveAnaglyph()
{
    CG3D_Engine &engine = *mG3DEngine;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const RunViewRules::SEyeOffsets eye = RunViewRules::StereoEyeOffsets(mEyeDistance, engine.mAbstandErde);
    engine.SaveCamera();
    for (int side : {-1, 1}) {
        // The left eye sees red, the right one green and blue; the swap exchanges them.
        const bool red = (side < 0) != mStereoSwap;
        // Without the swap, side -1 gives red = true and writes red only, and side 1 writes green
        // and blue. With the swap it is the other way round. Depth is written in both cases.
        glColorMask(red, !red, !red, GL_TRUE);
        // The second eye must not be tested against the depths of the first. The colour buffer is
        // not cleared here, since both pictures add up in it.
        glClear(GL_DEPTH_BUFFER_BIT);
        // Each eye starts again from the saved camera; without this the second offset would be
        // added to the first, giving 0 instead of +d.
        engine.RestoreCamera();
        engine.AddCameraPos(side * eye.d, 0.0, 0.0);
        engine.AddCameraVis(side * eye.v, 0.0, 0.0);
        glColor3f(1.0f, 1.0f, 1.0f);
        engine.StartModelView();
        engine.StandardTransformation3D();
        engine.GetMatrices();
        DrawRavaveExtraLayers();
    }
    engine.RestoreCamera();
    // With a mask left on, the overlays and the next clear would miss colour channels.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_TEXTURE_2D);
}

// Writes the optional tile info line and, on the satellite landscape by day, the attribution of
// the map areas around the centre of the view.
void CQGL_VelmoraRavave::DrawTileTexts()
{
    if (!GlobalUseOsm || !mG3DEngine)
        return;
    CG3D_Engine &engine = *mG3DEngine;
    const int level = GetOsmLevel();
    const double lon = engine.mFrontLong;
    const double lat = engine.mFrontLati;
    int x = 0;
    int y = 0;
    // Fills x and y with the tile under the view's centre at this level.
    COsmApi::LongLatiToTileNumber(lon, lat, level, x, y);
    if (GlobalShowTileInfo2()) {
        std::stringstream info;
        info << "Level=" << engine.mLevel << " " << level << "_" << x << "_" << y << " "
             << " L=" << engine.mLandscape << " OSM=" << engine.mOsmServerKind << " Tile:" << CG3D_OsmTileQueue::GlobalTileInfoString()
             << " Aster:" << COsmApi::GetAsterGDEMFilenameFromLongLati(lon, lat);
        DrawText2D(info.str(), 8, 80, 14);
    }
    if (engine.mLandscape != ELANDSCAPE_SATELLITE || mNightView)
        return;
    const float f = GlobalRetinaScaleFactor();
    const float offset = mSmartGuiMode ? 64.0f * f : 0.0f;
    std::vector<std::string> areas;
    engine.GetHeremapsAreas(level, lon, lat, areas);
    const std::vector<RunViewRules::SAttributionLine> lines =
        RunViewRules::AttributionLines(areas, engine.ShowOsmCopyright(), offset, f);
    // The lines are laid out before anything is drawn because the logo's place depends on where
    // their text ends. The width function passed in belongs to the font that DrawInterfaceString
    // uses.
    engine.DrawHereLogo(offset, RunViewRules::AttributionTextEnd(lines, f, &CG3DResHelper::StringWidth));
    StartProjectionView();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor3f(1.0f, 1.0f, 1.0f);
    for (const RunViewRules::SAttributionLine &line : lines)
        DrawInterfaceString(line.text.c_str(), int(line.x), int(line.y));
    glDisable(GL_BLEND);
}

void CQGL_VelmoraRavave::SlotStereoSidesToggled(bool swap)
{
    mStereoSwap = swap;
    updateGL();
}

void CQGL_VelmoraRavave::SlotStereoAugenabstand(int distance)
{
    mEyeDistance = float(distance);
    updateGL();
}

void CQGL_VelmoraRavave::SlotSetFocus()
{
    GlobalDebug("XXXX SlotSetFocus!", 0);
    // Only the minimised and active bits are touched: both are cleared and active is set again, so
    // a maximised or full-screen window comes back as such.
    setWindowState((windowState() & ~(Qt::WindowMinimized | Qt::WindowActive)) | Qt::WindowActive);
    activateWindow();
}

void CQGL_VelmoraRavave::SlotSwitchAutoRotate()
{
    // Any mode other than 0 switches to 0, and the button is then set to match.
    mAutoRotateMode = mAutoRotateMode == 0 ? 1 : 0;
    CG3DResHelper::SetButton("AutoRotateBt", mAutoRotateMode != 0);
}

// Finds the globe position under the mouse using the engine's current view. On a miss
// mLongLatiValid becomes false, but mCursorPos keeps the last position found, so readers must
// check the flag.
bool CQGL_VelmoraRavave::LookUpCursorPosition()
{
    if (!mCursorSegment)
        mCursorSegment = std::make_unique<CSegment>();
    int x = 0;
    int y = 0;
    CG3D_Engine::MouseCoordinatesToOpenGL(mMouseX, mMouseY, &x, &y);
    double lon = 0.0;
    double lat = 0.0;
    short height = 0;
    mLongLatiValid = mG3DEngine->GetCursorSegmentOsm(x, y, mCursorSegment.get(), &lon, &lat, &height);
    if (mLongLatiValid)
        mCursorPos = SCursorPos{lon, lat, double(height)};
    return mLongLatiValid;
}

void CQGL_VelmoraRavave::UpdateCursorPosition()
{
    if (!LookUpCursorPosition())
        return;
    // After a break the previous position is set to the present one, so a movement measured
    // between the two starts at zero rather than with a jump.
    if (mPrevCursorStale) {
        mPrevCursorPos = mCursorPos;
        mPrevCursorStale = false;
    }
    // Pen mode 1 passes on the position at every update, a pending vertex just once. If the lookup
    // fails, the early return above keeps the request pending for a later frame.
    if ((mGuiInterface && mGuiInterface->GetPenMode() == 1) || mPenVertexPending) {
        mG3DEngine->ToolPenSetVertex(mCursorPos.mLongitude, mCursorPos.mLatitude, mCursorPos.mHeight);
        mPenVertexPending = false;
    }
}
