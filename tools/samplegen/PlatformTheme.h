#pragma once

#include "SkinFile.h"
#include "ThemeColourTable.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QVector>

// The platform theme of the sample installation: the colour table with a value for every
// colour id the atlas program asks for, and the layered skin file with the four corner
// images of the snapshot frame.
//
// The palette is a calm dark-blue chrome (menus, tool bars, title bars) and dark pages
// (home panel, map browser, scenes) around light forms, dialogs and buttons, chosen so that
// every text colour the program puts on a background keeps a contrast of at least 4.5 : 1.
class PlatformTheme
{
public:
    using Colour = ThemeColourTable::Entry;

    using Layer = SkinFile::Layer;

    static QString colourTableName() { return QStringLiteral("colors.txt"); }
    static QString skinName() { return QStringLiteral("res.dat"); }

    static QVector<Colour> colours();
    // One line per id: the id, a tab, red, green and blue separated by commas (and alpha
    // where it is not opaque), a tab and the remark.
    static QByteArray colourTable();
    static bool writeColourTable(const QString &path, QString *error);

    static QSize skinSize();
    static QVector<Layer> skinLayers();
    // A Photoshop file whose layers are `skinLayers()`, named, over their merged picture.
    static bool writeSkin(const QString &path, QString *error);
};
