// home_demo: the home panel as the main window shows it, in the sample theme's colours,
// once on its options page and once on its downloads page, each written as a picture.
//   home_demo --png-options options.png --png-downloads downloads.png [--size 1009x830] [--scale 1]
#include "DemoFailure.h"
#include "PanelDemoServices.h"
#include "PictureSize.h"
#include "VLHomeWidget.h"
#include "VelmoraResources.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>

namespace {

// Checks the command line, sets up resources, services and theme colours, and then drives a single
// panel through two states, grabbing it after each. The options page is what the panel shows
// first; a simulated button click leads to the downloads page. There is no exec() call, so the
// grabbing helper handles pending events itself. The first step that fails ends the program, and
// later pictures are not written.
bool save(QWidget *panel, const QString &file)
{
    // Without this, layout and paint events still queued from show() or from the click might be
    // missing in the grab.
    QApplication::processEvents();
    return panel->grab().save(file);
}

} // namespace

int main(int argc, char **argv)
{
    const DemoFailure fail(QStringLiteral("home_demo"));
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Velmora Atlas"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Pictures of the home panel on its two pages."));
    parser.addHelpOption();
    const QCommandLineOption optionsPng(QStringLiteral("png-options"), QStringLiteral("Picture of the options page."),
                                        QStringLiteral("file"));
    const QCommandLineOption downloadsPng(QStringLiteral("png-downloads"),
                                          QStringLiteral("Picture of the downloads page."), QStringLiteral("file"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Panel size (default 1009x830)."),
                                        QStringLiteral("wxh"), QStringLiteral("1009x830"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"), QStringLiteral("Display scale (default 1)."),
                                         QStringLiteral("s"), QStringLiteral("1"));
    parser.addOptions({optionsPng, downloadsPng, sizeOption, scaleOption});
    parser.process(app);
    // showHelp prints the help and exits with status 2, so the code below can rely on both paths
    // being given.
    if (!parser.isSet(optionsPng) || !parser.isSet(downloadsPng))
        parser.showHelp(2);

    const QSize size = pictureSize(parser.value(sizeOption), 1, 8192);
    if (!size.isValid())
        return fail(QStringLiteral("--size wants WIDTHxHEIGHT"));
    bool ok = false;
    const double scale = parser.value(scaleOption).toDouble(&ok);
    // Both limits are accepted: 0.5 and 4 pass, 4.1 does not. Text such as "2x" leaves ok false.
    if (!ok || scale < 0.5 || scale > 4)
        return fail(QStringLiteral("--scale wants a number from 0.5 to 4"));

    initVelmoraResources();
    PanelDemoServices services(scale, QString(), PanelDemoServices::Options::Own);
    QString error;
    if (!services.useSampleThemeColours(&error))
        return fail(error);

    // The panel is created only after the resources, services and sample colours are in place.
    VLHomeWidget panel;
    panel.resize(size);
    panel.show();
    if (!save(&panel, parser.value(optionsPng)))
        return fail(QStringLiteral("cannot write %1").arg(parser.value(optionsPng)));
    // The button is looked up by its object name, so renaming it in the panel must be matched
    // here.
    panel.findChild<QAbstractButton *>(QStringLiteral("btnKartenManager"))->click();
    if (!save(&panel, parser.value(downloadsPng)))
        return fail(QStringLiteral("cannot write %1").arg(parser.value(downloadsPng)));
    return 0;
}
