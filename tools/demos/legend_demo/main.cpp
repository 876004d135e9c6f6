// Shows the layer and legend panel with the legend of one map, as the main window shows it
// for the map in its normal view.
#include "DemoColours.h"
#include "LegendeManager2.h"
#include "LegendePage.h"
#include "PaintItemManager.h"
#include "VLLegendeWidget.h"
#include "VLTabMenu.h"
#include "VLViewObject.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

namespace {

// Builds a view, two legend pages, a tab panel and a separate legend window, and ties them
// together through the manager attached to the view. The colour table is filled before any widget
// is built. Wiring and initialisation come next, then the legend file is loaded, and finally the
// panel and the window are handed the filled manager.
void loadColours()
{
    // Each entry is a number, a tab, three comma-separated colour values and a line break. The
    // adjacent literals join into one string, so the break ending the first one is needed to
    // separate entries 110 and 120.
    useDemoColours("100\t255,255,255\n101\t240,240,240\n102\t150,170,190\n103\t0,70,130\n110\t40,40,40\n"
                   "120\t250,250,250\n140\t0,92,153\n141\t0,50,100\n150\t0,60,115\n190\t200,200,200\n200\t0,92,153\n");
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || !QFileInfo(args.at(1)).isFile()) {
        std::fprintf(stderr, "usage: legend_demo <L_*.kxmaps> <map id> [picture.png] [large.png]\n");
        return 2;
    }
    loadColours();

    VLViewObject view(QStringLiteral("ViewObject1"));
    view.setPaintManager(std::make_unique<PaintItemManager>());
    // The manager and the tab panel work on these same two pages. They are declared before the
    // panel, so they outlive it.
    LegendePage pages[2];
    LegendeManager2 *manager = LegendeManager2::attachTo(&view);
    manager->setPages(&pages[0], &pages[1]);
    VLTabMenu panel(&pages[0], &pages[1]);
    VLLegendeWidget window;
    panel.setViewObject(&view);
    panel.setLegendeWidget(&window);
    window.setViewObject(&view);
    // Connected before the file is loaded, so that a signal sent during loading already reaches
    // both receivers.
    QObject::connect(manager, &LegendeManager2::signalAllItemsInvisible, &panel, &VLTabMenu::allItemsInvisible);
    QObject::connect(manager, &LegendeManager2::signalAllItemsInvisible, &window, &VLLegendeWidget::allItemsInvisible);
    panel.initialize();
    window.initialize();

    manager->setLegendeFile(args.at(2), QFileInfo(args.at(1)).absoluteFilePath(), false);
    // An empty legend is reported, but the panel still opens.
    if (!manager->hasItems(1) && !manager->hasItems(2))
        std::fprintf(stderr, "%s: no legend of %s\n", qPrintable(args.at(1)), qPrintable(args.at(2)));
    panel.setLegende(manager);
    window.setLegende(manager);
    panel.show();
    // The first tab is opened only if it has items; otherwise the panel keeps its initial state.
    if (manager->hasItems(1))
        panel.tab(1)->click();
    panel.resize(panel.width(), 640);

    if (args.size() > 3) {
        const QString picture = args.at(3);
        const QString large = args.size() > 4 ? args.at(4) : QString();
        QTimer::singleShot(300, &panel, [&] {
            bool saved = panel.grab().save(picture);
            if (!large.isEmpty()) {
                panel.externButton()->click();
                window.resize(534, 597);
                QCoreApplication::processEvents();
                // The grab stands to the left of && so that it runs even if saved is already
                // false.
                saved = window.grab().save(large) && saved;
            }
            QApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
