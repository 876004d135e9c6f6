#pragma once

#include "EModifyMode.h"
#include "EToolMode.h"

#include <QIcon>
#include <QSize>

// The pictures on the tools dialog's buttons, drawn here so they follow the display scale:
// white strokes with a dark rim, readable on the program's blue buttons and on light ones.
namespace ToolPictograms {

constexpr QSize kStrokeSize(26, 16);
constexpr QSize kDrawModeSize(30, 24);
constexpr QSize kModifySize(22, 22);

// A horizontal stroke as thick as the line `width` draws.
QIcon StrokeWidth(float width);
// Freehand, line, polyline, filled freehand area or filled polygon; empty for other modes.
QIcon DrawMode(EToolMode mode);
// Turn left or right, larger or smaller; empty for the other kinds.
QIcon Modify(EModifyMode mode);

} // namespace ToolPictograms
