#pragma once

#include <QDir>
#include <QImage>
#include <QRect>
#include <QString>
#include <QVector>

// The globe's town-label fonts: text glyphs beside the six population-class symbols
// (characters 163 to 168, larger for larger towns) and a small marker (169), each symbol
// drawn inside the rectangle where the globe looks for it, with no text glyph there.
class TownFonts
{
public:
    struct Tableau {
        QString folder;   // below the resource root
        QString name;
        int pixelSize;    // of the text
        int pictureSize;  // square
        bool newForm;     // ".rects" (picture bottom row first) or "R_<name>.bin"
        int symbolColumn; // which column of symbolRect
        int gap;          // free pixels around each glyph: the globe widens the glyphs it reads
    };
    static QVector<Tableau> tableaux();

    // Rectangle (left, top, right exclusive, bottom exclusive) of symbol `code` in the
    // stored picture; column 0 and 1: the large tableau at display scales 1 and 2,
    // column 2: the small tableau.
    static QRect symbolRect(int column, int code);

    static bool write(const QDir &root, QString *error);
    // The stored picture of one tableau, symbols included.
    static QImage picture(const Tableau &tableau, QByteArray *table);
};
