/*
 * Looks up the translated group label of a hit class.
 */
#include "SearchHitClass.h"

#include <QCoreApplication>

QString SearchHitClasses::label(int hitClass)
{
    // The class number is the index, so HitSimilar (3) gives the fourth label. A new class needs
    // its label at the matching place and a wider range check below.
    static const char *const labels[] = {
        QT_TRANSLATE_NOOP("QObject", "Volltreffer (%1)"), QT_TRANSLATE_NOOP("QObject", "Beginnt mit (%1)"),
        QT_TRANSLATE_NOOP("QObject", "Beinhaltet (%1)"),  QT_TRANSLATE_NOOP("QObject", "Ähnlich (%1)"),
        QT_TRANSLATE_NOOP("QObject", "Kartentitel (%1)"), QT_TRANSLATE_NOOP("QObject", "Seitentitel (%1)"),
        QT_TRANSLATE_NOOP("QObject", "Themen (%1)"),      QT_TRANSLATE_NOOP("QObject", "Stichwort (%1)"),
    };
    if (hitClass < HitExact || hitClass > HitKeyword)
        return QString();
    return QCoreApplication::translate("QObject", labels[hitClass]);
}
