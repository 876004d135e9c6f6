#pragma once

#include <QRect>
#include <QString>

// The globe's generated resource folder, written once by the sample generator into the build
// tree and shared by the tests of this folder (a lock keeps parallel tests from writing it
// twice). Empty when the generator failed.
QString SampleGlobeResources();
// Links the interface folders "Resource1x" and "Resource2x" of the generated resources into
// `resources` (replacing empty ones); false when there are none.
bool LinkSampleInterface(const QString &resources);
// A control's placement in window pixels (y downwards) after the last layout of the loaded
// interface, found by name; empty when there is no such control.
QRect Placement(const char *name);
