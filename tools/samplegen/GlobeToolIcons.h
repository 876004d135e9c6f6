#pragma once

#include <QDir>
#include <QImage>
#include <QString>

// The pictures of the globe's tools dialog: the six tab pictograms (27 x 27: cursor, pen,
// measuring, text, objects, wastebasket) and the nine swatches of the pen colours (56 x 14),
// in "daten/icons". The wastebasket also marks the delete buttons of other dialogs.
class GlobeToolIcons
{
public:
    static QString folder() { return QStringLiteral("daten/icons"); }
    static constexpr int kTabCount = 6;
    static constexpr int kColorCount = 9;

    // "01_cursor.png" ... "06_papierkorb.png".
    static QString tabIconName(int page);
    static QImage tabIcon(int page);
    // "color_blue.png" ... "color_white.png", in the order of the dialog's colour list.
    static QString swatchName(int index);
    // The pen colour of `index` with a thin grey rim, so white shows on a white list.
    static QImage swatch(int index);
    // The swatch's colour: the pen colour the dialog sends for that entry.
    static QColor swatchColor(int index);

    static bool write(const QDir &root, QString *error);
};
