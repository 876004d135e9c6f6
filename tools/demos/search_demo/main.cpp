// search_demo: the search window over the sample product as a pupil sees it after typing a
// place name: the hits grouped by class, the counter and the legend window.
//   search_demo --data <sample data folder> --query Berlin [--shot search.png]
#include "Application.h"
#include "DBSuche2.h"
#include "DemoFailure.h"
#include "DemoProduct.h"
#include "ResultLegende.h"
#include "SignaturenGruppe.h"
#include "VLResultWidget.h"
#include "VelmoraResources.h"
#include "WirtschaftManager.h"
#include "ui_ResultWidget5.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QPainter>
#include <QTextStream>

// Sets up the register and the signature items, runs one search through the window and opens the
// legend. Without --shot the windows then stay open in the event loop; with it they are painted
// into one picture.
int main(int argc, char **argv)
{
    const DemoFailure fail(QStringLiteral("search_demo"));
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Velmora Atlas"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The search window over the sample product."));
    parser.addHelpOption();
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("The sample data folder."),
                                  QStringLiteral("folder"));
    const QCommandLineOption query(QStringLiteral("query"), QStringLiteral("The text searched."),
                                   QStringLiteral("text"), QStringLiteral("Berlin"));
    const QCommandLineOption shot(QStringLiteral("shot"), QStringLiteral("Write a picture of the windows and quit."),
                                  QStringLiteral("file"));
    parser.addOptions({data, query, shot});
    parser.process(app);
    if (!parser.isSet(data))
        parser.showHelp(2);

    initVelmoraResources();
    Application::setLanguage(QStringLiteral("de"));
    // The window gets pointers to this product's files and maps, so the product is declared first
    // and destroyed last.
    DemoProduct product;
    if (!product.load(parser.value(data)))
        return fail(QStringLiteral("the catalogue of %1 did not load").arg(parser.value(data)));
    WirtschaftManager signatures;
    signatures.setSignatureFile(product.files.filePath(11), product.files.filePath(12));
    // The group may be null, which is why the call to setupSearchItems() below tests it. The
    // pointer passed there comes from this manager, which therefore has to outlive the window.
    const SignaturenGruppe *items = signatures.signaturenGruppe(QStringLiteral("Items"));

    VLResultWidget window;
    window.setProduct(&product.files, &product.maps);
    // Needs the product set on the line above. The call's outcome is read from isOpen(), and no
    // search is started on a closed register.
    window.suchePhonet()->setupDatabase();
    if (!window.suchePhonet()->isOpen())
        return fail(QStringLiteral("the place register of %1 does not open").arg(parser.value(data)));
    window.setupSearchItems(items ? &items->items : nullptr);
    window.setGeometry(40, 40, 900, 560);
    window.show();
    window.sucheNach(parser.value(query));
    // click() runs directly connected slots before it returns, so the legend window can be fetched
    // right after it.
    window.form()->btnLegende->click();
    ResultLegende *legend = window.legendWindow();
    // right() is x + width - 1, so with the geometry set above the legend goes to x = 40 + 900 - 1
    // + 20 = 959.
    legend->move(window.geometry().right() + 20, window.y());
    // The temporary stream flushes when the statement ends, so the counter is printed before the
    // event loop starts.
    QTextStream(stdout) << window.form()->lblSearchCounter->text() << '\n';
    if (!parser.isSet(shot))
        return app.exec();

    // Handling one event can post others, such as a layout change that asks for a repaint, so
    // several passes are made before grabbing.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QPixmap left = window.grab();
    const QPixmap right = legend->grab();
    // A gap of 20 pixels separates the two pictures. The taller one sets the height, and grey
    // shows in the gap and below the shorter one.
    QPixmap both(left.width() + 20 + right.width(), qMax(left.height(), right.height()));
    both.fill(Qt::darkGray);
    QPainter painter(&both);
    painter.drawPixmap(0, 0, left);
    painter.drawPixmap(left.width() + 20, 0, right);
    // Painting has to end before the pixmap is saved.
    painter.end();
    if (!both.save(parser.value(shot)))
        return fail(QStringLiteral("cannot write %1").arg(parser.value(shot)));
    return 0;
}
