// atlas_frame_demo: shows the atlas main window frame with its top bar and the map
// toolbar, first expanded, then collapsed, and writes both states one above the other.
//   atlas_frame_demo --screenshot frame.png [--scale 1.5]
#include "DemoFailure.h"
#include "PanelDemoServices.h"
#include "QssSkin.h"
#include "SampleAtlas.h"
#include "Toolbar.h"
#include "VLMainWidget.h"
#include "VelmoraResources.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPainter>
#include <QTest>

namespace {

// The window with the toolbar painted over it where it floats.
QImage snapshot(VLMainWidget &window, Toolbar &toolbar)
{
    // The wait keeps the event loop running for 300 ms, so that pending layout and paint work,
    // such as that after the toolbar collapses, is done before the grab.
    QTest::qWait(300);
    QImage picture = window.grab().toImage();
    QPainter painter(&picture);
    // grab() renders a widget with its children only, so the separately shown toolbar has to be
    // painted in. Both geometries are in screen coordinates, and their difference is the toolbar's
    // place in the picture.
    painter.drawPixmap(toolbar.geometry().topLeft() - window.geometry().topLeft(), toolbar.grab());
    return picture;
}

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen while QApplication is constructed, so the default has to be
    // set before that; a value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const DemoFailure fail(QStringLiteral("atlas_frame_demo"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows the atlas main window frame and its map toolbar."));
    parser.addHelpOption();
    const QCommandLineOption screenshotOption(QStringLiteral("screenshot"), QStringLiteral("Picture to write."),
                                              QStringLiteral("file"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"), QStringLiteral("Interface scale (default 1)."),
                                         QStringLiteral("s"), QStringLiteral("1"));
    parser.addOptions({screenshotOption, scaleOption});
    parser.process(app);
    if (!parser.isSet(screenshotOption))
        return fail(QStringLiteral("--screenshot is required"));
    bool scaleOk = false;
    const double scale = parser.value(scaleOption).toDouble(&scaleOk);
    if (!scaleOk || scale < 0.5 || scale > 3)
        return fail(QStringLiteral("--scale must lie between 0.5 and 3"));

    initVelmoraResources();
    PanelDemoServices services(scale, SampleAtlas::atlasId());
    QString error;
    if (!services.useSampleThemeColours(&error))
        return fail(error);
    app.setStyleSheet(QssSkin::skinString(QString()));

    VLMainWidget window(QStringLiteral("VLSkinManager"), nullptr, nullptr);
    // Only the size follows the scale, cut to whole pixels: a scale of 1.5 asks for 1650 by 960.
    window.setGeometry(40, 40, int(1100 * scale), int(640 * scale));
    window.initUi();
    window.retranslateUi();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return fail(QStringLiteral("the window was not shown"));

    Toolbar *toolbar = window.toolbarWidget();
    toolbar->adjustSize();
    // Reads the window's geometry after it is exposed, so a position changed by the window manager
    // is taken into account. At scale 1.5 the toolbar sits 30 pixels from the left edge and 30
    // below the header.
    toolbar->move(window.geometry().topLeft() + QPoint(int(20 * scale), window.mainHeaderHeight() + int(20 * scale)));
    toolbar->show();
    if (!QTest::qWaitForWindowExposed(toolbar))
        return fail(QStringLiteral("the toolbar was not shown"));
    const QImage expanded = snapshot(window, *toolbar);
    // The expanded picture must already be taken here, because both snapshots use the same
    // toolbar.
    toolbar->minWidget(true);
    const QImage collapsed = snapshot(window, *toolbar);

    QImage both(expanded.width(), expanded.height() + collapsed.height(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled before anything is drawn.
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawImage(0, 0, expanded);
    painter.drawImage(0, expanded.height(), collapsed);
    painter.end();
    // The file suffix selects the picture format; an unknown one makes save() fail.
    if (!both.save(parser.value(screenshotOption)))
        return fail(QStringLiteral("cannot write %1").arg(parser.value(screenshotOption)));
    return 0;
}
