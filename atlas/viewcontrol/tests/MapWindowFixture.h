#pragma once

// What the view control's tests over real map views set up alike: the product's files,
// catalogue maps with flat-coloured pictures, the least main window shown with its map
// view, and a map shown in a view and drawn.

#include "ColourTileContainer.h"
#include "MapInfoExt.h"
#include "ProduktFileStructure.h"
#include "TestCatalogue.h"
#include "TestServices.h"
#include "VLMapManager.h"
#include "VLSkinManager.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "VLScene.h"
#include "WaitFor.h"

#include <QColor>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Test services that name what the test sets of the running product: its files and atlas
// id (each none until set).
class SceneServices : public TestServices
{
public:
    ProduktFileStructure *productFiles() override { return files; }
    QString productAtlasId() const override { return atlas; }
    ProduktFileStructure *files = nullptr;
    QString atlas;
};

// Atlas 570310 with its material folder and the settings file in `temp`.
inline void setUpProductFiles(TestServices &services, ProduktFileStructure &files, const QTemporaryDir &temp)
{
    services.setSettingFile(temp.filePath(QStringLiteral("settings.conf")));
    files.setAtlasId(QStringLiteral("570310"));
    files.setMaterialPath(temp.filePath(QStringLiteral("material")));
    files.init();
}

// The same, with the user's documents in `temp` too, for the tests that write scene files.
inline void setUpProductFilesAndDocuments(TestServices &services, ProduktFileStructure &files,
                                          const QTemporaryDir &temp)
{
    qputenv("VELMORA_DOCUMENTS_DIR", QFile::encodeName(temp.filePath(QStringLiteral("docs"))));
    setUpProductFiles(services, files, temp);
}

// An entry of the browser's catalogue, titled "Karte <page>" after the id's page number.
inline MapInfoExt *addTitledEntry(VLMapManager &maps, const QString &id)
{
    auto *entry = new MapInfoExt;
    entry->digiId = id;
    entry->titel = QStringLiteral("Karte ") + id.mid(7, 3);
    maps.tables().mapInfos.insert(id, entry);
    return entry;
}

// A catalogue entry whose scale bar says 10 km for 400 pixels at 1:`massstab`, with a
// picture container of `width` × `height` pixels in `levels` levels; `tile` gives each
// tile's colour from its level, column and row. Null when the container cannot be written.
inline MapInfoExt *addColourMap(TestCatalogue &catalogue, const QString &id, int width, int height, int levels,
                                const std::function<QColor(int, int, int)> &tile, int massstab = 250000)
{
    MapInfoExt *entry = catalogue.add(id);
    entry->scaleKm = 10;
    entry->scalePx = 400;
    entry->massstab = massstab;
    if (!ColourTileContainer::Write(entry->idxFile.toStdString(), width, height, Tile::CPictureContainer::TypeTga32,
                                    levels, true, tile))
        return nullptr;
    return entry;
}

// Every tile of one colour.
inline std::function<QColor(int, int, int)> flat(const QColor &colour)
{
    return [colour](int, int, int) { return colour; };
}

// The least main window at 900 × 600 with its map view, shown and exposed.
template <class Services>
void openMainWindow(std::unique_ptr<VLSkinManager> &window, Services &services)
{
    window = std::make_unique<VLSkinManager>(nullptr, nullptr);
    (void)services;
    window->resize(900, 600);
    window->mapView();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

// Shows the map in the view through the view control and waits until its scene has
// drawn it.
inline void showMap(VLViewControl &control, VLViewObject *view, const QString &mapId)
{
    control.changeMapView(view, mapId, true);
    ASSERT_TRUE(waitFor([view] { return !view->scene()->isNewView() && view->scene()->isInitialize(); }));
}
