/*
 * Builds the XML tree of a scene file and turns it into bytes. A caller starts with document(),
 * which hands out the "scene" element, and then appends the "map" and "paint" managers in the
 * order they are to have in the file. The append functions take elements by value and still change
 * the caller's tree, because a QDomElement is a handle on a shared node. toBytes() serialises the
 * finished tree and write() stores exactly those bytes. Nothing is remembered between calls.
 */
#include "SceneFileWriter.h"

#include <QSaveFile>
#include <QTextStream>

namespace SceneFileWriter {

QDomDocument document(const SceneFrame &frame, QDomElement *scene)
{
    QDomDocument doc;
    // The blank before "?>" and the missing encoding are what readers of older files
    // compare against; the text stream below writes UTF-8 all the same.
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" ")));
    QDomElement root = doc.createElement(QStringLiteral("vl"));
    root.setAttribute(QStringLiteral("version"), frame.version);
    root.setAttribute(QStringLiteral("produkt"), frame.produkt);
    doc.appendChild(root);
    QDomElement sceneElement = doc.createElement(QStringLiteral("scene"));
    root.appendChild(sceneElement);
    // An empty text leaves no element at all; a reader asking for its text still gets an empty
    // string.
    auto appendText = [&](const QString &name, const QString &text) {
        if (text.isEmpty())
            return;
        QDomElement element = doc.createElement(name);
        element.appendChild(doc.createTextNode(text));
        sceneElement.appendChild(element);
    };
    appendText(QStringLiteral("titel"), frame.titel);
    appendText(QStringLiteral("description"), frame.description);
    // The flag alone decides: with no PNG bytes the element is still written, with an empty
    // "source".
    if (frame.withPreview) {
        QDomElement preview = doc.createElement(QStringLiteral("preview"));
        preview.setAttribute(QStringLiteral("source"), QString::fromLatin1(frame.previewPng.toBase64()));
        sceneElement.appendChild(preview);
    }
    // A null pointer is allowed for callers that don't need the element.
    if (scene)
        *scene = sceneElement;
    return doc;
}

QString layoutName(int layoutCode)
{
    if (layoutCode == 14)
        return QStringLiteral("horizontal");
    if (layoutCode == 15)
        return QStringLiteral("vertical");
    return QStringLiteral("normal");
}

// Fills the "view" element in place. An invalid state adds nothing, which is how a view without a
// map record is stored.
void appendMapInfo(QDomElement view, const SceneViewState &state)
{
    if (!state.valid)
        return;
    QDomDocument doc = view.ownerDocument();
    QDomElement info = doc.createElement(QStringLiteral("mapInfo"));
    info.setAttribute(QStringLiteral("mapId"), state.mapId);
    view.appendChild(info);

    QDomElement position = doc.createElement(QStringLiteral("view"));
    position.setAttribute(QStringLiteral("zoom"), state.zoom);
    position.setAttribute(QStringLiteral("rel"), QStringLiteral("1"));
    position.setAttribute(QStringLiteral("x1"), state.x1);
    position.setAttribute(QStringLiteral("y1"), state.y1);
    position.setAttribute(QStringLiteral("colored"), state.colored ? 1 : 0);
    info.appendChild(position);

    if (!state.layers.isEmpty()) {
        QDomElement layers = doc.createElement(QStringLiteral("ebenen"));
        // The layer names go into one text: "a" and "b" become "a__b".
        layers.appendChild(doc.createTextNode(state.layers.join(QStringLiteral("__"))));
        info.appendChild(layers);
    }
    // The element may belong to another document, so a deep copy is imported; the one in the state
    // stays unchanged.
    if (!state.variante.isNull())
        info.appendChild(doc.importNode(state.variante, true));
}

QDomElement appendMapManager(QDomElement scene, const SceneLayout &layout)
{
    QDomDocument doc = scene.ownerDocument();
    QDomElement manager = doc.createElement(QStringLiteral("manager"));
    manager.setAttribute(QStringLiteral("id"), QStringLiteral("map"));
    manager.setAttribute(QStringLiteral("layout"), layoutName(layout.layoutCode));
    const bool split = layout.layoutCode == 14 || layout.layoutCode == 15;
    // Sizes given with a single layout are dropped, and a split with fewer than two sizes gets
    // neither attribute.
    if (split && layout.sizes.size() >= 2) {
        manager.setAttribute(QStringLiteral("s0"), layout.sizes.at(0));
        manager.setAttribute(QStringLiteral("s1"), layout.sizes.at(1));
    }
    scene.appendChild(manager);
    for (const SceneViewState &state : layout.views) {
        QDomElement view = doc.createElement(QStringLiteral("view"));
        view.setAttribute(QStringLiteral("active"), state.active ? 1 : 0);
        view.setAttribute(QStringLiteral("id"), state.id);
        manager.appendChild(view);
        appendMapInfo(view, state);
    }
    return manager;
}

QList<QDomElement> appendPaintManager(QDomElement scene, const QList<int> &viewIds)
{
    QDomDocument doc = scene.ownerDocument();
    QDomElement manager = doc.createElement(QStringLiteral("manager"));
    manager.setAttribute(QStringLiteral("id"), QStringLiteral("paint"));
    scene.appendChild(manager);
    // These handles stay tied to the tree, so what a caller adds to them after the return ends up
    // in the document.
    QList<QDomElement> infos;
    for (int id : viewIds) {
        QDomElement info = doc.createElement(QStringLiteral("info"));
        info.setAttribute(QStringLiteral("id"), id);
        manager.appendChild(info);
        infos << info;
    }
    return infos;
}

QByteArray toBytes(const QDomDocument &document)
{
    QByteArray bytes;
    QTextStream stream(&bytes, QIODevice::WriteOnly);
    stream.setCodec("UTF-8");
    document.save(stream, 2);
    // The stream buffers its text, so it must be flushed before the bytes are handed out.
    stream.flush();
    return bytes;
}

// QSaveFile writes to a temporary file and puts it in place in commit(). Each early return skips
// the commit, so a file already at the path keeps its content.
bool write(const QString &path, const QDomDocument &document)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = toBytes(document);
    // A short write counts as a failure too.
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

} // namespace SceneFileWriter
