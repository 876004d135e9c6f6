// layerdump: reads a map's layer description and prints, for the chapters named on the
// command line, the layer records in the order the renderer stacks them (container file,
// mix mode, text colour) and the codes of the layers used.
//   layerdump E_<map id>.xml [chapter title]...
#include "LayerManager.h"
#include "LayerXmlParser.h"
#include "SKvLayer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>
#include <QVector>

namespace {

// Loads one layer description into a LayerManager, lists its chapters, and asks it for the records
// of the selected ones. That one call returns the record array and fills in its length and the
// codes. The records are printed in the order they arrive, with the mix mode turned into a word.
QString modeName(int mixMode)
{
    switch (mixMode) {
    case SKvLayer::TEXT:
        return QStringLiteral("TEXT");
    case SKvLayer::SCHUMM:
        return QStringLiteral("SCHUMM");
    case SKvLayer::MULT:
        return QStringLiteral("MULT");
    // Values without a case of their own also print as ADD.
    default:
        return QStringLiteral("ADD");
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty() || arguments.first().startsWith(QLatin1Char('-'))) {
        err << "usage: layerdump E_<map id>.xml [chapter title]...\n"
               "Prints the layer records of the chapters in stacking order, and the codes used.\n";
        return 2;
    }

    const QString file = arguments.first();
    LayerManager manager;
    // The manager is told the description's folder before it reads the file.
    manager.setLayerFilePath(QFileInfo(file).absolutePath());
    if (!manager.readLayerFile(file)) {
        err << "layerdump: " << file << " is no readable layer description\n";
        return 1;
    }

    out << "chapters:";
    for (int i = 0; i < manager.getLayerCount(); ++i)
        out << (i ? ", " : " ") << '"' << manager.getLayerNameAt(i) << '"';
    out << '\n';

    // With only a file name given, this list is empty, and it is passed on like that.
    const QVector<QString> selection = arguments.mid(1).toVector();
    int count = 0;
    QVector<QString> codes;
    const SKvLayer *records = manager.getSKvLayer(selection, &count, &codes);
    // Having no records counts as a valid result, so the exit code is 0, unlike for an unreadable
    // file.
    if (!records) {
        out << "no layer\n";
        return 0;
    }
    out << count << (count == 1 ? " layer" : " layers") << ", bottom first:\n";
    for (int i = 0; i < count; ++i) {
        const SKvLayer &record = records[i];
        // Positive widths pad on the left and the negative one on the right, which keeps the
        // columns aligned: index 3 becomes " 3", "ADD" gets three trailing spaces, and a red of 40
        // becomes " 40".
        out << QStringLiteral("%1  %2  %3 %4 %5  ")
                   .arg(i, 2)
                   .arg(modeName(record.mixMode), -6)
                   .arg(record.rgb.r, 3)
                   .arg(record.rgb.g, 3)
                   .arg(record.rgb.b, 3)
            << QString::fromLocal8Bit(record.file) << '\n';
    }
    out << "codes: " << QStringList(codes.toList()).join(QStringLiteral(", ")) << '\n';
    return 0;
}
