// Reads arbitrary bytes as an exercise file of a map, as both games read it: as a
// drag-and-drop lesson (root "lesson") and as a place-finding game (root "geodart") on a map
// of 2000 x 1000 pixels; then every place of the game is guessed once and graded. Places are
// reached in name order, one a name.
#include "DragAndDrop.h"
#include "FuzzInputFile.h"
#include "GeoDart.h"
#include "GeoDartXmlParser.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

bool Finite(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

void CheckReader(const GeoDartXmlParser &reader)
{
    if (!Finite(reader.scaleFactor()))
        std::abort(); // a file without a usable reference size keeps a finite scale
    if (reader.getAllPointsCount() != reader.getRegisterCount() || reader.keywordsByIndex().size() < reader.getRegisterCount())
        std::abort();
    for (int i = 1; i < reader.getRegisterCount(); ++i)
        if (!(reader.getRegisterNodeInfoAt(i - 1).name < reader.getRegisterNodeInfoAt(i).name))
            std::abort(); // one place a name, in name order
    if (reader.getRegisterNodeInfoAt(reader.getRegisterCount()).id != -1)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzInputFile input("lesson");
    input.Write(data, size);
    const QString path = QString::fromLocal8Bit(input.Path());

    DragAndDrop lesson;
    lesson.readFile(path, 2000, 1000);
    CheckReader(lesson.reader());
    lesson.version();
    lesson.ebenenListe();

    GeoDart game;
    game.seedRandom(1);
    game.readFile(path, 2000, 1000);
    game.setOnePixelToMeter(5000.0f, 1.0f);
    game.start();
    for (int i = game.numberOfGeoPoints() - 1; i >= 0; --i) {
        const RegisterNodeInfo place = game.getGeoPoint(i);
        const int grade = game.compareGeoDartPosition(place.position + QPointF(3, 4), place.position);
        if (grade < 1 || grade > 6)
            std::abort();
        game.requestSolution();
        game.removeGeoPointAt(i);
    }
    if (game.numberOfGeoPoints() != 0)
        std::abort();
    game.getOriginalImageSize();
    return 0;
}
