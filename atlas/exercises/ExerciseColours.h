#pragma once

#include <QColor>

// The result colours nodes, drop targets, anchor points and leader lines share.
namespace ExerciseColour {
inline QColor right() { return QColor(5, 255, 1, 255); }
inline QColor wrong() { return QColor(254, 0, 0, 255); }
// The background of a node's label before it is judged.
inline QColor neutral() { return QColor(233, 233, 233, 255); }
}
