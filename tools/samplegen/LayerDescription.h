#pragma once

#include "RenderedMap.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// The layer description of a map ("E_" + map id + ".xml" in its layer folder): its layer
// pictures grouped into the chapters the layer page switches. "Alle" lists every picture,
// "Stumme Karte" the base and the borders, which are always shown; every other layer is a
// chapter of its own, labels named after their content chapter + " Beschriftung" when the
// map has that content.
class LayerDescription
{
public:
    struct Chapter
    {
        QString title;
        QVector<int> layers;   // indexes into the map's layers, bottom first
    };

    LayerDescription(const QString &mapId, const QVector<MapLayer> &layers);

    static QString allChapter() { return QStringLiteral("Alle"); }
    static QString silentChapter() { return QStringLiteral("Stumme Karte"); }

    const QVector<Chapter> &chapters() const { return mChapters; }
    // The chapter that switches layer `index`; empty for the layers that are always shown.
    QString switchedBy(int index) const;
    // The code of layer `index`: the base name of its picture container.
    QString code(int index) const;

    QByteArray toXml() const;
    bool write(const QString &path, QString *error) const;

private:
    bool alwaysShown(int index) const;

    QString mMapId;
    QVector<MapLayer> mLayers;
    QVector<Chapter> mChapters;
};
