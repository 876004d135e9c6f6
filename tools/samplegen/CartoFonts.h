#pragma once

#include <QFont>
#include <QString>

// The fonts of the map labels: DejaVu Sans from the Debian package fonts-dejavu-core,
// loaded from its files so that every machine draws the same glyphs (no fallback fonts, no
// hinting that depends on the screen). It covers every German letter, ä ö ü ß included.
class CartoFonts
{
public:
    static QString packageName() { return QStringLiteral("fonts-dejavu-core"); }
    static QString defaultFolder() { return QStringLiteral("/usr/share/fonts/truetype/dejavu"); }
    static QStringList fileNames();

    // Loads the font files into the application's font database once; needs a
    // QGuiApplication. False with a message when a file is missing or unusable.
    static bool load(const QString &folder, QString *error);

    static QFont regular(qreal pixelSize);
    static QFont bold(qreal pixelSize);
    // Country names: bold, at least 8 pixels high, the letters spaced by `spacing` per cent.
    static QFont countryName(qreal pixelSize, qreal spacing);
};
