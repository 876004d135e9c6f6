// Reads arbitrary bytes as a map's legend container, as the legend page does: the line file
// of the map's code, every line's entry and its picture, then the layout over the lists.
#include "FuzzGuiApplication.h"
#include "FuzzInputFile.h"
#include "Legende2.h"
#include "PsdLayerInfoQt.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureFuzzGuiApplication();
    static const FuzzInputFile input("legend");
    input.Write(data, size);
    Legende2 legend;
    // The seed is the legend of this sample map.
    if (!legend.getLegende(QString::fromLocal8Bit(input.Path()), QStringLiteral("570310_050_01_01")))
        return 0;
    for (Legende2::EntryList *list : {legend.legendList(), legend.bandList(), legend.graphicsList(),
                                      legend.combinedList(), legend.measuringList()}) {
        for (PsdLayerInfoQt *entry : *list)
            if (!entry)
                std::abort(); // the lists hold entries only
        legend.setLayoutProperty(list);
    }
    return 0;
}
