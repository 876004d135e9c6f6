#include "ProductTheme.h"

QVector<ThemeColourTable::Entry> ProductTheme::colours()
{
    // Light text (100 and 120) stays readable on every background changed here.
    return {
        {70, QColor(26, 104, 112), "buttons, selected menu items"},
        {103, QColor(22, 72, 80), "header areas"},
        {140, QColor(40, 120, 130), nullptr},
        {141, QColor(22, 88, 98), nullptr},
        {290, QColor(20, 70, 80), "main top bar"},
        {291, QColor(12, 48, 56), nullptr},
    };
}

QByteArray ProductTheme::colourTable()
{
    return ThemeColourTable::text(colours(), ThemeColourTable::LineEnd::CrLf);
}

bool ProductTheme::writeColourTable(const QString &path, QString *error)
{
    return ThemeColourTable::write(path, colours(), ThemeColourTable::LineEnd::CrLf, error);
}
