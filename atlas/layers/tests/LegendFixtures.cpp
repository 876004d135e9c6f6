/*
 * Builds a small legend container for tests: it collects tab-separated lines for the requested
 * parts, passes each to a LegendWriter with a plain swatch stored under the line's first field,
 * writes the file into the caller's folder and returns its path.
 */
#include "LegendFixtures.h"

#include "LegendWriter.h"

#include <QColor>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

QString writeLegend(const QTemporaryDir &folder, const QString &code, bool legend, bool graphics)
{
    LegendWriter writer(code);
    QStringList lines;
    if (legend) {
        lines << code + "_020-000-000_L\tWald\tNatur" << code + "_020-010-001_L\tWald-Wiese\tGrünland"
              << code + "_020-010-002_L\tAcker\tFeld" << code + "_030-010-005_L\t\tohne Ebene"
              << code + "_040-010-000_H\tRelief\t200 bis 500 m" << "Lineal_M\tWald\t1 km" << "Zirkel_M\tAcker\t10 km";
    }
    if (graphics)
        lines << code + "_G1_G\tProfil\t12.5,40";
    const QColor colours[] = {Qt::darkGreen, Qt::green, Qt::yellow, Qt::gray, Qt::darkYellow, Qt::red, Qt::blue,
                              Qt::magenta};
    int i = 0;
    for (const QString &line : qAsConst(lines)) {
        writer.addLine(line);
        QImage swatch(40, 20, QImage::Format_RGB32);
        // A full container has eight lines for eight colours: the first is dark green and the
        // graphic magenta. With legend false the graphic comes first and is dark green.
        swatch.fill(colours[i++ % 8]);
        writer.addPicture(line.section('\t', 0, 0), swatch);
    }
    const QString path = folder.filePath("L_" + code + ".kxmaps");
    writer.writeFile(path);
    return path;
}
