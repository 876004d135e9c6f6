// Shows the globe program's main menu as the main widget opens it.
#include "CQtTabDialog.h"
#include "SHRZ_Context.h"

#include <QApplication>
#include <QFileInfo>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

// Reads the arguments, loads the string table and only then builds the dialog, which is given its
// language, its context and a palette before it is shown. Without a picture path the event loop
// runs until the user ends it. With one, a timer grabs the dialog and ends the loop.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    ELanguage language = ELANGUAGE_GERMAN;
    int tab = -1;
    QString picture;
    QString texts;
    // The ++i inside a branch consumes the option's value, so "strings.tabsv --tab 2 out.png"
    // gives the texts, tab 2 and the picture. Any language other than "en" means German.
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--lang") && i + 1 < args.size())
            language = args.at(++i) == QLatin1String("en") ? ELANGUAGE_ENGLISH : ELANGUAGE_GERMAN;
        else if (args.at(i) == QLatin1String("--tab") && i + 1 < args.size())
            tab = args.at(++i).toInt();
        else if (texts.isEmpty())
            texts = args.at(i);
        else
            picture = args.at(i);
    }
    if (!QFileInfo(texts).isFile() || !CStr::Init(QFile::encodeName(texts).constData())) {
        std::fprintf(stderr, "usage: globe_menu_demo <strings.tabsv> [--lang en] [--tab N] [picture.png]\n");
        return 2;
    }
    CStr::SetLanguage(language);

    // The menu is a tool window over the main widget, which stands in for the globe view here.
    QWidget main;
    main.resize(900, 700);
    main.show();
    CQtTabDialog menu(&main);
    menu.mLanguage = language;
    const SHRZ_Context desktop;
    menu.Init(&desktop);
    menu.InitLanguage(language);
    QPalette palette = menu.palette();
    palette.setColor(QPalette::Window, QColor(8, 118, 178));
    menu.setPalette(palette);
    menu.show();
    menu.TestShowFirstTime();
    if (tab >= 0)
        menu.GetTabWidget()->setCurrentIndex(tab);
    // The timer fires only inside exec(), after the dialog had 300 ms to paint.
    if (!picture.isEmpty())
        QTimer::singleShot(300, [&] {
            app.quit();
            if (!menu.grab().save(picture))
                std::fprintf(stderr, "cannot write %s\n", qPrintable(picture));
        });
    return app.exec();
}
