#pragma once

#include <QRect>

// Where the pictures of the globe's interface lie in their tableaux, in 1x pixels. The
// description cuts its images from these rectangles and the pictures are drawn into them, so
// both sides read the same numbers.
namespace GlobeInterfaceLayout {

constexpr int kTableauWidth = 1024;
constexpr int kTableauHeight = 512;

// "Tab1": the controls.
constexpr int kFace = 40;                 // main-face buttons, states in rows of kFace
constexpr int kRoundFace = 56;            // whiteboard buttons
constexpr QRect kRoundFaces(0, 120, 168, 56); // three states side by side
constexpr QRect kHell(168, 120, 56, 56);
constexpr QRect kPen(224, 120, 40, 40);
constexpr QRect kKnob(264, 120, 20, 20); // three states side by side
constexpr QRect kTranspKnob(324, 120, 24, 24);
constexpr QRect kKippMark(348, 120, 24, 24);
constexpr QRect kZoomMark(372, 120, 24, 24);
constexpr QRect kColourSwatch(396, 120, 24, 24);
constexpr QRect kKippTrack(420, 120, 120, 6);
constexpr QRect kTranspTrack(420, 130, 120, 6);
constexpr QRect kRing(560, 120, 100, 100);
constexpr QRect kRingGrip(660, 120, 100, 100); // left empty: the turning grip is invisible
constexpr QRect kZoomTrack(1000, 0, 6, 180);
constexpr QRect kLogo(640, 0, 120, 40); // three logos below each other
constexpr QRect kField(0, 240, 200, 28);
constexpr QRect kFieldCursor(204, 240, 2, 18);
constexpr QRect kStroke(0, 300, 28, 28); // four widths side by side, states below each other
// The cursors the main widget cuts out itself.
constexpr QRect kPenCursor(734, 284, 53, 38);
constexpr QRect kMeasureCursor(880, 275, 48, 46);
constexpr QRect kFlyPenCursor(960, 270, 53, 52);

// "TabFaecher": the whiteboard fan and the ring of its modes.
constexpr int kFan = 400;
constexpr QRect kFanRect(0, 0, kFan, kFan);
constexpr QRect kModeRing(512, 0, kFan, kFan);

// The start tableaux.
constexpr QRect kStartPicture(0, 0, 642, 482);
constexpr QRect kEmblem(668, 20, 182, 179);

// The end tableaux.
constexpr QRect kEndDialog(0, 0, 400, 180);
constexpr QRect kEndButton(0, 200, 100, 40); // three states below each other

// The symbols of the main-face buttons, one column of kFace each.
enum Symbol {
    SymbolMenu,
    SymbolTools,
    SymbolProfile,
    SymbolFlypath,
    SymbolAutoRotate,
    SymbolTraffic,
    SymbolMaterial,
    SymbolSchool,
    SymbolHelp,
    SymbolSearch,
    SymbolNorth,
    SymbolLevel,
    SymbolLeft,
    SymbolRight,
    SymbolUp,
    SymbolDown,
    SymbolCount
};

} // namespace GlobeInterfaceLayout
