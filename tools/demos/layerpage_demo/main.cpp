// Shows the layer page for the rows of one layer description file, wired to a view object
// of its own, and prints each layer selection the page asks the view to show.
#include "DemoColours.h"
#include "Ebenen.h"
#include "EbenenPage.h"
#include "PaintItemManager.h"
#include "VLViewObject.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace {

// The few interface colours the page asks for, as the product's colour table gives them.
void loadColours()
{
    useDemoColours("101\t240,240,240\n102\t150,170,190\n110\t40,40,40\n120\t250,250,250\n140\t0,92,153\n");
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || !QFileInfo(args.at(1)).isFile()) {
        std::fprintf(stderr, "usage: layerpage_demo <E_*.xml> [picture.png]\n");
        return 2;
    }
    loadColours();

    Ebenen record;
    int count = 0;
    QList<EbenenInfo *> *rows = record.ebenenContent(&count, QFileInfo(args.at(1)).absoluteFilePath(), {});
    if (!rows || rows->isEmpty())
        std::fprintf(stderr, "%s: no layer rows\n", qPrintable(args.at(1)));

    VLViewObject view(QStringLiteral("ViewObject1"));
    view.setPaintManager(std::make_unique<PaintItemManager>());
    EbenenPage page;
    page.setViewObject(&view);
    page.setContent(rows);
    QObject::connect(&view, &ViewObject::signalShowLegendeItem, [](const QStringList &shown) {
        QTextStream(stdout) << shown.join(QStringLiteral(" | ")) << Qt::endl;
    });
    page.setWindowTitle(QStringLiteral("Ebenen – %1").arg(QFileInfo(args.at(1)).fileName()));
    page.resize(400, qMax(420, page.contentHeight() + 260));
    page.show();

    if (args.size() > 2) {
        const QString picture = args.at(2);
        QTimer::singleShot(200, &page, [&page, picture] {
            const bool saved = page.grab().save(picture);
            if (!saved)
                std::fprintf(stderr, "cannot write %s\n", qPrintable(picture));
            QApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
