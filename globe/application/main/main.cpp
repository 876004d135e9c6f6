// VelmoraRavaveOnline: the OpenGL globe program.
#include "GlobalErrorLog.h"
#include "GlobeMain.h"
#include "TraceHooks.h"

int main(int argc, char **argv)
{
    DebugFile0 = GlobalTraceFilePath();
    return GlobeMain(argc, argv);
}
