#pragma once

class QMutex;

// The one lock of the fly path: the tick advances the path only when it gets it at once.
QMutex &GlobalFlypathMutex();
