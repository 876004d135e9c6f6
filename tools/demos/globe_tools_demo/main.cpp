// Shows the globe program's tools dialog as the main widget creates and opens it.
#include "CG3D_SymbolTable.h"
#include "CQtWerkzeugeDialog.h"
#include "GlobalStartState.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

// Collects the options, makes the resource folder the current folder and loads texts, style sheet
// and symbol tables from it by relative paths. The dialog is then created, given the symbols,
// colours, language and pen mode, and shown on the requested page. An optional picture is taken by
// a timer once the event loop runs.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    ELanguage language = ELANGUAGE_GERMAN;
    int page = 1;
    bool whiteboardPens = false;
    QString folder;
    QString picture;
    // The picture path is made absolute here because the current folder changes afterwards; a
    // relative "out.png" would otherwise land in the resource folder. GlobalGrundschule is global
    // state and is set before the dialog exists.
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--lang") && i + 1 < args.size())
            language = args.at(++i) == QLatin1String("en") ? ELANGUAGE_ENGLISH : ELANGUAGE_GERMAN;
        else if (args.at(i) == QLatin1String("--page") && i + 1 < args.size())
            page = args.at(++i).toInt();
        else if (args.at(i) == QLatin1String("--grundschule"))
            GlobalGrundschule = true;
        else if (args.at(i) == QLatin1String("--whiteboard-pens"))
            whiteboardPens = true;
        else if (folder.isEmpty())
            folder = args.at(i);
        else
            picture = QFileInfo(args.at(i)).absoluteFilePath();
    }
    // The program works in its resource folder: icons, symbols and texts are found from there.
    if (folder.isEmpty() || !QDir::setCurrent(folder) || !CStr::Init("daten/strings.tabsv")) {
        std::fprintf(stderr, "usage: globe_tools_demo <globe resource folder> [--lang en] [--page N] "
                             "[--grundschule] [--whiteboard-pens] [picture.png]\n");
        return 2;
    }
    CStr::SetLanguage(language);
    // The style sheet is optional: if it cannot be opened, the dialog appears in the default
    // style.
    QFile sheet(QStringLiteral("daten/Stylesheets/main.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromLatin1(sheet.readAll()));

    CG3D_SymbolTable symbols;
    symbols.InitTrafficSigns("daten/symbols/signs1.png", "daten/symbols/signs2.png", "daten/symbols/signs.txt");
    symbols.ReadSymbolSet("daten/symbols/iconlist.tabsv");
    symbols.ReadSymbolSet("daten/symbols/wneu.tabsv");

    // The dialog is a tool window over the main widget, which stands in for the globe view here.
    QWidget main;
    main.resize(900, 700);
    main.show();
    CQtWerkzeugeDialog tools(&main);
    tools.Init();
    // The dialog gets only the table's address. The table is declared before the dialog, so it is
    // destroyed after it.
    tools.InitSymbols(&symbols);
    tools.SetButtonColors();
    tools.SetLanguage(language);
    tools.SetSmartboardMode(whiteboardPens);
    tools.show();
    tools.SetCurrentIndex(page);
    if (!picture.isEmpty())
        QTimer::singleShot(300, [&] {
            app.quit();
            if (!tools.grab().save(picture))
                std::fprintf(stderr, "cannot write %s\n", qPrintable(picture));
        });
    return app.exec();
}
