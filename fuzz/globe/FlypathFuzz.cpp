// Reads arbitrary bytes as a fly-path file, as the drawing tool loads a local or server fly
// path: its vertices, height and tilt, then the spline the flight follows through them. A
// path that was read is written again and must read back with the same vertices.
#include "CGL_ToolDraw.h"
#include "CSplineCatmullRom3D.h"
#include "FuzzFolder.h"
#include "SFlyParams.h"
#include "SRavaveParams.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzFolder folder("fuzz-flypath");
    folder.Write("flypath.xml", data, size);
    CGL_ToolDraw tool;
    SFlyParams fly;
    if (!tool.LoadXml(folder.Path("flypath.xml"), &fly))
        return 0;
    if (tool.mPolygonList.size() != 1)
        std::abort(); // the file's path replaces what the tool held
    const size_t vertices = tool.mPolygonList.front()->mVertices.size();

    for (const bool closed : {false, true}) {
        CSplineCatmullRom3D<double> spline;
        if (!tool.GetSpline(&spline, closed))
            std::abort();
        spline.Prepare();
        double x = 0, y = 0, z = 0;
        for (const double fraction : {0.0, 0.25, 0.5, 1.0})
            spline.GetPoint(fraction, &x, &y, &z);
    }

    SRavaveParams view;
    view.mTilt = fly.mTilt;
    view.mAbstandErde = fly.mAltitude;
    if (vertices == 0 || !tool.SaveXml(folder.Path("again.xml").c_str(), "again", &view))
        return 0;
    CGL_ToolDraw back;
    SFlyParams flyBack;
    if (!back.LoadXml(folder.Path("again.xml"), &flyBack) || back.mPolygonList.size() != 1
        || back.mPolygonList.front()->mVertices.size() != vertices)
        std::abort();
    return 0;
}
