#pragma once

class CGL_ShaderLog;

namespace NMap3D {

// GL error reporting of the relief engine: errors are logged at named test points and
// never stop the engine.
namespace NGLerror {

// Logs every pending error as "after <where> glError: 0x<code> (<name>) "; true when
// there was at least one.
bool checkGlError(const char *where);
// The same with " Name=" and the given text instead of the error's name.
void checkGlError(const char *where, const char *name);
// Empties the queue without logging.
void clearGlError();
// Makes the GL 2.0 entry points callable (once, with a context current); false when they
// cannot be had.
bool InitEntryPoints();
// The shader builds' log: steps and failures go to the engine log, GL test points are
// checked as above.
CGL_ShaderLog &ShaderLog();

} // namespace NGLerror
} // namespace NMap3D
