// Reads arbitrary bytes as a map's layer description, as the layer page and the map
// renderer use it: every chapter, its pairing with labels, and the renderer records of
// the base set and of all chapters together.
#include "FuzzInputFile.h"
#include "LayerManager.h"

#include <QVector>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzInputFile input("layers");
    input.Write(data, size);
    // A manager answers a path it read before from memory: one manager per input.
    LayerManager layers;
    if (!layers.readLayerFile(QString::fromLocal8Bit(input.Path())))
        return 0;
    QVector<QString> chapters;
    for (int i = 0; i < layers.getLayerCount(); ++i) {
        const QString name = layers.getLayerNameAt(i);
        chapters << name;
        bool hasLabel = false;
        bool labelOnly = false;
        layers.hasTextLayer(name, &hasLabel, &labelOnly);
        layers.hasTextLayerFromCode(layers.getLayerCode(i), &hasLabel, &labelOnly);
    }
    layers.radioList();
    layers.exclusiveList();
    int count = -1;
    QVector<QString> codes;
    layers.getSilentSKvLayer(&count, &codes);
    if (layers.getSKvLayer(chapters, &count, &codes) && count < 0)
        std::abort(); // an array comes with its size
    return 0;
}
