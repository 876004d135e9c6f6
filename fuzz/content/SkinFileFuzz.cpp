// Reads arbitrary bytes as a skin file: our walk over the section lengths of its head, then
// ImageMagick's reader, then every layer's name, place and pixels.
#include "FuzzInputFile.h"
#include "PsdFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzInputFile input("skin");
    input.Write(data, size);
    PsdFile skin;
    QString error;
    const PsdFile::Status status = skin.load(QString::fromLocal8Bit(input.Path()), &error);
    if (status != PsdFile::Loaded) {
        if (skin.layerCount() != 0 || error.isEmpty())
            std::abort(); // a failed load leaves no layers and says why
        return 0;
    }
    volatile unsigned sum = 0;
    for (int i = 0; i < skin.layerCount(); ++i) {
        skin.layerName(i);
        const QRect place = skin.layerRect(i);
        const uchar *pixels = skin.layerPixels(i);
        const long long bytes = 4LL * place.width() * place.height();
        if (pixels && bytes > 0)
            sum = sum + pixels[0] + pixels[bytes - 1]; // the whole layer is there
    }
    if (skin.layerPixels(skin.layerCount()) != nullptr)
        std::abort();
    return 0;
}
