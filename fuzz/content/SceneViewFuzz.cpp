// Reads arbitrary bytes as a scene file the way the view control restores it, after the
// scene pages let it through: the layout and the views of the "map" manager, each view's
// map, position and time-slider state, the drawing of the "paint" manager, and then the
// scene written again from what was read.
#include "ApplicationServices.h"
#include "FuzzGuiApplication.h"
#include "MessageWidget.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "VelmoraResources.h"

#include <QDomDocument>

#include <cstdint>
#include <cstdlib>

namespace {

// The services the program installs at start: scale 1, a silent log, no parent window and
// no title bars.
class FuzzServices : public ApplicationServices
{
public:
    FuzzServices() { install(this); }
    double scale() const override { return 1.0; }
    double halfScale() const override { return 0.5; }
    Log &log() override { return m_log; }
    QWidget *parentWidget() const override { return nullptr; }
    MessageWidget *messageWidget() override { return &m_messageWidget; }
    TitleBar *createTitleBar(QWidget *) override { return nullptr; }
    bool isStandalone() const override { return false; }
    QString settingFile() const override { return QString(); }

private:
    Log m_log;
    MessageWidget m_messageWidget;
};

// The scene pages refuse a scene whose map ids could name files outside the product.
bool mapIdsUsable(const QDomElement &scene)
{
    for (QDomElement manager = scene.firstChildElement(QStringLiteral("manager")); !manager.isNull();
         manager = manager.nextSiblingElement(QStringLiteral("manager"))) {
        if (manager.attribute(QStringLiteral("id")) != QLatin1String("map"))
            continue;
        for (QDomElement view = manager.firstChildElement(QStringLiteral("view")); !view.isNull();
             view = view.nextSiblingElement(QStringLiteral("view"))) {
            const QString id = view.firstChildElement().attribute(QStringLiteral("mapId"));
            if (!id.isEmpty() && !VLViewControl::isUsableMapId(id))
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureFuzzWidgetApplication(); // the notes of a drawing are widgets
    static FuzzServices *services = [] {
        initVelmoraResources();
        return new FuzzServices;
    }();
    (void)services;

    QDomDocument document;
    if (!document.setContent(QByteArray(reinterpret_cast<const char *>(data), int(size))))
        return 0;
    QDomElement scene = document.documentElement().firstChildElement(QStringLiteral("scene"));
    if (scene.isNull())
        scene = document.documentElement();
    if (!mapIdsUsable(scene))
        return 0;

    VLViewControl control;
    control.fromXmlView(scene);
    const VLViewControl::RestoredLayout *layout = control.restoredLayout();
    if (!layout || layout->layoutCode < 14 || layout->layoutCode > 16)
        std::abort();
    for (VLViewObject *view : {control.viewObject1(), control.viewObject2()}) {
        if (!view)
            continue;
        view->setViewParameter();
        control.fromXmlContinue(view);
        view->setLoading(false);
    }

    QDomDocument written;
    QDomElement root = written.createElement(QStringLiteral("scene"));
    written.appendChild(root);
    control.toXml(root, false);
    return 0;
}
