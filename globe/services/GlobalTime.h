#pragma once

class QElapsedTimer;

// The program clock: started on the first call, which the start-up makes; requests are
// stamped with its elapsed milliseconds.
QElapsedTimer &GlobalTime();
