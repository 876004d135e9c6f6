#pragma once

#include "ThemeColourTable.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// The theme of the sample atlas product: a colour table that overrides a handful of the
// platform's colours with the product's own teal accent (top bars, title bars, buttons and
// header areas). It is written with CR LF line ends, as product tables are delivered.
class ProductTheme
{
public:
    static QVector<ThemeColourTable::Entry> colours();
    static QByteArray colourTable();
    static bool writeColourTable(const QString &path, QString *error);
};
