/*
 * Chooses the chapters a first scene may show and writes a selection as a small XML document.
 * contentChapters filters a layer description without needing an object; a StarterScene holds a
 * map id and a selection, toXml turns them into bytes, and write stores those. The selection is
 * written as given and not checked against the filter.
 */
#include "StarterScene.h"

#include "LayerDescription.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// The leading space is part of the match, so a title that is just "Beschriftung" does not count as
// a labelling chapter.
const QString kLabelSuffix = QStringLiteral(" Beschriftung");
}

StarterScene::StarterScene(const QString &mapId, const QStringList &selection)
    : mMapId(mapId)
    , mSelection(selection)
{
}

QStringList StarterScene::contentChapters(const LayerDescription &layers)
{
    QStringList chapters;
    for (const LayerDescription::Chapter &chapter : layers.chapters()) {
        if (chapter.title == LayerDescription::allChapter() || chapter.title == LayerDescription::silentChapter()
            || chapter.title.endsWith(kLabelSuffix))
            continue;
        chapters << chapter.title;
    }
    return chapters;
}

// Nests szene, view1, mapInfo and ebenen. The selection {"A", "B"} becomes the text "A__B", so a
// chapter name must not contain "__" itself. The DOM escapes characters such as & in names.
QByteArray StarterScene::toXml() const
{
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement scene = document.createElement(QStringLiteral("szene"));
    document.appendChild(scene);
    QDomElement view = document.createElement(QStringLiteral("view1"));
    scene.appendChild(view);
    QDomElement info = document.createElement(QStringLiteral("mapInfo"));
    info.setAttribute(QStringLiteral("mapId"), mMapId);
    view.appendChild(info);
    QDomElement layers = document.createElement(QStringLiteral("ebenen"));
    layers.appendChild(document.createTextNode(mSelection.join(QStringLiteral("__"))));
    info.appendChild(layers);
    return document.toByteArray(2);
}

// The result of mkpath is not checked; a folder that could not be made shows up as a failed open.
// The error pointer must not be null.
bool StarterScene::write(const QString &path, QString *error) const
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    const QByteArray xml = toXml();
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size() || !file.commit()) {
        *error = QStringLiteral("cannot write the starter scene %1").arg(path);
        return false;
    }
    return true;
}
