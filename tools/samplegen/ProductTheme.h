#pragma once

#include "SkinFile.h"
#include "ThemeColourTable.h"

#include <QImage>

#include <QByteArray>
#include <QString>
#include <QVector>

// The theme of the sample atlas product: a colour table that overrides a handful of the
// platform's colours with the product's own teal accent (top bars, title bars, buttons and
// header areas), written with CR LF line ends as product tables are delivered; the skin
// file with the corner marks in that accent; and the bar logo of the main window.
class ProductTheme
{
public:
    static QVector<ThemeColourTable::Entry> colours();
    static QByteArray colourTable();
    static bool writeColourTable(const QString &path, QString *error);

    static QString productName() { return QStringLiteral("Velmora Schulatlas"); }

    static QSize skinSize();
    // Two decorative layers first, then the four corners at twice their screen size: the
    // program has to pick its corners by name.
    static QVector<SkinFile::Layer> skinLayers();
    static bool writeSkin(const QString &path, QString *error);

    // The product name in DejaVu Sans on a transparent strip, at twice its screen size.
    static QImage barLogo();
    static bool writeBarLogo(const QString &path, QString *error);
};
