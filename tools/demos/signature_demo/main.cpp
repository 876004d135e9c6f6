// signature_demo: the signature panel of economic maps as the main window shows it, filled
// from a product's signature files; a click on a signature shows the stamp the drawing
// tool would take.
//   signature_demo vlicon.xml vlicon.fc [--png panel.png] [--group 1] [--scale 1]
#include "DemoFailure.h"
#include "LegendePage.h"
#include "Legendeansicht.h"
#include "PaintItemManager.h"
#include "PanelDemoServices.h"
#include "PsdLayerInfoQt.h"
#include "SignaturenGruppe.h"
#include "VLMainWidgetBasis.h"
#include "VLViewObject.h"
#include "VelmoraResources.h"
#include "WirtschaftManager.h"
#include "WirtschaftTabMenu.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTextStream>

namespace {

// Sends the events straight to the row with sendEvent, which returns only once the row has handled
// them, so the caller can read the click's result at once without running the event loop.
void clickRow(QWidget *row)
{
    const QPoint at(4, 4);
    QMouseEvent press(QEvent::MouseButtonPress, at, row->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    // By the time of a release the button is already up, so the set of held buttons is empty,
    // while the press names the left button both as its cause and as held.
    QMouseEvent release(QEvent::MouseButtonRelease, at, row->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(row, &press);
    QApplication::sendEvent(row, &release);
}

} // namespace

int main(int argc, char **argv)
{
    const DemoFailure fail(QStringLiteral("signature_demo"));
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Velmora Atlas"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The signature panel with a product's signatures."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("vlicon.xml"), QStringLiteral("The signature description."));
    parser.addPositionalArgument(QStringLiteral("vlicon.fc"), QStringLiteral("The signature pictures."));
    const QCommandLineOption png(QStringLiteral("png"), QStringLiteral("Write a picture of the panel and quit."),
                                 QStringLiteral("file"));
    const QCommandLineOption groupOption(QStringLiteral("group"), QStringLiteral("The group shown (default 0)."),
                                         QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"), QStringLiteral("Display scale (default 1)."),
                                         QStringLiteral("s"), QStringLiteral("1"));
    parser.addOptions({png, groupOption, scaleOption});
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    // showHelp ends the process with exit code 2, so both file names exist from here on.
    if (files.size() != 2)
        parser.showHelp(2);
    bool ok = false;
    const double scale = parser.value(scaleOption).toDouble(&ok);
    // A text that is no number converts to 0, and ok tells it from a real value. Both limits are
    // accepted.
    if (!ok || scale < 0.5 || scale > 4)
        return fail(QStringLiteral("--scale wants a number from 0.5 to 4"));
    const int group = parser.value(groupOption).toInt(&ok);
    if (!ok || group < 0)
        return fail(QStringLiteral("--group wants a group number from 0"));

    initVelmoraResources();
    PanelDemoServices services(scale);
    QString error;
    if (!services.useSampleThemeColours(&error))
        return fail(error);

    VLMainWidgetBasis frame(QStringLiteral("VLSkinManager"));
    VLViewObject view(QStringLiteral("ViewObject1"));
    // The view takes ownership of the paint manager; the stamp is read back from it after the
    // click.
    view.setPaintManager(std::make_unique<PaintItemManager>());
    WirtschaftManager *manager = frame.wirtschaftManager();
    manager->setFirstView(&view);
    manager->initialize();
    manager->setSignatureFile(files.at(0), files.at(1));
    if (manager->groups().isEmpty())
        return fail(QStringLiteral("no signature groups in %1").arg(files.at(0)));
    // A signature without a picture is counted, not treated as an error: 12 entries with 2 null
    // pictures print "12 signatures, 2 without picture", and with none missing the second part is
    // left out.
    for (const SignaturenGruppe *each : manager->groups()) {
        int unreadable = 0;
        for (const PsdLayerInfoQt *entry : each->items)
            unreadable += entry->picture.isNull() ? 1 : 0;
        QTextStream(stdout) << each->titel << ": " << each->items.size() << " signatures"
                            << (unreadable ? QStringLiteral(", %1 without picture").arg(unreadable) : QString())
                            << '\n';
    }

    WirtschaftTabMenu *panel = frame.wirtschaftTabMenu();
    panel->buttonClicked(group);
    // The width stays as the panel set it; only the height follows the scale, cut to whole pixels:
    // 646 at scale 1, 969 at 1.5, 323 at 0.5.
    panel->resize(panel->width(), int(646 * scale));
    panel->show();
    if (!parser.isSet(png))
        return app.exec();

    // app.exec() does not run on this path, so the events pending from show() are handled here,
    // before the click.
    QApplication::processEvents();
    if (LegendePage *page = panel->getActivePage()) {
        // value(0) gives null when the page has no rows; the stamp line is then left out and the
        // picture is still written.
        if (Legendeansicht *row = page->rows().value(0)) {
            clickRow(row);
            const QPixmap stamp = view.paintManager()->customObject();
            QTextStream(stdout) << "stamp " << stamp.width() << " x " << stamp.height() << ", paint mode "
                                << view.paintManager()->paintMode() << '\n';
        }
    }
    // Handles what the click has queued, so that the picture shows the panel after it.
    QApplication::processEvents();
    if (!panel->grab().save(parser.value(png)))
        return fail(QStringLiteral("cannot write %1").arg(parser.value(png)));
    return 0;
}
