#pragma once

#include "CVector2.h"
#include "SG3DcomData.h"

#include <map>
#include <string>

// States of the whiteboard's control ring.
enum ESMARTFADE {
    ESMARTFADE_0 = 0,        // ring hidden, the small handle shown
    ESMARTFADE_1 = 1,        // ring shown, counting down; presses are taken
    ESMARTFADE_FADE_IN = 2,
    ESMARTFADE_FADE_OUT = 3,
    ESMARTFADE_WAIT = 4,
    ESMARTFADE_VOID = 5      // no next state
};

// What a press on the control ring does.
enum ESMARTCONTROLMODE { ESMARTCONTROLMODE_MOVE = 0, ESMARTCONTROLMODE_NONE = 1, ESMARTCONTROLMODE_COLOR = 2 };

// The state machine behind the large touch controls of an interactive whiteboard: the
// panel placed near the touch point, the movable control ring whose inner circle turns the
// globe, the zoom, tilt and rotation rings, and the colour ring. It owns no graphics; it
// drives the interface's named elements through the name-based facade, in interface pixels
// with the origin at the top left. A ring's centre is its position plus (80, 80).
class CG3D_Whiteboard
{
public:
    static constexpr int kHideCountdown = 250;
    static constexpr int kFadeOutTicks = 15;
    static constexpr int kRingCentre = 80;

    // Collects the command records of the ring's elements that the interface has.
    void InitSmartControlMap();
    // The press point; a new press starts without a drag position.
    void SetMouse(int x, int y);
    // A press: the ring takes it, else the interface tree. True when it was used.
    bool LeftButtonDown(SG3DcomData *data);
    bool LeftMouseClick(SG3DcomData *data);
    void LeftButtonUp();
    // A pointer move: drags the ring while dragging (true), else keeps the ring shown or,
    // during the fade-in, hides it when the pointer moved away.
    bool SmartBoardMouseMove(int x, int y);
    // Moves the ring and its handle by the pointer's movement since the last drag position;
    // 0 when it moved, else the (negative) missing drag position.
    int MoveSmartControl(int x, int y);

    // A press on the ring in its shown state: colour pick, or the inner circle.
    bool SmartBoardControlDown();
    bool SmartInterfaceInside(const char *name, float x, float y);
    // The press lies on the turning band of the control ring (64 to 100 px from its centre).
    bool SmartInnerCircleClicked();
    // Picks the frame's colour under the press on the colour ring (20 to 120 px from its
    // centre) and tints the colour sample with it.
    bool SmartColorSelect(float *colour);

    void SetModeRotate();
    void SetModeZoom();
    void SetModeKipp();
    void SetModeReset();
    // The turn since the last drag point around the rotation ring; the offset stays as the
    // caller set it within 10 px of the centre.
    void GetSmartRotateOffset(float *offset, int x, int y);

    // One tick of the fades; true when something changed.
    bool SmartBoardTimerAction();

    // Shows the panel near the touch point, once it was hidden.
    void TestShowDialog(const CVector2<int> &point);
    void ShowDialog(bool show);
    // Fades the ring out over 15 ticks.
    void Close();
    void ActivateMoveBox(bool on);
    void SetSmartboardTransp(float transparency);
    // The state as one trace line.
    void SmartDebug() const;

    // The angle of (x, y) around (cx, cy) in degrees, y pointing down: 90 to the right,
    // -90 to the left, near 0 below, near 180 above, and 0 straight above or below. False
    // within 10 px of the centre.
    static bool DragAngle(float x, float y, float cx, float cy, float *angle);
    // The centre of a named ring: its position plus (80, 80).
    static CVector2<int> RingCentre(const char *name);

    int mMouseDownX = 0;
    int mMouseDownY = 0;
    int mSmartTicks = 0;
    int mSmartHideCountdown = kHideCountdown;
    float mSmartInitAngle = 0.0f;
    int mSmartFadeInTicks = 50;
    int mSmartKnotMode = 2; // 1 zoom, 2 main, 3 rotate, 4 tilt
    float mSmartColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool mSmartDragging = false;
    bool mDialogShown = true;
    int mSmartControlMode = ESMARTCONTROLMODE_MOVE;
    ESMARTFADE mSmartFadeMode = ESMARTFADE_1;
    ESMARTFADE mSmartNextFadeMode = ESMARTFADE_VOID;
    std::map<std::string, SG3DcomData> mSmartControlMap;
    int mDragX = -1;
    int mDragY = 0;
    bool mMoveBoxActive = false;
};
