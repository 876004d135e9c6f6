// Painting of the main widget: the dispatch by application mode, the start screen and the
// run view with the normal globe pass and its layers.
#include "CQGL_VelmoraRavave.h"

#include "CG3D_Engine.h"
#include "CQGL_HRZ_Interface.h"
#include "CQGL_HRZ_NaviRavave.h"
#include "GlobalLineOffset.h"
#include "GlobalMetrics.h"
#include "GlobalStartState.h"
#include "RavaveViewFlags.h"
#include "RunViewRules.h"

#include <QFont>
#include <QGuiApplication>

#include <GL/glu.h>

namespace {
const char *const kEndQuestion = "Programm beenden? Nochmals schlie\xc3\x9f" "en beendet, Esc kehrt zur\xc3\xbc" "ck.";
} // namespace

void CQGL_VelmoraRavave::Draw()
{
    switch (mAppMode) {
    case EAPPMODE_STARTSCREEN:
        StartScreenFrame();
        break;
    case EAPPMODE_ENDDIALOG:
        // The end tableau is the control overlay's; until it draws one, the globe stays
        // behind the question in words.
        DrawRunView();
        DrawText2D(kEndQuestion, int(GlobalWindowWidth() * 0.5f - 300.0f * GlobalRetinaScaleFactor()),
                   int(GlobalWindowHeightValue() * 0.5f), 18);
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
    if (mGuiInterface)
        mGuiInterface->Resize(GlobalWindowWidthScaled(), GlobalWindowHeightScaled());
    if (mG3DEngine)
        mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true);
}

void CQGL_VelmoraRavave::DrawStartScreen()
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    StartProjectionView();
    glColor3f(1.0f, 1.0f, 1.0f);
    glLineWidth(1.0f);
    // The start picture and the version text are drawn by the control overlay once it
    // exists.
    mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true);
    // A server that holds the start (state below 0) says why under the version text.
    if (mG3DEngine->mOnline < 0)
        DrawText2D(mG3DEngine->mOnlineText, int(GlobalWindowWidth() * 0.5f - 320.0f * GlobalRetinaScaleFactor()),
                   int(GlobalWindowHeightValue() * 0.5f + 290.0f * GlobalRetinaScaleFactor()), 14);
}

void CQGL_VelmoraRavave::DrawRunView()
{
    if (!mG3DEngine)
        return;
    CG3D_Engine &engine = *mG3DEngine;
    const int stage = GlobalGetInitStage();
    if (stage == EINITSTAGE_INITIALISED || stage == EINITSTAGE_ERRORBOX) {
        // 1. The globe pass. The night view comes with its control; until then the normal
        // globe is drawn.
        if (mStereoMode == ESTEREO_OFF) {
            DrawRavaveNormal();
        } else if (mStereoMode >= 1 && mStereoMode <= 4) {
            setCursor(Qt::BlankCursor);
        } else if (mStereoMode == ESTEREO_120HZ) {
            // The quad-buffered pass cannot be had here; the pointer hides as in the mode.
            setCursor(Qt::BlankCursor);
        }
        // 2. - 3.
        engine.StartProjectionView();
        glLineWidth(1.0f);
        if (mTownsShown)
            engine.DrawTowns();
        // 4. - 5. Selections, crosses, symbols and the stereo bar come with their tools.
        // 6.
        if (!mNightView)
            engine.DrawGradnetzText();
        // 7.
        if (!(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier))
            SetArrowCursor();
        // 8.
        if (mOverlayVisible) {
            glLineWidth(1.0f);
            if (mStereoMode == ESTEREO_OFF)
                engine.DrawCenterCross();
            mGuiInterface->Draw();
            if (!mNightView && !mGuiInterface->GetSmartStatus() && mNaviRavave) {
                StartModelView(0.001f, 100.0f);
                glDisable(GL_FOG);
                const CVector3<double> angles(engine.mRotLati, engine.mRotLong, engine.mRotation);
                mNaviRavave->Draw(&angles);
                StartProjectionView();
                engine.DrawSmallFrame();
            }
        }
    }
    // 12. The on-screen message.
    if (mMessageCountdown > 0)
        DrawText2D(mMessageText.toStdString(), 8, 132, 14);
}

void CQGL_VelmoraRavave::DrawRavaveNormal()
{
    CG3D_Engine &engine = *mG3DEngine;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1.0f, 1.0f, 1.0f);
    engine.StartModelView();
    engine.StandardTransformation3D();
    engine.GetMatrices();
    glColor3f(1.0f, 1.0f, 1.0f);
    DrawRavaveExtraLayers();
    glDisable(GL_TEXTURE_2D);
}

void CQGL_VelmoraRavave::DrawRavaveExtraLayers()
{
    CG3D_Engine &engine = *mG3DEngine;
    // 1.
    glDisable(GL_CLIP_PLANE0);
    glReadBuffer(GL_BACK);
    // 2. The position under the pointer comes with the tile manager's cursor look-up.
    // 3. The web-map tile pass (with the sky around the globe).
    engine.DrawOsmTiles();
    // 4.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    engine.DrawTownPoints();
    // 5. No atlas map is active until the map-XML client exists.
    if (!mNightView) {
        engine.ActivateClippingPlane(true, true);
        glDisable(GL_DEPTH_TEST);
        // The layout labels are drawn here once the string lists exist.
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
    if (GlobalLineOffset() > 0.0) {
        glPolygonOffset(1.0f, -4.0f);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_DEPTH_TEST);
    }
    // 8. Tool lines and user texts come with the user content's drawing.
    // 9. The symbols likewise.
    glDisable(GL_POLYGON_OFFSET_LINE);
    glDisable(GL_DEPTH_TEST);
    engine.ActivateClippingPlane(false, false);
}

void CQGL_VelmoraRavave::DrawText2D(const char *text, int x, int y, int pixelSize, bool)
{
    if (!text || !*text)
        return;
    const float f = GlobalRetinaScaleFactor();
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(75);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, GlobalWindowWidth() * f, 0, GlobalWindowHeightValue() * f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    const QString string = QString::fromUtf8(text);
    qglColor(Qt::black);
    renderText(x + 1, y + 1, string, font);
    qglColor(Qt::white);
    renderText(x, y, string, font);
}

void CQGL_VelmoraRavave::DrawText2D(const std::string &text, int x, int y, int pixelSize, bool unused)
{
    DrawText2D(text.c_str(), x, y, pixelSize, unused);
}

void CQGL_VelmoraRavave::SetArrowCursor()
{
    if (mSmartGuiMode == 0 || mAppMode == EAPPMODE_EDITIONCHOICE)
        setCursor(Qt::ArrowCursor);
    else
        setCursor(Qt::BlankCursor);
}
