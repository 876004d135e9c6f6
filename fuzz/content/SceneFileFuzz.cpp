// Reads arbitrary bytes as a scene file, as the scene pages list and open it: the details
// with the preview picture, the product and map ids, and the check of those ids before a
// scene is handed to the view control.
#include "FuzzGuiApplication.h"
#include "FuzzInputFile.h"
#include "Szene.h"
#include "SzenenContent.h"
#include "SzenenDetails.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureFuzzGuiApplication(); // the preview is a pixmap
    static const FuzzInputFile input("scene");
    input.Write(data, size);
    const QString path = QString::fromLocal8Bit(input.Path());
    Szene scene(nullptr, nullptr);
    const SzenenDetails *details = scene.details(path, Szene::WithPreview);
    if (details && details->sceneCount < 0)
        std::abort();
    SzenenContent content;
    scene.getSzenenContent(path, &content);
    QStringList ids;
    scene.getMapIds(path, &ids);
    scene.extractMapIds(path);
    return 0;
}
