/*
 * Sorts a map's layers into titled chapters and writes them as XML. The constructor copies the
 * layers without their pictures, then builds the chapters from them. Chapters hold indices into
 * mLayers, so one layer can stand in several and the order of mLayers must not change afterwards.
 * toXml() walks the chapters and write() stores its result.
 */
#include "LayerDescription.h"

#include "MapProduction.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {

const QString kBorders = QStringLiteral("gren");

} // namespace

LayerDescription::LayerDescription(const QString &mapId, const QVector<MapLayer> &layers)
    : mMapId(mapId)
{
    // Only what the description needs; the pictures stay with the caller.
    for (const MapLayer &layer : layers)
        mLayers.append({layer.kind, layer.key, layer.labels, layer.title, QImage(), layer.colour});

    Chapter all{allChapter(), {}};
    Chapter silent{silentChapter(), {}};
    for (int i = 0; i < mLayers.size(); ++i) {
        all.layers.append(i);
        if (alwaysShown(i))
            silent.layers.append(i);
    }
    mChapters = {all, silent};
    // Runs after the two fixed chapters, so those come first in the XML; an empty title means the
    // layer gets no chapter of its own.
    for (int i = 0; i < mLayers.size(); ++i) {
        const QString title = switchedBy(i);
        if (!title.isEmpty())
            mChapters.append({title, {i}});
    }
}

bool LayerDescription::alwaysShown(int index) const
{
    const MapLayer &layer = mLayers.at(index);
    // The first layer counts as the base. A border layer with labels can still be switched.
    return index == 0 || (layer.key == kBorders && !layer.labels);
}

QString LayerDescription::switchedBy(int index) const
{
    const MapLayer &layer = mLayers.at(index);
    // The base stays a chapter of its own, so that its labels have a row to join.
    if (alwaysShown(index) && index != 0)
        return QString();
    if (!layer.labels)
        return layer.title;
    // Labels are named after the first content layer with their key: "Seen" gives "Seen
    // Beschriftung". Without such a layer they keep their own title.
    for (const MapLayer &content : mLayers)
        if (!content.labels && content.key == layer.key)
            return content.title + QStringLiteral(" Beschriftung");
    return layer.title;
}

QString LayerDescription::code(int index) const
{
    // Numbers start at 1, matching the id that toXml() writes.
    return MapProduction::layerCode(mMapId, index + 1, mLayers.at(index));
}

QByteArray LayerDescription::toXml() const
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("layers"));
    for (const Chapter &chapter : mChapters) {
        xml.writeStartElement(QStringLiteral("chapter"));
        xml.writeAttribute(QStringLiteral("title"), chapter.title);
        for (int index : chapter.layers) {
            const MapLayer &layer = mLayers.at(index);
            xml.writeEmptyElement(QStringLiteral("layer"));
            xml.writeAttribute(QStringLiteral("id"), QString::number(index + 1));
            xml.writeAttribute(QStringLiteral("title"), code(index));
            xml.writeAttribute(QStringLiteral("mode"), MapProduction::modeName(layer.kind));
            if (layer.kind == MapLayer::Text)
                xml.writeAttribute(QStringLiteral("color"), QStringLiteral("%1 %2 %3")
                                                                .arg(layer.colour.red())
                                                                .arg(layer.colour.green())
                                                                .arg(layer.colour.blue()));
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

bool LayerDescription::write(const QString &path, QString *error) const
{
    // QSaveFile replaces the target only in commit(), so a failure before that keeps the old file.
    // The folder must exist before open() is tried.
    QSaveFile file(path);
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly)
        || file.write(toXml()) < 0 || !file.commit()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}
