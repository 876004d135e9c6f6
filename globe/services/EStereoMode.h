#pragma once

// Stereo modes of the globe view: off, red/cyan, 120 Hz quad-buffered.
enum EStereoMode { ESTEREO_OFF = 0, ESTEREO_ANAGLYPH = 1, ESTEREO_120HZ = 6 };
