#pragma once

#include "EbenenInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

class LayerManager;

// What a map knows about its layers: the layer manager that reads its layer description,
// the rows of the layer panel, the selection last shown, the catalogue's starter layer
// list and the picture ids of the layers last rendered. The base of every map record.
//
// Layer names are the titles of the description's chapters; the labelling part of a
// layer is the chapter named after it with " Beschriftung" appended.
class Ebenen
{
public:
    Ebenen();
    ~Ebenen();
    Ebenen(const Ebenen &) = delete;
    Ebenen &operator=(const Ebenen &) = delete;

    void resetEbenenInfoList();

    // Picture ids of layer codes: parts 6 and 7 (counted from 1) of each code of at least
    // nine "_"-separated parts, joined by "_"; shorter codes give nothing.
    QStringList psdIdList(const QStringList &codes) const;
    QStringList psdIds() const { return m_psdIds; }

    void setLayerList(const QStringList &list) { m_shownList = list; }
    // False while no selection is recorded as shown.
    bool isListShown(const QStringList &list) const;

    // Rebuilds the panel's rows from the description `layerFile` for the selection
    // `shown` (empty: a fresh map). Null when the file does not exist, an empty list when
    // it cannot be read. `*count` gets the number of chapters minus one. The rows stay
    // owned here and live until the next call.
    QList<EbenenInfo *> *ebenenContent(int *count, const QString &layerFile, const QStringList &shown);

    LayerManager *layerManager() const { return m_layerManager; }

protected:
    QStringList m_psdIds;
    const QStringList *m_starterListe = nullptr; // the catalogue entry's list, not owned
    QList<EbenenInfo *> m_rows;
    LayerManager *m_layerManager;
    QStringList m_shownList;
};
