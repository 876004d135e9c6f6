#pragma once

#include "GeoDartXmlParser.h"

#include <memory>

// The lesson of one category in the drag-and-drop exercise: its file, read for the map
// size, and the entries not yet taken as tasks.
class DragAndDrop
{
public:
    DragAndDrop();
    ~DragAndDrop();

    // An empty name leaves the lesson unloaded. A missing or malformed file keeps the
    // entries read before.
    void readFile(const QString &fileName, int mapWidth, int mapHeight);
    bool isLoaded() const { return loaded; }

    int getNumberOfPoints() const { return parser->getGeoPointsCount(); }
    RegisterNodeInfo getGeoPointAt(int i) const { return parser->getRegisterNodeInfoAt(i); }
    void removeGeoPointAt(int i) { parser->removeRegisterNodeInfoAt(i); }
    QString version() const;
    QStringList ebenenListe() const { return parser->layerNames(); }
    const GeoDartXmlParser &reader() const { return *parser; }

private:
    bool loaded = false;
    std::unique_ptr<GeoDartXmlParser> parser;
};
