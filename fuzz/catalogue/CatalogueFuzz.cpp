// Reads arbitrary bytes as a product's catalogue through KartenParser into VLMapManager,
// as the running product does on its parser thread, and then asks the manager what the
// map browser and the search ask: every entry, its variants, pages and frames.
#include "KartenParser.h"
#include "MapInfoExt.h"
#include "ProduktFileStructure.h"
#include "VLMapManager.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

// The parse is protected: the manager hands it the bytes through the parser's thread.
class DirectParser : public KartenParser
{
public:
    using KartenParser::KartenParser;

    int run(const QByteArray &bytes)
    {
        QByteArray data = bytes;
        QByteArray hash;
        parse(&data, &hash, true, false);
        return resultCode();
    }
};

// The product's files lie in an empty folder: the parse looks for page frames and map
// files there and finds none.
struct Product
{
    Product()
    {
        if (!folder.isValid())
            std::abort();
        files.setAtlasId(QStringLiteral("570310"));
        files.setMaterialPath(folder.filePath(QStringLiteral("material")));
        files.init();
    }

    QTemporaryDir folder;
    ProduktFileStructure files;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_catalogue";
    static char *argv[] = { name, nullptr };
    static QCoreApplication application(argc, argv);
    static Product product;

    VLMapManager manager;
    manager.setProdukt(&product.files);
    QStringList categories;
    manager.setVzKeyFrom([&categories](const QString &category) {
        if (!categories.contains(category))
            categories << category;
        return int(categories.indexOf(category));
    });
    DirectParser parser(&manager);
    const int code = parser.run(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    if (code != 2 && code != 4)
        std::abort(); // a parse that ran to its end reports read or not a catalogue

    for (const QString &id : manager.allMapId()) {
        const MapInfoExt *entry = manager.getMapInfo(id);
        if (!entry)
            continue;
        manager.getStatus(id, MapKatalog);
        manager.titelFrom(id);
        manager.isMissing(id);
    }
    VLMapManager::sortAbbildung(manager.allMapId());
    return 0;
}
