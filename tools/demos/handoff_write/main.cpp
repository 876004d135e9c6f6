// handoff_write <map id> <number of variants>
//
// Writes the hand-off file with which the globe program opens a map of the atlas, as the
// main window's globe action does, and prints the path it was written to.
#include "HandOff.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    const int variants = args.value(2).toInt(&ok);
    if (args.size() != 3 || !ok) {
        std::fprintf(stderr, "usage: handoff_write <map id> <number of variants>\n");
        return 2;
    }
    const QString path = HandOff::write(args.at(1), variants);
    if (path.isEmpty()) {
        std::fprintf(stderr, "handoff_write: no hand-off file for \"%s\" (an id needs four parts separated by \"_\")\n",
                     qPrintable(args.at(1)));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}
