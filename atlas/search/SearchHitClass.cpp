#include "SearchHitClass.h"

#include <QCoreApplication>

QString SearchHitClasses::label(int hitClass)
{
    static const char *const labels[] = {
        QT_TRANSLATE_NOOP("SearchHitClass", "Volltreffer (%1)"), QT_TRANSLATE_NOOP("SearchHitClass", "Beginnt mit (%1)"),
        QT_TRANSLATE_NOOP("SearchHitClass", "Beinhaltet (%1)"),  QT_TRANSLATE_NOOP("SearchHitClass", "Ähnlich (%1)"),
        QT_TRANSLATE_NOOP("SearchHitClass", "Kartentitel (%1)"), QT_TRANSLATE_NOOP("SearchHitClass", "Seitentitel (%1)"),
        QT_TRANSLATE_NOOP("SearchHitClass", "Themen (%1)"),      QT_TRANSLATE_NOOP("SearchHitClass", "Stichwort (%1)"),
    };
    if (hitClass < HitExact || hitClass > HitKeyword)
        return QString();
    return QCoreApplication::translate("SearchHitClass", labels[hitClass]);
}
