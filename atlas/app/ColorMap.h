#pragma once

#include <QColor>
#include <QMap>
#include <QString>

// The twelve colours a user can draw with, by their name in the interface language.
// The map orders the names by their character codes.
class ColorMap
{
public:
    ColorMap();

    QMap<QString, QColor> colorMap() const { return m_colors; }
    // The colour of exactly that (translated) name; opaque black for any other name.
    QColor color(const QString &name) const;

private:
    QMap<QString, QColor> m_colors;
};
