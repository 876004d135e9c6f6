#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>

// The symbols the globe program places: two sheets of traffic signs with their German
// names, the material icons and the 3D pictograms, each set with its sheet. The signs are
// drawn here (round, triangular, square and panel shapes with numbers and pictograms).
class GlobeSymbols
{
public:
    static QString folder() { return QStringLiteral("daten/symbols"); }
    static constexpr int kSignCount = 143;

    // The 143 sign names in sign order (ids 1000 to 1142).
    static QStringList signNames();
    // Sheet 1 (980 x 990: a 13 x 9 grid of 75 x 90 cells and 18 further signs below) and
    // sheet 2 (707 x 92, eight signs).
    static QImage signSheet(int sheet);

    // Writes "signs1.png", "signs2.png", "signs.txt", "iconlist.tabsv", "wneu.tabsv" and
    // the two icon sheets into `root`/daten/symbols. Needs a QGuiApplication (fonts).
    static bool write(const QDir &root, QString *error);
};
