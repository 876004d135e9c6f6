// drawing_roundtrip <scene.vl> <out.vl>: every view's drawing of a scene file read into an
// offscreen drawing layer and written again; prints "identical" when the "paint" managers
// of both files agree apart from the stored item pictures ("pixelimage") and the order of
// attributes. Positions are
// taken against a 1000 × 700 view and the map's own pixel size when its picture container
// lies in the product's material folder above the scene (else 1000 × 700 as well).
#include "CPictureContainer.h"
#include "DemoFailure.h"
#include "PaintItemManager.h"
#include "StandInServices.h"
#include "TSizes.h"
#include "VelmoraResources.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>

namespace {

QDomElement paintManager(const QDomDocument &document)
{
    const QDomNodeList managers = document.elementsByTagName(QStringLiteral("manager"));
    for (int i = 0; i < managers.size(); ++i) {
        const QDomElement manager = managers.at(i).toElement();
        if (manager.attribute(QStringLiteral("id")) == QLatin1String("paint"))
            return manager;
    }
    return QDomElement();
}

// The map id of the view with that id in the "map" manager.
QString viewMapId(const QDomDocument &document, int viewId)
{
    const QDomNodeList views = document.elementsByTagName(QStringLiteral("view"));
    for (int i = 0; i < views.size(); ++i) {
        const QDomElement view = views.at(i).toElement();
        if (view.parentNode().toElement().attribute(QStringLiteral("id")) != QLatin1String("map")
            || view.attribute(QStringLiteral("id")).toInt() != viewId)
            continue;
        return view.firstChildElement(QStringLiteral("mapInfo")).attribute(QStringLiteral("mapId"));
    }
    return QString();
}

// The pixel size of the map from its picture container "<id>/K_<id>.idx" in a folder above
// the scene; invalid when there is none.
QSize mapSize(const QString &scenePath, const QString &mapId)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!plain.match(mapId).hasMatch())
        return QSize();
    for (QDir folder = QFileInfo(scenePath).absoluteDir();; ) {
        const QString index = folder.filePath(mapId + QStringLiteral("/K_") + mapId + QStringLiteral(".idx"));
        int width = 0;
        int height = 0;
        if (QFileInfo::exists(index)
            && Tile::CPictureContainer().GetOrigDim(QFile::encodeName(index).constData(), &width, &height) == 0
            && width > 0 && height > 0)
            return QSize(width, height);
        if (!folder.cdUp())
            return QSize();
    }
}

// The element as text with each element's attributes sorted by name (the DOM keeps them in
// hash order, which differs from run to run) and without the stored item pictures.
void canonical(const QDomNode &node, QString *out)
{
    if (node.isElement()) {
        const QDomElement element = node.toElement();
        if (element.tagName() == QLatin1String("pixelimage"))
            return;
        const QDomNamedNodeMap attributes = element.attributes();
        QStringList pairs;
        for (int i = 0; i < attributes.size(); ++i) {
            const QDomAttr attribute = attributes.item(i).toAttr();
            pairs << attribute.name() + QStringLiteral("=\"") + attribute.value() + QLatin1Char('"');
        }
        pairs.sort();
        *out += QLatin1Char('<') + element.tagName() + QLatin1Char(' ') + pairs.join(QLatin1Char(' ')) + QLatin1Char('>');
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
            canonical(child, out);
        *out += QStringLiteral("</") + element.tagName() + QLatin1Char('>');
    } else if (node.isCharacterData()) {
        *out += node.toCharacterData().data();
    }
}

QString withoutPictures(const QDomElement &manager)
{
    QString text;
    canonical(manager, &text);
    return text;
}

bool roundTrip(const QString &in, const QString &out, bool *identical, QString *error)
{
    QFile file(in);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file)) {
        *error = QStringLiteral("cannot read %1").arg(in);
        return false;
    }
    const QDomElement manager = paintManager(document);
    if (manager.isNull()) {
        *error = QStringLiteral("%1 holds no drawing").arg(in);
        return false;
    }
    const QString before = withoutPictures(manager);
    for (QDomElement info = manager.firstChildElement(QStringLiteral("info")); !info.isNull();
         info = info.nextSiblingElement(QStringLiteral("info"))) {
        const QSize map = mapSize(in, viewMapId(document, info.attribute(QStringLiteral("id")).toInt()));
        const TSizes sizes{1000, 700, map.isValid() ? map.width() : 1000, map.isValid() ? map.height() : 700};
        QGraphicsScene scene(0, 0, sizes.sceneWidth, sizes.sceneHeight);
        QGraphicsView view(&scene);
        PaintItemManager layer;
        layer.setScene(&scene);
        layer.fromXml(info, &sizes);
        while (info.hasChildNodes())
            info.removeChild(info.firstChild());
        layer.toXml(info, &sizes);
    }
    *identical = withoutPictures(manager) == before;
    QFile target(out);
    if (!target.open(QIODevice::WriteOnly) || target.write(document.toByteArray()) < 0) {
        *error = QStringLiteral("cannot write %1").arg(out);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const DemoFailure fail(QStringLiteral("drawing_roundtrip"));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initVelmoraResources();
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: drawing_roundtrip <scene.vl> <out.vl>\n", stderr);
        return 2;
    }
    StandInServices services(1.0);
    bool identical = false;
    QString error;
    if (!roundTrip(arguments.at(1), arguments.at(2), &identical, &error))
        return fail(error);
    std::puts(identical ? "identical" : "different");
    return identical ? 0 : 1;
}
