#pragma once

// The process-wide Qt settings the atlas program makes before its application object
// exists: high-DPI scaling, one shared desktop OpenGL context for all map views, the
// fusion style and the pixmap cache the map pictures need.
void applyProgramSettings();
