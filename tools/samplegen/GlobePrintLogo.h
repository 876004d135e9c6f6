#pragma once

#include <QDir>
#include <QImage>
#include <QString>

// The logo the globe stamps into the lower right corner of a saved, printed or copied view
// ("daten/printlogo.png"): the program's name in white on a blue band, 24-bit RGB without
// alpha, as the globe's stamp copies the logo's pixels as they are.
class GlobePrintLogo
{
public:
    static QString file() { return QStringLiteral("daten/printlogo.png"); }
    static QSize size() { return QSize(220, 36); }

    // Needs the map fonts loaded (CartoFonts).
    static QImage logo();
    static bool write(const QDir &root, QString *error);
};
