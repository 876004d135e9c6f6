// Reads arbitrary bytes as a map's ".ini" description: the drawing size the scale bar
// and the page frames divide by, and the scale at a few picture-to-drawing ratios.
#include "FuzzInputFile.h"
#include "Map.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzInputFile input("mapini");
    input.Write(data, size);
    const QString path = QString::fromLocal8Bit(input.Path());
    const QSizeF drawing = Map::svgDim(path);
    for (const float ratio : { 1.0f, 0.5f, 4.0f, 0.0f }) {
        const QPair<float, int> scale = Map::massstab(path, ratio);
        (void)scale;
    }
    if (drawing.width() > 0 && drawing.height() > 0)
        Map::massstab(path, float(1024 / drawing.width()));
    return 0;
}
