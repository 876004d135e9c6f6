// Reads arbitrary bytes as the interface description file of the in-view controls
// ("RavaveResource.r3d"), as the program loads it at start: the records, the nodes they make,
// the names resolved into links and the layout for a window. A faulty description ends the
// program with an error box; here both are recorded instead, and the tree must then be the
// one that stood before.
#include "CG3DGlobals.h"
#include "CG3DResChild.h"
#include "CG3DResourceList.h"
#include "FuzzFolder.h"
#include "GlobalBoxes.h"
#include "GlobalErrorLog.h"
#include "GlobalMetrics.h"

#include <QByteArray>
#include <QFile>

#include <cstdint>
#include <cstdlib>

namespace {

int gEnds = 0;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzFolder folder("fuzz-interface");
    static CG3DGlobals globals;
    static const bool set = [] {
        qputenv("VELMORA_GLOBE_LOG_DIR", QFile::encodeName(QString::fromStdString(folder.Path("log"))));
        globals.mWindowWidth = 1280;
        globals.mWindowHeight = 720;
        gGlobals = &globals;
        SetGlobalRetinaScaleFactor(1.0f);
        GlobalSetExitFunction([](int) { ++gEnds; });
        GlobalSetBoxRunner([](const SBoxRequest &) { return 0; });
        return true;
    }();
    (void)set;
    folder.Write("RavaveResource.r3d", data, size);

    CG3DResChild::ResetLastLaidOut();
    CG3DResourceList list;
    const int endsBefore = gEnds;
    const bool read = list.Read(folder.Path("RavaveResource.r3d"));
    if (read != (gEnds == endsBefore))
        std::abort(); // a refused description ends the program, a read one does not
    if (!read && (list.mRoot || !list.mNodes.empty()))
        std::abort(); // the tree before (none) stays
    if (read && !list.mRoot)
        std::abort();
    return 0;
}
