#pragma once

#include "LayerInfo.h"
#include "XmlParser.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QDomElement;

// Reads a map's layer description (root "layers") into its chapters: every "chapter"
// element with the "layer" elements below it. Chapters are kept by title; a later chapter
// of a title already read replaces the earlier one's layers but still takes an index of
// its own. A failed read keeps the tables of the last good one.
class LayerXmlParser final : public XmlParser
{
public:
    LayerXmlParser();
    ~LayerXmlParser();

    // The chapter's layers; empty for an unknown title.
    QList<LayerInfo> getLayer(const QString &title) const;
    // The layers of "Alle" that no other chapter lists with identical attributes: the
    // pictures no switch of the layer page controls.
    QList<LayerInfo> getSelectableLayer() const;
    // The title read under the chapter index; empty for an unknown index.
    QString getLayerNameAt(int index) const;
    // The code of the first layer of the chapter under the index; empty when there is none.
    QString getLayerCode(int index) const;

    const QMap<QString, QList<LayerInfo>> &chapters() const { return m_chapters; }
    const QMap<int, QString> &chapterTitles() const { return m_chapterTitles; }
    const QStringList &radioChapters() const { return m_radioChapters; }

protected:
    void initializeParameter() override;
    void parseElement(const QDomElement &root) override;

private:
    void parseChapterElement(const QDomElement &chapter);
    static LayerInfo parseLayerElement(const QDomElement &layer);

    QMap<QString, QList<LayerInfo>> m_chapters;
    QMap<int, QString> m_chapterTitles;
    QStringList m_radioChapters;
};
