#pragma once

#include <QString>

class MapInfoExt;

// What a map record asks of the running product: the catalogue entry of a map id and the
// folder of the map thumbnails. The catalogue lies below the product, so the product
// installs itself here when it starts and uninstalls itself when it ends; tests install
// their own.
class MapCatalogue
{
public:
    virtual ~MapCatalogue() = default;

    // The catalogue entry of `id`, whose suffix from the first "#" on is ignored; null
    // for an empty or unknown id. The entry stays owned by the catalogue.
    virtual MapInfoExt *mapInfoExt(const QString &id) = 0;
    // The product's folder of the map thumbnails "T_<id>.ialpha".
    virtual QString thumbnailFolder() const = 0;
    // The running product's atlas id; empty when the catalogue belongs to no product.
    virtual QString runningAtlasId() const { return QString(); }

    static MapCatalogue *instance() { return s_instance; }
    // The caller keeps ownership. Pass null to uninstall.
    static void install(MapCatalogue *catalogue) { s_instance = catalogue; }

private:
    static inline MapCatalogue *s_instance = nullptr;
};
