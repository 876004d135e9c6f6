#pragma once

#include "MapCatalogue.h"

#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class MapInfoExt;

// A catalogue of hand-made entries whose files lie in a temporary folder, installed for
// the map records while it lives.
class TestCatalogue : public MapCatalogue
{
public:
    TestCatalogue();
    ~TestCatalogue() override;

    MapInfoExt *mapInfoExt(const QString &id) override;
    QString thumbnailFolder() const override;

    // A new entry with the paths a product gives its map files, in a folder of the
    // temporary folder named after the id.
    MapInfoExt *add(const QString &id);
    QString folder() const { return m_dir.path(); }
    // Writes `text` to `path` (UTF-8); false when that fails.
    static bool writeText(const QString &path, const QString &text);

private:
    QTemporaryDir m_dir;
    QMap<QString, MapInfoExt *> m_entries;
};
