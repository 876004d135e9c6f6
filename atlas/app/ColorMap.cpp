/*
 * Fills the name-to-colour table once, in the constructor, and answers lookups from it. The keys
 * are translated at that moment, so an object keeps the names of the language active when it was
 * made, even if a translator is installed later.
 */
#include "ColorMap.h"

#include <QObject>

ColorMap::ColorMap()
{
    m_colors = {
        {QObject::tr("Rot"), QColor(255, 24, 20)},
        {QObject::tr("Orange"), QColor(255, 138, 0)},
        {QObject::tr("Gelb"), QColor(241, 234, 0)},
        {QObject::tr("Grün"), QColor(128, 255, 0)},
        {QObject::tr("Schwarz"), QColor(0, 0, 0)},
        {QObject::tr("Grau"), QColor(128, 128, 128)},
        {QObject::tr("Weiß"), QColor(255, 255, 255)},
        {QObject::tr("Hellblau"), QColor(0, 236, 235)},
        {QObject::tr("Mittelblau"), QColor(0, 118, 255)},
        {QObject::tr("Dunkelblau"), QColor(15, 21, 255)},
        {QObject::tr("Violett"), QColor(131, 0, 255)},
        {QObject::tr("Pink"), QColor(243, 0, 232)},
    };
}

QColor ColorMap::color(const QString &name) const
{
    return m_colors.value(name, QColor(0, 0, 0, 255));
}
