// VelmoraRavaveOnline: the OpenGL globe program.
#include "GlobalErrorLog.h"
#include "GlobalMemory.h"
#include "GlobeMain.h"
#include "TraceHooks.h"

int main(int argc, char **argv)
{
    // Both steps run before GlobeMain, so the trace path is set when it starts.
    GlobalKeepFreedMemory();
    DebugFile0 = GlobalTraceFilePath();
    return GlobeMain(argc, argv);
}
