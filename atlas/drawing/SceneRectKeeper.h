#pragma once

#include <QPointF>
#include <QRectF>

// The scene rectangle grown so that it holds `p`: on each axis where p lies outside, the
// nearer edge moves out to it.
QRectF sceneRectHolding(const QRectF &rect, const QPointF &p);
