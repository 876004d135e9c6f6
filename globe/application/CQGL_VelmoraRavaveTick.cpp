// The 16 ms tick and the pointer input of the main widget, in the least form the globe
// needs to turn, zoom and choose its segments; the full tick and input handling replace it.
#include "CQGL_VelmoraRavave.h"

#include "CG3D_Engine.h"
#include "GlobalStartState.h"
#include "RavaveViewFlags.h"

#include <algorithm>

namespace {
// Degrees of turn per dragged pixel at the largest distance; closer views turn slower.
constexpr double kDragDegreesPerPixel = 0.3;
} // namespace

void CQGL_VelmoraRavave::SlotTimer50hz()
{
    if (!mG3DEngine)
        return;
    CG3D_Engine &engine = *mG3DEngine;
    if (mMessageCountdown > 0)
        --mMessageCountdown;
    bool repaint = mAppMode != EAPPMODE_RUN && mAppMode != EAPPMODE_EDITIONCHOICE;
    if (mRedrawCount > 0) {
        --mRedrawCount;
        repaint = true;
    }
    if (engine.mReloadCount > 0 && --engine.mReloadCount == 0) {
        engine.GetLevelParams();
        engine.ResetMouseWheel();
        engine.GetVisibleSegments3();
        if (engine.GetFlag(EG3D_FLAG_TILELAYER))
            GetNewOsmSegmentList();
        else
            engine.SetOsmLevelForView();
        repaint = true;
    }
    GetNextOsmSegment();
    if (engine.GetFlag(EG3D_FLAG_REDRAW) || engine.GetFlag(EG3D_FLAG_TILT)) {
        engine.TestFlags();
        engine.ClrFlag(EG3D_FLAG_REDRAW);
        engine.ClrFlag(EG3D_FLAG_TILT);
        repaint = true;
    }
    if (repaint)
        updateGL();
}

void CQGL_VelmoraRavave::LeftMouseButton(bool down)
{
    mDragging = down && mAppMode == EAPPMODE_RUN && mG3DEngine;
    mDragX = mMouseX;
    mDragY = mMouseY;
    if (!down && mG3DEngine) {
        // The end of navigating starts the segment countdown.
        mG3DEngine->SetReload(10);
        mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true);
    }
}

void CQGL_VelmoraRavave::MouseMove()
{
    if (!mDragging)
        return;
    CG3D_Engine &engine = *mG3DEngine;
    const double scale = kDragDegreesPerPixel * std::max(engine.mAbstandErde, 1.0) / CG3D_Engine::kMaxAbstand;
    engine.DrehRavave((mMouseX - mDragX) * scale, (mMouseY - mDragY) * scale, 0.0, false);
    mDragX = mMouseX;
    mDragY = mMouseY;
    engine.SetFlag(EG3D_FLAG_NAVIGATING, true);
    engine.SetFlag(EG3D_FLAG_REDRAW, true);
}

void CQGL_VelmoraRavave::MouseWheel(float delta)
{
    if (!mG3DEngine || mAppMode != EAPPMODE_RUN || delta == 0.0f)
        return;
    // Turning the wheel away from the user comes closer.
    mG3DEngine->MouseWheel(-delta, false);
    mG3DEngine->SetReload(10);
    mG3DEngine->SetFlag(EG3D_FLAG_NAVIGATING, true);
    mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true);
}

void CQGL_VelmoraRavave::RightMouseButton(bool) {}

void CQGL_VelmoraRavave::KeyPress(int key)
{
    // Escape answers the end question with "stay".
    if (key == Qt::Key_Escape && mAppMode == EAPPMODE_ENDDIALOG)
        FinishEndDialog();
}
