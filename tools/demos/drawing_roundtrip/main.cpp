// drawing_roundtrip <scene.vl> <out.vl>: every view's drawing of a scene file read into an
// offscreen drawing layer and written again; prints "identical" when the "paint" managers
// of both files agree apart from the stored item pictures ("pixelimage").
#include "DemoFailure.h"
#include "PaintItemManager.h"
#include "StandInServices.h"
#include "TSizes.h"
#include "VelmoraResources.h"

#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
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

QString withoutPictures(const QDomElement &manager)
{
    QDomDocument copy;
    copy.appendChild(copy.importNode(manager, true));
    const QDomNodeList images = copy.elementsByTagName(QStringLiteral("pixelimage"));
    for (int i = images.size() - 1; i >= 0; --i)
        images.at(i).parentNode().removeChild(images.at(i));
    return copy.toString();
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
    const TSizes sizes{1000, 700, 1000, 700};
    for (QDomElement info = manager.firstChildElement(QStringLiteral("info")); !info.isNull();
         info = info.nextSiblingElement(QStringLiteral("info"))) {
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
