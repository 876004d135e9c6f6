#pragma once

#include "LayerInfo.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

class LayerXmlParser;
struct SKvLayer;

// Turns a map's layer description into what the layer page and the map renderer need: the
// chapters with their titles, codes, radio flags and the pairing of content and labels, and
// for a chosen set of chapters the array of renderer records in stacking order.
//
// Every map record owns one. Not copyable: it owns the parser and the record array.
class LayerManager
{
public:
    LayerManager();
    ~LayerManager();
    LayerManager(const LayerManager &) = delete;
    LayerManager &operator=(const LayerManager &) = delete;

    // The folder of the layer pictures (the folder of the layer file).
    void setLayerFilePath(const QString &folder);
    // Reads the layer file. Reading the path read last answers that read's result again
    // without touching the file, also when it failed.
    bool readLayerFile(const QString &path);
    // Created on first use.
    LayerXmlParser *layerXmlParser();

    // The records of the base set ("Stumme Karte", or the pictures only "Alle" lists) plus
    // the chapters named in `selection`, one per layer id, in ascending id order. `*count`
    // gets the number of records and `codes` every code used, in processing order,
    // duplicates kept. Null with both untouched before a successful read; null with
    // `*count` untouched and the previous array still valid when no layer results. The
    // array stays owned here and lives until the next array replaces it.
    SKvLayer *getSKvLayer(const QVector<QString> &selection, int *count, QVector<QString> *codes);
    // The base set alone.
    SKvLayer *getSilentSKvLayer(int *count, QVector<QString> *codes);

    int getLayerCount();
    QString getLayerNameAt(int index);
    QString getLayerCode(int index);
    QStringList radioList();
    // Ids of the layers of "Alle" whose kind is "R".
    QList<int> exclusiveList() const;

    // Forgets the pairing keys, so the next pairing question reads the current file.
    void resetData();
    // Whether the chapter of `code` gets a row of its own on the layer page: content rows
    // (with `hasLabel` when their labels exist) and label rows without content (with
    // `labelOnly`). False for labels that belong to an existing content row. The key is
    // the seven characters from position 20 of a code, "_T_" in it marking labels.
    bool hasTextLayerFromCode(const QString &code, bool *hasLabel, bool *labelOnly);
    // The same pairing by chapter titles and their " Beschriftung" label chapters.
    bool hasTextLayer(const QString &name, bool *hasLabel, bool *labelOnly);

private:
    void stack(const QList<LayerInfo> &layers, QVector<QString> *codes);
    void fillRecord(SKvLayer *record, const LayerInfo &layer) const;

    QStringList m_keyCache;
    bool m_loaded = false;
    LayerXmlParser *m_parser = nullptr;
    QList<LayerInfo> m_allLayers;
    QList<LayerInfo> m_silentLayers;
    QList<LayerInfo> m_baseLayers;
    QMap<int, LayerInfo> m_stackLayers;
    QMap<QString, int> m_modeNumbers;
    SKvLayer *m_renderLayers = nullptr;
    int m_renderLayerCount = 0;
    QString m_layerFolder;
    QString m_lastLayerFile;
};
