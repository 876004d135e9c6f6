// viewcontrol_demo <first K_*.idx> <second K_*.idx> --out <folder>
//
// Opens a main window with its map pages under the view control, shows the first map in
// the single view, switches to the split layouts (the second map in the second view,
// made active before the vertical layout so that it moves to the first pane) and back to
// the single view. After each layout, once the maps are drawn, the window is saved as
// "<n>_<layout>.png" in the folder. Needs an OpenGL display (xvfb-run).
#include "ApplicationServices.h"
#include "MoveZoomScene.h"
#include "VLSkinManager.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "VelmoraResources.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QSurfaceFormat>

#include <cstdio>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "viewcontrol_demo: %s\n", qPrintable(message));
    return 1;
}

// The services a main window of the demo needs: the window itself as controller.
class DemoServices : public ApplicationServices
{
public:
    double scale() const override { return 1.0; }
    double halfScale() const override { return 0.5; }
    QWidget *parentWidget() const override { return window; }
    MessageWidget *messageWidget() override { return nullptr; }
    Log &log() override { return m_log; }
    TitleBar *createTitleBar(QWidget *) override { return nullptr; }
    bool isStandalone() const override { return false; }
    QString settingFile() const override { return QString(); }
    QWidget *mainWindowController() const override { return window; }

    QWidget *window = nullptr;

private:
    Log m_log;
};

// Runs the event loop until every shown view has drawn its map; false after 30 seconds.
bool settle(VLViewControl &control)
{
    QDeadlineTimer deadline(30000);
    const auto busy = [&control] {
        for (VLViewObject *view : { control.viewObject1(), control.viewObject2() }) {
            if (view && (view->scene()->isNewView() || view->scene()->isUpdateForCurrentLevel()))
                return true;
        }
        return false;
    };
    do {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    } while (busy());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    QSurfaceFormat::setDefaultFormat(format);
    QApplication app(argc, argv);
    initVelmoraResources();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Switches the map layouts and saves a screenshot of each."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("first"), QStringLiteral("The first map's .idx file."));
    parser.addPositionalArgument(QStringLiteral("second"), QStringLiteral("The second map's .idx file."));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Folder of the screenshots."),
                                       QStringLiteral("folder"));
    parser.addOption(outOption);
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2 || !parser.isSet(outOption))
        parser.showHelp(2);
    for (const QString &file : files) {
        if (!ViewScene2::isIdxFile(file))
            return fail(QStringLiteral("%1 is no .idx file").arg(file));
    }
    const QDir out(parser.value(outOption));
    if (!QDir().mkpath(out.path()))
        return fail(QStringLiteral("cannot make %1").arg(out.path()));

    DemoServices services;
    ApplicationServices::install(&services);
    VLSkinManager window(nullptr, nullptr);
    services.window = &window;
    window.resize(1024, 640);
    window.mapView();
    window.show();

    VLViewControl control;
    control.initialize();
    control.activeView()->scene()->setFileName(files.at(0), true);

    const struct {
        const char *name;
        int orientation;
    } layouts[] = { { "single", -1 }, { "horizontal", 1 }, { "vertical", 2 }, { "single", -1 } };
    int n = 0;
    for (const auto &layout : layouts) {
        control.setOrientation(layout.orientation);
        window.setNormalView(layout.orientation < 0);
        if (control.viewObject2() && control.viewObject2()->scene()->fileNames().isEmpty())
            control.viewObject2()->scene()->setFileName(files.at(1), true);
        if (!settle(control))
            return fail(QStringLiteral("the maps were not drawn in time"));
        const QString name = out.filePath(QStringLiteral("%1_%2.png").arg(++n).arg(QLatin1String(layout.name)));
        if (!window.grab().save(name))
            return fail(QStringLiteral("cannot write %1").arg(name));
        std::printf("%s: layout %d, active %s in the first pane\n", qPrintable(name), control.layoutCode(),
                    qPrintable(control.activeView()->objectName()));
        // The second view becomes active before the next split, so it takes the first pane.
        if (layout.orientation == 1)
            control.activateView(1);
    }
    ApplicationServices::install(nullptr);
    return 0;
}
