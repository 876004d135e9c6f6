#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class LayerDescription;

// The starter scene of a map ("Ebenen/S_<id>.vl"): the layer selection the map offers
// first. The view reads the first "ebenen" element of the document, whose text is the
// selection's chapter names joined by "__".
class StarterScene
{
public:
    StarterScene(const QString &mapId, const QStringList &selection);

    // The switchable content chapters of a description: neither the whole map, nor the
    // silent map, nor a labelling chapter.
    static QStringList contentChapters(const LayerDescription &layers);

    QByteArray toXml() const;
    bool write(const QString &path, QString *error) const;

private:
    QString mMapId;
    QStringList mSelection;
};
