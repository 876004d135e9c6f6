#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>

// What a scene file keeps of one map view: its map, where it stands, its overlay, its
// layer selection and, for maps with variants, the time slider's "variante" element.
struct SceneViewState
{
    // False for a view that shows no map record: its "view" element stays empty.
    bool valid = true;
    bool active = false;
    int id = 0;
    QString mapId;
    double zoom = 0;
    // The view centre as a fraction of the map's pixel size.
    double x1 = 0.5;
    double y1 = 0.5;
    bool colored = false;
    QStringList layers;
    // Copied into "mapInfo" when not null.
    QDomElement variante;
};

// The view layout of a scene: 14 split horizontal, 15 split vertical, 16 single view; the
// splitter sizes only for a split; the views, the active one first.
struct SceneLayout
{
    int layoutCode = 16;
    QList<int> sizes;
    QList<SceneViewState> views;
};

// The frame around the managers.
struct SceneFrame
{
    QString version;
    QString produkt;
    QString titel;
    QString description;
    bool withPreview = false;
    // PNG bytes of the preview; empty for a null picture.
    QByteArray previewPng;
};

// Builds scene files without any view: the document with its frame, the "map" manager
// from a plain description, the "paint" manager's "info" elements, and the bytes as they
// go into the file.
namespace SceneFileWriter {

// A document with the declaration, the root "vl" and its "scene" element, which `scene`
// receives; "titel", "description" and "preview" as the frame asks for them.
QDomDocument document(const SceneFrame &frame, QDomElement *scene);
// Appends the "map" manager for the layout to the scene element; its "view" elements in
// the order of the layout's views.
QDomElement appendMapManager(QDomElement scene, const SceneLayout &layout);
// Appends the "mapInfo" element of one view to its "view" element.
void appendMapInfo(QDomElement view, const SceneViewState &state);
// Appends the "paint" manager with one empty "info" element per view id; the "info"
// elements in that order.
QList<QDomElement> appendPaintManager(QDomElement scene, const QList<int> &viewIds);
// The layout's attribute value: "horizontal" (14), "vertical" (15), else "normal".
QString layoutName(int layoutCode);
// The document as the file holds it: UTF-8, indented by two blanks.
QByteArray toBytes(const QDomDocument &document);
// Writes the bytes, replacing an existing file only once everything was written.
bool write(const QString &path, const QDomDocument &document);

} // namespace SceneFileWriter
